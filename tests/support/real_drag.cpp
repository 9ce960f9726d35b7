/*
 * Runs a real Qt drag from a throwaway source window to a target widget. QDrag::exec blocks in its
 * own event loop, so the mouse moves and the release are scheduled on timers first and fire inside
 * that loop.
 */
#include "support/real_drag.h"

#include <QApplication>
#include <QDrag>
#include <QElapsedTimer>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace testing_support {

void mouse(QWidget* widget, QEvent::Type type, QPoint at)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

bool waitFor(const std::function<bool()>& condition, int ms)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is checked once more after the loop, so the answer reflects the state at
    // return.
    while (!condition() && timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

bool exposed(QWidget& window)
{
    return waitFor([&] { return window.windowHandle() && window.windowHandle()->isExposed(); });
}

Qt::DropAction dragUrls(const QList<QUrl>& urls, QWidget* target, QPoint approach, QWidget& besideWindow)
{
    QWidget source;
    source.resize(100, 100);
    // The source sits 40 pixels right of the other window; if it never gets on screen, no drag
    // starts and IgnoreAction is returned.
    source.move(besideWindow.geometry().right() + 40, besideWindow.geometry().top());
    source.show();
    if (!exposed(source))
        return Qt::IgnoreAction;
    QStringList texts;
    for (const QUrl& url : urls)
        texts << url.toString();
    auto* data = new QMimeData;
    data->setUrls(urls);
    data->setText(texts.join(QLatin1Char('\n')));
    auto* drag = new QDrag(&source);
    drag->setMimeData(data);

    const QPoint over = target->rect().center();
    // The QPointer lets each timer skip its event if the target was deleted before it fired.
    QPointer<QWidget> receiver(target);
    int delay = 100;
    // Moves go to the approach point at 100 ms and to the centre at 140 and 180 ms; the release
    // follows at 220 ms.
    for (const QPoint at : {over + approach, over, over}) {
        QTimer::singleShot(delay, [receiver, at] {
            if (receiver)
                mouse(receiver, QEvent::MouseMove, at);
        });
        delay += 40;
    }
    QTimer::singleShot(delay, [receiver, over] {
        if (receiver)
            mouse(receiver, QEvent::MouseButtonRelease, over);
    });
    return drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);
}

Qt::DropAction dragFiles(const QStringList& paths, QWidget* target, QPoint approach, QWidget& besideWindow)
{
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    return dragUrls(urls, target, approach, besideWindow);
}

} // namespace testing_support
