#include "framework/application.h"

#include "framework/folderitem.h"
#include "framework/guard.h"
#include "framework/usercancel.h"
#include "framework/window.h"

#include <QApplication>
#include <QEvent>

namespace fw {

namespace {
Application* registered = nullptr;
}

Application::Application()
{
    QApplication::setQuitOnLastWindowClosed(false);
    qApp->installEventFilter(this);
}

Application::~Application()
{
    if (registered == this)
        registered = nullptr;
}

Application* Application::instance() { return registered; }

void Application::registerAsApplication() { registered = this; }

void Application::_AddMenuHandler(const QString& itemName, std::function<bool()> handler)
{
    menuHandlers_[itemName] = std::move(handler);
}

bool Application::runMenuHandler(const QString& itemName)
{
    const auto found = menuHandlers_.find(itemName);
    if (found == menuHandlers_.end())
        return false;
    guarded([&] { found->second(); });
    updateMenuItems();
    return true;
}

void Application::updateMenuItems()
{
    guarded([this] { Event_EnableMenuItems(); });
}

bool Application::eventFilter(QObject* watched, QEvent* event)
{
    // A shortcut is looked up right after this event: bring the enabled states up to date first, so
    // that a disabled command's shortcut does nothing and an enabled one works.
    if (event->type() == QEvent::ShortcutOverride && watched == QApplication::focusObject())
        updateMenuItems();
    return QObject::eventFilter(watched, event);
}

void Application::open(const std::function<void()>& lateStartup, const QStringList& documents)
{
    Event_Open();
    if (lateStartup)
        lateStartup();
    updateMenuItems();
    if (documents.isEmpty())
        return;
    // The items arrive once the event loop runs, so that a quit they lead to ends that loop.
    QMetaObject::invokeMethod(this, [this, documents] {
        for (const QString& path : documents) {
            if (hasQuit_)
                return;
            guarded([&] { Event_OpenDocument(FolderItem::fromPath(path)); });
            updateMenuItems();
        }
    }, Qt::QueuedConnection);
}

int Application::runEventLoop() { return QApplication::exec(); }

bool Application::Quit()
{
    if (quitting_ || busy()) // no quit in the middle of a long loop
        return false;
    quitting_ = true;
    const bool cancelled = guarded([this] {
        if (Event_CancelClose())
            return true;
        for (Window* window : Window::openWindows())
            if (window->Event_CancelClose(true))
                return true;
        return false;
    }, true);
    if (cancelled) {
        quitting_ = false;
        return false;
    }
    for (Window* window : Window::openWindows())
        window->closeForQuit();
    guarded([this] { Event_Close(); });
    QCoreApplication::exit(0);
    hasQuit_ = true;
    quitting_ = false;
    return true;
}

} // namespace fw
