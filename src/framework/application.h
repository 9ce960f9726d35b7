#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

namespace fw {

class FolderItem;
using FolderItemPtr = std::shared_ptr<FolderItem>;
class MenuBar;

// The application object base. The application derives one class from it; the framework runs the
// start-up, dispatches menu commands by item name and runs the quit order.
class Application : public QObject {
    Q_OBJECT
public:
    struct VersionData {
        int major = 0;
        int minor = 0;
        int bug = 0;
        int nonRelease = 0;
        int stage = 0; // 0 development, 1 alpha, 2 beta, 3 final
        QString shortVersion;
        QString longVersion;
        QString packageInfo;
    };

    Application();
    ~Application() override;

    // The registered application object, or nullptr before one is registered.
    static Application* instance();
    // Registers this object as the application object.
    void registerAsApplication();

    // Events; the defaults do nothing.
    virtual void Event_Open() {}
    virtual void Event_Close() {}
    virtual void Event_OpenDocument(const FolderItemPtr&) {}
    virtual void Event_EnableMenuItems() {}
    virtual bool Event_CancelClose() { return false; } // true stops the quit
    virtual bool IsEventImplemented(const QString&) const { return false; }

    VersionData Version;
    fw::MenuBar* menuBar() const { return menuBar_; }
    void setMenuBar(fw::MenuBar* bar) { menuBar_ = bar; }

    // Binds a menu handler to a menu item name; choosing the item runs it.
    void _AddMenuHandler(const QString& itemName, std::function<bool()> handler);
    // Runs the handler bound to the name (guarded); false when none is bound.
    bool runMenuHandler(const QString& itemName);

    // Asks the application for the enabled states of the menu items (before a menu shows and before
    // a shortcut is looked up).
    void updateMenuItems();

    // Opens the application: the open event, then the late start-up step. Errors pass to the caller.
    // The items handed over by the system follow from the event loop, each as an open-document event.
    void open(const std::function<void()>& lateStartup, const QStringList& documents = {});
    // Runs the event loop until the application quits; answers the exit code.
    int runEventLoop();

    // The quit order: the application's cancel-close, each window's cancel-close, the windows close,
    // the close event, then the event loop ends. Answers false when the quit was cancelled, or refused
    // because a long loop runs.
    bool Quit();
    bool quitting() const { return quitting_; }

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    fw::MenuBar* menuBar_ = nullptr;
    std::map<QString, std::function<bool()>> menuHandlers_;
    bool quitting_ = false;
    bool hasQuit_ = false; // a quit went through: no further item is opened
};

} // namespace fw
