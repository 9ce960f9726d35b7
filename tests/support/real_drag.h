#pragma once

#include <QEvent>
#include <QList>
#include <QPoint>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <functional>

// Real drags on an X server: Qt's own drag session runs, driven by mouse events that the test delivers
// while the drag's event loop runs.
namespace testing_support {

// Delivers a mouse event to the widget at a point of its own.
void mouse(QWidget* widget, QEvent::Type type, QPoint at);
// Runs the event loop until the condition holds or the time is up; answers the condition.
bool waitFor(const std::function<bool()>& condition, int ms = 5000);
// Waits until the window is on screen.
bool exposed(QWidget& window);

// Drags the addresses from another window of this process (as a file manager would, offering them as
// text too) and drops them on the target after moving over it from `approach`; answers the drop's
// action. The source window stands beside `besideWindow`.
Qt::DropAction dragUrls(const QList<QUrl>& urls, QWidget* target, QPoint approach, QWidget& besideWindow);
Qt::DropAction dragFiles(const QStringList& paths, QWidget* target, QPoint approach, QWidget& besideWindow);

} // namespace testing_support
