/*
 * Keeps every Window in a process-wide list from construction to destruction, so openWindows can
 * answer those not yet closed. A window opens once through openWindow, which runs the placed
 * controls' open callbacks and then Event_Open, and shows the window unless setVisible(false) came
 * first. Controls sit in the content widget at absolute bounds, and followEdges works out each
 * control's bounds from its base bounds and the current content size. It runs when the content is
 * resized and when code sets the window size, with arranging_ keeping it from being entered again.
 * Drags and drops are filtered by the accepted file types, and a drop reaches Event_DropObject on
 * a later turn of the event loop.
 */
#include "framework/window.h"

#include "framework/application.h"
#include "framework/controls.h"
#include "framework/filetypes.h"
#include "framework/folderitem.h"
#include "framework/guard.h"
#include "framework/menu.h"
#include "framework/usercancel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <algorithm>

namespace fw {

namespace {
// A function-local static, so the list exists before the first Window is made, whatever the order
// of static initialisation. It holds raw pointers that the destructor removes, so a destroyed
// window never stays in it.
std::vector<Window*>& windowList()
{
    static std::vector<Window*> windows;
    return windows;
}
} // namespace

FolderItemPtr DragItem::FolderItem() const
{
    // An empty drop, or a position past the end, answers null instead of reaching at() out of
    // range.
    if (current_ >= paths_.size())
        return nullptr;
    return FolderItem::fromPath(paths_.at(current_));
}

bool DragItem::NextItem()
{
    // Stays on the last entry when there is none after it, so FolderItem keeps answering that
    // entry. Example: with 2 paths, the first call moves 0 to 1 and answers true, and the second
    // answers false with current_ still 1.
    if (current_ + 1 >= paths_.size())
        return false;
    ++current_;
    return true;
}

Window::Window()
    : content_(new QWidget(this))
{
    // The window is deleted once closed; WindowAccessor holds it through a QPointer, which turns
    // null then.
    setAttribute(Qt::WA_DeleteOnClose);
    setCentralWidget(content_);
    content_->setFont(systemFont()); // the controls take it, each at its own size
    // The filter passes presses on the content area to Event_MouseDown and runs followEdges on its
    // resizes.
    content_->installEventFilter(this);
    windowList().push_back(this);
}

Window::~Window()
{
    auto& windows = windowList();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
}

std::vector<Window*> Window::openWindows()
{
    std::vector<Window*> open;
    // A closed window stays in the list until its deferred deletion, so closed_ has to filter it
    // out here.
    for (Window* window : windowList())
        if (!window->isClosed())
            open.push_back(window);
    return open;
}

void Window::openWindow()
{
    // Later calls do nothing, so the open events run once per window.
    if (opened_)
        return;
    opened_ = true;
    for (Placed& placed : placed_)
        if (placed.open)
            guarded(placed.open);
    // Event_Open runs after every control's open callback, so it can rely on them having run.
    guarded([this] { Event_Open(); });
    // A setVisible(false) made in any of the open events above sets hiddenByCode_ and keeps the
    // window hidden.
    if (!hiddenByCode_)
        Show();
}

void Window::Show()
{
    hiddenByCode_ = false;
    // Calls the base class directly, so the window shows even before openWindow; the override
    // would only record the wish then.
    QMainWindow::setVisible(true);
    raise();
    activateWindow();
}

void Window::setVisible(bool visible)
{
    if (!opened_) {
        // Before the window opens, only remember the wish: opening shows it unless it was hidden.
        hiddenByCode_ = !visible;
        return;
    }
    hiddenByCode_ = !visible;
    QMainWindow::setVisible(visible);
}

void Window::ShowWithin(Window* parent)
{
    // The parent and the flags change only when the parent differs, so a second call with the same
    // parent only moves and shows the window.
    if (parent && parentWidget() != parent) {
        // Only the window's kind changes: its title bar buttons stay those it was made with.
        setParent(parent, (windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
        setWindowModality(Qt::WindowModal);
    }
    if (parent) {
        const QRect host = parent->geometry();
        // Centred across the parent and moved down by its menu bar height. Example: parent at x
        // 100, y 50, width 800, this window 400 wide, a 24-pixel bar: moved to (300, 74).
        move(host.x() + (host.width() - width()) / 2, host.y() + menuBarHeight());
    }
    Show();
}

void Window::Close()
{
    // With this flag set, closeEvent lets the close through even when close requests quit.
    closingByCode_ = true;
    CloseFromCode letThrough; // also while a long loop swallows the user's input
    throughQt([this] { close(); });
}

void Window::closeForQuit()
{
    closingForQuit_ = true;
    throughQt([this] { close(); });
}

void Window::closeEvent(QCloseEvent* event)
{
    // Only a close request from outside (the window manager or the user) becomes a quit; Close and
    // closeForQuit pass. The quit is posted for the next turn of the event loop instead of running
    // inside this handler.
    if (closeRequestQuits_ && !closingForQuit_ && !closingByCode_) {
        event->ignore();
        if (Application* application = Application::instance())
            QTimer::singleShot(0, application, [application] { application->Quit(); });
        return;
    }
    guarded([this] { Event_Close(); });
    // Set after Event_Close, so while the handler runs the window still counts as open for
    // openWindows and the accessor.
    closed_ = true;
    event->accept();
}

void Window::Refresh(bool immediately)
{
    // Without `immediately` the repaint is only scheduled.
    if (!immediately) {
        update();
        return;
    }
    // A window that was just shown has to be mapped before it can be painted.
    {
        const EventLoopScope loop;
        // User input stays queued, so no click is handled in the middle of this call.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    repaint();
}

int Window::menuBarHeight() const
{
    const QWidget* bar = menuWidget();
    // A hidden bar adds nothing; otherwise its preferred height is taken, not its current height.
    return bar && !bar->isHidden() ? bar->sizeHint().height() : 0;
}

// Example: a window 400 high with a 24-pixel menu bar has content 376 high.
QSize Window::contentSize() const { return {width(), height() - menuBarHeight()}; }

// Left and Top answer the window geometry's corner, which lies above the menu bar; Width and
// Height are those of the content.
int Window::Left() const { return geometry().x(); }
int Window::Top() const { return geometry().y(); }
int Window::Width() const { return contentSize().width(); }
int Window::Height() const { return contentSize().height(); }

void Window::setLeft(int left)
{
    const QRect frame = geometry();
    setGeometry(left, frame.y(), frame.width(), frame.height());
}

void Window::setTop(int top)
{
    const QRect frame = geometry();
    setGeometry(frame.x(), top, frame.width(), frame.height());
}

void Window::setWidth(int width)
{
    // Controls are rearranged at once, without waiting for the resize event.
    resize(width, height());
    followEdges();
}

void Window::setHeight(int height)
{
    // The menu bar height is added, so the content gets exactly `height`.
    resize(width(), height + menuBarHeight());
    followEdges();
}

void Window::setContentMinimumSize(int width, int height) { setMinimumSize(width, height + menuBarHeight()); }

void Window::setContentMaximumSize(int width, int height)
{
    // The min keeps QWIDGETSIZE_MAX, passed as "no limit", from being pushed past itself by the
    // bar height.
    setMaximumSize(width, std::min(QWIDGETSIZE_MAX, height + menuBarHeight()));
}

void Window::setWindowMenuBar(MenuBar& bar)
{
    // The content size is taken before the bar is installed and restored after, so the window
    // grows by the bar instead of the content shrinking.
    const QSize content = contentSize();
    setMenuBar(bar.createWidget(this));
    resize(content.width(), content.height() + menuBarHeight());
}

void Window::placeControl(QWidget* control, const QString& name, QRect bounds, Locks locks,
                          std::function<void()> open)
{
    control->setParent(content_);
    control->setObjectName(name);
    control->setGeometry(bounds);
    // The base and the applied bounds both start as given, at the current content size, so the
    // first followEdges leaves the control where it was placed.
    placed_.push_back({control, bounds, contentSize(), bounds, contentSize(), locks, std::move(open)});
    followEdges();
}

void Window::followEdges()
{
    const QSize now = contentSize();
    arranging_ = true;
    for (Placed& placed : placed_) {
        if (!placed.control)
            continue;
        // A control moved or resized by code since the last arrangement keeps its new bounds as the
        // base for following the edges.
        if (placed.control->geometry() != placed.applied) {
            placed.bounds = placed.control->geometry();
            placed.boundsAt = placed.appliedAt;
        }
        // Example: a control at (10,10,100,20), with base content 400x300, and content now
        // 500x300, so dx is 100. Locked Left and Right, it becomes 200 wide; locked Right only, it
        // moves to x 110; locked Left and Top, it stays put.
        const int dx = now.width() - placed.boundsAt.width();
        const int dy = now.height() - placed.boundsAt.height();
        QRect bounds = placed.bounds;
        if (placed.locks & Lock::Right) {
            // The max keeps a shrinking window from giving the control a negative width.
            if (placed.locks & Lock::Left)
                bounds.setWidth(std::max(0, bounds.width() + dx));
            else
                bounds.translate(dx, 0);
        }
        if (placed.locks & Lock::Bottom) {
            if (placed.locks & Lock::Top)
                bounds.setHeight(std::max(0, bounds.height() + dy));
            else
                bounds.translate(0, dy);
        }
        // Records where this pass put the control, so any later difference is taken as a move by
        // code.
        placed.applied = bounds;
        placed.appliedAt = now;
        // The geometry is set only when it changes, so no needless move or resize events are sent.
        if (placed.control->geometry() != bounds)
            placed.control->setGeometry(bounds);
    }
    arranging_ = false;
}

bool Window::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == content_ && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const QPoint at = press->position().toPoint();
        // Presses on the content area itself, including those its controls pass on; a true answer
        // from Event_MouseDown consumes the press.
        return guarded([&] { return Event_MouseDown(at.x(), at.y()); }, false);
    }
    // Skipped while followEdges runs, so an arrangement is never entered again from inside itself.
    if (watched == content_ && event->type() == QEvent::Resize && !arranging_) {
        followEdges();
        return false;
    }
    return QMainWindow::eventFilter(watched, event);
}

void Window::AcceptFileDrop(const QString& typeNames)
{
    // Empty names between semicolons and names already accepted are skipped; "A;;B;A" adds A and B
    // once each.
    for (const QString& name : typeNames.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!acceptedTypes_.contains(name))
            acceptedTypes_ << name;
    // Drops are enabled only while at least one type is accepted.
    setAcceptDrops(!acceptedTypes_.isEmpty());
}

QStringList Window::acceptedPaths(const QMimeData* data) const
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    // The accepted types are joined back into the semicolon-separated form that matches takes.
    const QString types = acceptedTypes_.join(QLatin1Char(';'));
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            continue; // entries that carry no local file are ignored
        const QString path = url.toLocalFile();
        if (FileTypeRegistry::matches(types, path))
            paths << path;
    }
    return paths;
}

void Window::dragEnterEvent(QDragEnterEvent* event)
{
    // Enter and move check alike, so a drag that carries no accepted file is refused anywhere over
    // the window.
    if (acceptedPaths(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void Window::dragMoveEvent(QDragMoveEvent* event)
{
    if (acceptedPaths(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void Window::dropEvent(QDropEvent* event)
{
    const QStringList paths = acceptedPaths(event->mimeData());
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Handle the drop after the drag has ended, so the source is not kept waiting during a long add.
    QTimer::singleShot(0, this, [this, paths] { dropPaths(paths); });
}

bool Window::dropPaths(const QStringList& paths, int action)
{
    // The types are checked again here because callers can hand paths in directly, not only
    // through dropEvent.
    const QString types = acceptedTypes_.join(QLatin1Char(';'));
    QStringList taken;
    for (const QString& path : paths)
        if (FileTypeRegistry::matches(types, path))
            taken << path;
    if (taken.isEmpty())
        return false;
    guarded([&] {
        // The DragItem lives only for the handler's call, and the handler walks it with FolderItem
        // and NextItem.
        DragItem item(taken);
        Event_DropObject(item, action);
    });
    // Answers true once matching paths were handed on, whatever the handler did with them.
    return true;
}

} // namespace fw
