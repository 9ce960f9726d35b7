// A real drag of a folder from another window of this process onto the main window's picture list, on
// an X server: Qt's own drag session runs, driven by mouse events that the test delivers while the
// drag's event loop runs. The list passes the file drop on to the window, whose drop handler adds the
// folder's pictures.

#include "framework/controls.h"
#include "picturelist/window1.h"
#include "support/app_fixture.h"
#include "support/fixtures.h"
#include "windows/progwin.h"

#include <QApplication>
#include <QDrag>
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

bool waitFor(const std::function<bool()>& condition, int ms = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

bool exposed(QWidget& window)
{
    return waitFor([&] { return window.windowHandle() && window.windowHandle()->isExposed(); });
}

// Drags the paths from another window of this process (as a file manager would, offering them as text
// too) and drops them on the target after moving over it from `approach`; answers the drop's action.
Qt::DropAction dragFiles(const QStringList& paths, QWidget* target, QPoint approach, QWidget& besideWindow)
{
    QWidget source;
    source.resize(100, 100);
    source.move(besideWindow.geometry().right() + 40, besideWindow.geometry().top());
    source.show();
    if (!exposed(source))
        return Qt::IgnoreAction;
    QList<QUrl> urls;
    QStringList texts;
    for (const QString& path : paths) {
        urls << QUrl::fromLocalFile(path);
        texts << urls.back().toString();
    }
    auto* data = new QMimeData;
    data->setUrls(urls);
    data->setText(texts.join(QLatin1Char('\n')));
    auto* drag = new QDrag(&source);
    drag->setMimeData(data);

    const QPoint over = target->rect().center();
    QPointer<QWidget> receiver(target);
    int delay = 100;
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

} // namespace

TEST(DropOnTheMainWindow, AFolderDraggedOntoTheListAddsItsPictures)
{
    testing_support::startedApp();
    testing_support::TempFolder dir;
    const QString folder = dir.makeFolder(QStringLiteral("holiday"));
    dir.writePicture(QStringLiteral("holiday/one.jpg"), {60, 40});
    dir.writePicture(QStringLiteral("holiday/two.JPG"), {40, 60});
    dir.write(QStringLiteral("holiday/notes.txt"), "text");

    Window1Class* w = Window1.get();
    w->Show();
    ASSERT_TRUE(exposed(*w));

    const Qt::DropAction action = dragFiles({folder}, w->ListBox1->view()->viewport(), QPoint(0, -20), *w);
    EXPECT_EQ(action, Qt::CopyAction);

    // The window handles the drop once the drag has ended.
    ASSERT_TRUE(waitFor([&] { return w->ListBox1->ListCount() == 2; }));
    EXPECT_EQ(w->ListBox1->Cell(0, 0), QStringLiteral("one.jpg"));
    EXPECT_EQ(w->ListBox1->Cell(1, 1), QStringLiteral("two"));
    EXPECT_EQ(w->ListBox1->ListIndex(), 0);
    EXPECT_EQ(w->picCounter->Text(), QStringLiteral("2 files"));
    EXPECT_FALSE(progWin.exists());
}

// File managers offer the dropped files as text as well. A text field of the window takes text drops,
// but files dropped on it are the window's: they are added to the list, not typed into the field.
TEST(DropOnTheMainWindow, FilesDroppedOnATextFieldAreAddedNotTyped)
{
    testing_support::startedApp();
    testing_support::TempFolder dir;
    const QString picture = dir.writePicture(QStringLiteral("beach.jpg"), {60, 40});

    Window1Class* w = Window1.get();
    w->Show();
    ASSERT_TRUE(exposed(*w));
    // The description field shows the added row's description, selected after the drop.
    const std::pair<fw::TextField*, QString> fields[] = {{w->imageDescription, QStringLiteral("beach")},
                                                         {w->galleryTitle, QStringLiteral("typed")}};
    for (const auto& [field, textAfter] : fields) {
        SCOPED_TRACE(field->objectName().toStdString());
        w->ListBox1->DeleteAllRows();
        field->setText(QStringLiteral("typed"));

        dragFiles({picture}, field, QPoint(-20, 0), *w);

        EXPECT_TRUE(waitFor([&] { return w->ListBox1->ListCount() == 1; }));
        EXPECT_EQ(field->Text(), textAfter);
    }
}
