#pragma once

#include <QMainWindow>
#include <QMimeData>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace fw {

class FolderItem;
using FolderItemPtr = std::shared_ptr<FolderItem>;
class MenuBar;

// The items of one drop: the local files and folders, walked with FolderItem and NextItem.
class DragItem {
public:
    explicit DragItem(QStringList paths) : paths_(std::move(paths)) {}
    FolderItemPtr FolderItem() const; // the current entry
    bool NextItem();                  // moves to the next entry; false when there is none
    const QStringList& paths() const { return paths_; }

private:
    QStringList paths_;
    int current_ = 0;
};

// The edges of the window a control keeps its distance to when the window is resized.
enum class Lock : unsigned { Left = 1, Top = 2, Right = 4, Bottom = 8 };
Q_DECLARE_FLAGS(Locks, Lock)
Q_DECLARE_OPERATORS_FOR_FLAGS(Locks)

// A window of the application. Controls are placed at absolute positions in the content area and
// follow the window's edges they are locked to. Each window class has at most one instance, reached
// through a WindowAccessor (below), which makes and opens it on first use.
class Window : public QMainWindow {
    Q_OBJECT
public:
    Window();
    ~Window() override;

    // Events; the defaults do nothing.
    virtual void Event_Open() {}
    virtual void Event_Close() {}
    virtual bool Event_CancelClose(bool /*appQuitting*/) { return false; } // true keeps it open
    virtual bool Event_MouseDown(int /*x*/, int /*y*/) { return false; }
    virtual void Event_DropObject(DragItem& /*item*/, int /*action*/) {}

    // Runs the open events of the controls in the order they were added, then the window's own open
    // event, and shows the window unless it was made invisible. Called once by the accessor.
    void openWindow();
    bool isOpened() const { return opened_; }
    bool isClosed() const { return closed_; }

    void Show();
    bool Visible() const { return isVisible(); }
    void setVisible(bool visible) override;
    // Shows the window as a sheet of the parent: attached to it and modal for it, without blocking.
    void ShowWithin(Window* parent);
    // Closes and discards the window; its accessor makes a new one next time.
    void Close();
    // Redraws the window; with `immediately`, before this call returns.
    void Refresh(bool immediately = false);

    // Bounds of the content area in screen pixels.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);
    void setHeight(int height);
    void setContentMinimumSize(int width, int height);
    void setContentMaximumSize(int width, int height);

    // Installs a menu bar on this window.
    void setWindowMenuBar(MenuBar& bar);

    // Adds the types (names joined by ";") to the file types the window accepts in drops.
    void AcceptFileDrop(const QString& typeNames);
    const QStringList& acceptedFileTypes() const { return acceptedTypes_; }
    // Hands a drop of these paths to the window as the drop event would (the drag's entries that
    // match the accepted types; a drop with none is refused). Answers whether it was taken.
    bool dropPaths(const QStringList& paths, int action = 1);

    // Places a control at its bounds in the content area, with its locks and its open event.
    template <class C>
    C* addControl(C* control, const QString& name, QRect bounds, Locks locks = Lock::Left | Lock::Top,
                  std::function<void()> open = {})
    {
        placeControl(control, name, bounds, locks, std::move(open));
        return control;
    }
    QWidget* content() const { return content_; }

    static std::vector<Window*> openWindows();
    // A close request from the window manager runs the application's quit order instead of closing.
    void setCloseRequestQuits(bool quits) { closeRequestQuits_ = quits; }
    // Closes the window as part of quitting (no cancel-close question).
    void closeForQuit();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Placed {
        QPointer<QWidget> control;
        QRect bounds;       // the control's bounds at content size `boundsAt`
        QSize boundsAt;
        QRect applied;      // where the edges put it last, at content size `appliedAt`
        QSize appliedAt;
        Locks locks;
        std::function<void()> open;
    };
    void placeControl(QWidget* control, const QString& name, QRect bounds, Locks locks,
                      std::function<void()> open);
    void followEdges();
    QSize contentSize() const;
    int menuBarHeight() const;
    QStringList acceptedPaths(const QMimeData* data) const;

    QWidget* content_;
    std::vector<Placed> placed_;
    QStringList acceptedTypes_;
    bool opened_ = false;
    bool hiddenByCode_ = false;
    bool arranging_ = false;
    bool closingForQuit_ = false;
    bool closingByCode_ = false;
    bool closeRequestQuits_ = false;
    bool closed_ = false;
};

// The global accessor of a window class: answers the open window, making (and so opening) one when
// none is open. Use as `Window1->ListBox1`.
template <class T>
class WindowAccessor {
public:
    T* operator->() { return get(); }
    T& operator*() { return *get(); }
    T* get()
    {
        if (!window_ || window_->isClosed()) {
            T* made = new T;
            window_ = made;
            made->openWindow();
        }
        return window_;
    }
    // Whether a window of the class is open, without making one.
    bool exists() const { return window_ && !window_->isClosed(); }
    T* existing() const { return exists() ? window_.data() : nullptr; }

private:
    QPointer<T> window_;
};

// Closes the accessor's window, when one is open, as the scope that brought it up ends: on a normal
// end, on an early return and when an error leaves the scope. Makes no window.
template <auto& accessor>
class ClosesAtScopeEnd {
public:
    ClosesAtScopeEnd() = default;
    ~ClosesAtScopeEnd()
    {
        if (auto* window = accessor.existing())
            window->Close();
    }
    ClosesAtScopeEnd(const ClosesAtScopeEnd&) = delete;
    ClosesAtScopeEnd& operator=(const ClosesAtScopeEnd&) = delete;
};

} // namespace fw
