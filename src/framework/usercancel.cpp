#include "framework/usercancel.h"

#include "framework/guard.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>

namespace fw {

namespace {

bool stopRequested = false;
int busyDepth = 0;
int closingFromCode = 0;

std::function<bool()>& probe()
{
    static std::function<bool()> current;
    return current;
}

bool isStopKey(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Escape
        || (key->key() == Qt::Key_Period && (key->modifiers() & Qt::ControlModifier));
}

// Swallows user input while a long loop runs, noting the stop keys.
class InputSwallower final : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A shortcut reaches its action as an event Qt sends itself, never a spontaneous one.
        if (event->type() == QEvent::Shortcut)
            return true;
        if (!event->spontaneous()) // the application's own events (closing a sheet, redraws) pass
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            if (isStopKey(static_cast<QKeyEvent*>(event)))
                stopRequested = true;
            return true;
        case QEvent::ShortcutOverride:
            // Taken here, the key is not looked up among the shortcuts: it comes on as a key press.
            event->accept();
            return true;
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Drop:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::ContextMenu:
            return true;
        case QEvent::Close:
            return closingFromCode == 0;
        default:
            return false;
        }
    }
};

InputSwallower* swallower = nullptr;

} // namespace

BusyScope::BusyScope()
{
    if (busyDepth++ == 0) {
        stopRequested = false;
        swallower = new InputSwallower;
        qApp->installEventFilter(swallower);
    }
}

BusyScope::~BusyScope()
{
    if (--busyDepth == 0) {
        qApp->removeEventFilter(swallower);
        delete swallower;
        swallower = nullptr;
    }
}

CloseFromCode::CloseFromCode() { ++closingFromCode; }
CloseFromCode::~CloseFromCode() { --closingFromCode; }

bool busy() { return busyDepth > 0; }

void setUserCancelProbe(std::function<bool()> newProbe) { probe() = std::move(newProbe); }

bool UserCancelled()
{
    if (busyDepth > 0) {
        const EventLoopScope loop;
        // A redraw of the loop handles events without the user's input, and the window system may
        // keep a key it set aside then until something wakes the event loop: wake it, so that this
        // pass hands over every key pressed since the last one.
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->wakeUp();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    if (probe())
        return probe()();
    const bool stop = stopRequested;
    stopRequested = false;
    return stop;
}

} // namespace fw
