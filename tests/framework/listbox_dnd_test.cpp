// Real drags on an X server: Qt's own drag session (QDrag::exec and the XDND handling of the xcb
// platform) runs, driven by mouse events that the test delivers while the drag's event loop runs.

#include "framework/listbox.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

void mouse(QWidget* widget, QEvent::Type type, QPoint at)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

bool showAndWait(QWidget& window, QPoint position)
{
    window.move(position);
    window.show();
    QElapsedTimer timer;
    timer.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && timer.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    for (int i = 0; i < 10; ++i) // let the window manager (if any) settle the position
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return window.windowHandle() && window.windowHandle()->isExposed();
}

// Schedules the moves of a running drag through `points` (in `widget`) and the release at the last
// one. Run before the call that starts the drag, since that call only returns when the drag ends.
void scheduleDragMoves(QWidget* widget, const std::vector<QPoint>& points)
{
    QPointer<QWidget> target(widget);
    int delay = 100;
    for (const QPoint point : points) {
        QTimer::singleShot(delay, [target, point] {
            if (target)
                mouse(target, QEvent::MouseMove, point);
        });
        delay += 40;
    }
    QTimer::singleShot(delay, [target, last = points.back()] {
        if (target)
            mouse(target, QEvent::MouseButtonRelease, last);
    });
}

// The window: takes drops of files, as the application's windows do.
class DropWindow : public QWidget {
public:
    DropWindow() { setAcceptDrops(true); }
    QList<QUrl> dropped;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (event->mimeData()->hasUrls())
            event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        if (event->mimeData()->hasUrls())
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override
    {
        dropped += event->mimeData()->urls();
        event->acceptProposedAction();
    }
};

struct ListWindow {
    DropWindow window;
    fw::ListBox* list = new fw::ListBox(&window);
    int changes = 0;

    ListWindow()
    {
        window.resize(240, 300);
        list->setGeometry(0, 0, 240, 300);
        list->setColumnCount(3);
        list->setColumnWidths(QStringLiteral("*,0,0"));
        list->setCellCount(4);
        list->setHasHeading(true);
        list->setHeading(0, QStringLiteral("File names"));
        list->setMultipleSelection(true);
        list->setDragReorderEnabled(true);
        for (const char* name : {"a", "b", "c", "d"}) {
            list->AddRow(QString::fromLatin1(name));
            list->setCell(list->LastIndex(), 2, QStringLiteral("/pictures/") + QString::fromLatin1(name));
        }
        list->setCellItalic(0, 0, true);
        list->Change = [this] { ++changes; };
    }

    QWidget* viewport() const { return list->view()->viewport(); }
    QRect rowRect(int row) const { return list->view()->visualRect(list->view()->model()->index(row, 0)); }
    QString names() const
    {
        QString text;
        for (int row = 0; row < list->ListCount(); ++row)
            text += list->Cell(row, 0);
        return text;
    }
};

TEST(ListBoxDrag, MouseDragMovesTheRowWithItsCells)
{
    ListWindow w;
    ASSERT_TRUE(showAndWait(w.window, {60, 60}));
    const QPoint start = w.rowRect(0).center();
    const QPoint end = w.rowRect(2).bottomLeft() + QPoint(20, -2); // lower half of row 2
    mouse(w.viewport(), QEvent::MouseButtonPress, start);
    mouse(w.viewport(), QEvent::MouseButtonRelease, start);
    ASSERT_EQ(w.list->ListIndex(), 0);
    w.changes = 0;

    std::vector<int> asked;
    w.list->DragReorderRows = [&](int position, int) {
        asked.push_back(position);
        return false;
    };
    mouse(w.viewport(), QEvent::MouseButtonPress, start);
    scheduleDragMoves(w.viewport(), {start + QPoint(0, 20), w.rowRect(1).center(), end, end});
    mouse(w.viewport(), QEvent::MouseMove, start + QPoint(0, 1)); // the view gets ready to drag
    mouse(w.viewport(), QEvent::MouseMove, start + QPoint(0, 15)); // starts the drag; returns after the drop

    EXPECT_EQ(asked, std::vector<int>{2});
    EXPECT_EQ(w.names(), QStringLiteral("bcad"));
    EXPECT_EQ(w.list->Cell(2, 2), QStringLiteral("/pictures/a"));
    EXPECT_TRUE(w.list->CellItalic(2, 0));
    EXPECT_EQ(w.list->ListIndex(), 2);
    EXPECT_EQ(w.list->SelCount(), 1);
    EXPECT_EQ(w.changes, 0);
    EXPECT_TRUE(w.window.dropped.isEmpty()); // the rows never left the list
}

TEST(ListBoxDrag, SelectedRowsMoveAsOneBlock)
{
    ListWindow w;
    ASSERT_TRUE(showAndWait(w.window, {60, 60}));
    w.list->setSelected(0, true);
    w.list->setSelected(2, true);
    w.changes = 0;
    const QPoint start = w.rowRect(2).center();
    const QPoint end = w.rowRect(3).bottomLeft() + QPoint(20, -2); // below the last row's middle
    mouse(w.viewport(), QEvent::MouseButtonPress, start);
    scheduleDragMoves(w.viewport(), {end, end});
    mouse(w.viewport(), QEvent::MouseMove, start + QPoint(0, 1));
    mouse(w.viewport(), QEvent::MouseMove, start + QPoint(0, 15));

    EXPECT_EQ(w.names(), QStringLiteral("bdac"));
    EXPECT_TRUE(w.list->CellItalic(2, 0));
    EXPECT_EQ(w.list->ListIndex(), 2);
    EXPECT_EQ(w.list->SelCount(), 2);
    EXPECT_EQ(w.changes, 0);
}

TEST(ListBoxDrag, FilesDroppedOnTheListReachTheWindow)
{
    ListWindow w;
    ASSERT_TRUE(showAndWait(w.window, {60, 60}));
    w.list->setListIndex(1);
    w.changes = 0;

    // The source: another window of this process dragging a file, as a file manager would.
    QWidget source;
    source.resize(100, 100);
    ASSERT_TRUE(showAndWait(source, {500, 60}));
    auto* data = new QMimeData;
    const QUrl file = QUrl::fromLocalFile(QStringLiteral("/pictures/beach.jpg"));
    data->setUrls({file});
    auto* drag = new QDrag(&source);
    drag->setMimeData(data);

    const QPoint over = w.rowRect(2).center();
    scheduleDragMoves(w.viewport(), {over + QPoint(0, -10), over, over});
    const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction);

    EXPECT_EQ(action, Qt::CopyAction);
    EXPECT_EQ(w.window.dropped, QList<QUrl>{file});
    EXPECT_EQ(w.names(), QStringLiteral("abcd"));
    EXPECT_EQ(w.list->ListIndex(), 1);
    EXPECT_EQ(w.changes, 0);
}

} // namespace
