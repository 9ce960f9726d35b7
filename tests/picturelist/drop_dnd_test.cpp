// A real drag of a folder from another window of this process onto the main window's picture list, on
// an X server: Qt's own drag session runs, driven by mouse events that the test delivers while the
// drag's event loop runs. The list passes the file drop on to the window, whose drop handler adds the
// folder's pictures.

#include "framework/controls.h"
#include "framework/dialogs.h"
#include "framework/usercancel.h"
#include "picturelist/window1.h"
#include "prefswindow/prefswin1.h"
#include "support/app_fixture.h"
#include "support/fixtures.h"
#include "support/real_drag.h"
#include "support/scripted_dialogs.h"
#include "support/x11_input.h"
#include "windows/fixjpegs.h"
#include "windows/progwin.h"

#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

using testing_support::dragFiles;
using testing_support::exposed;
using testing_support::waitFor;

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

// While the files of a drop are examined, only the stop keys count: menu shortcuts that open a dialog
// or a window, and the window manager's close request, do nothing, and every file is added.
TEST(DropOnTheMainWindow, ShortcutsAndCloseRequestsDoNothingWhileTheFilesAreAdded)
{
    testing_support::startedApp();
    testing_support::closeAllWindows();
    ASSERT_TRUE(testing_support::xInputAvailable());
    testing_support::TempFolder dir;
    QStringList files;
    for (int i = 0; i < 12; ++i)
        files << dir.writePicture(QStringLiteral("photo%1.jpg").arg(i), {2400, 1600});
    testing_support::ScriptedDialogs& dialogs = testing_support::scriptedDialogs();
    dialogs.messageDialogAnswers.assign(4, fw::MessageDialogButton::Cancel); // a quit prompt would stay

    Window1Class* w = Window1.get();
    w->Show();
    ASSERT_TRUE(exposed(*w));

    // The keys and the request come once the adding loop runs, into whichever window is in front.
    bool sent = false;
    QTimer whileBusy;
    QObject::connect(&whileBusy, &QTimer::timeout, [&] {
        if (sent || !fw::busy() || !progWin.exists())
            return;
        sent = true;
        for (const Qt::Key key : {Qt::Key_O, Qt::Key_K, Qt::Key_J, Qt::Key_Q})
            testing_support::pressXKey(key, Qt::ControlModifier);
        testing_support::requestXClose(w);
    });
    whileBusy.start(1);

    dragFiles(files, w->ListBox1->view()->viewport(), QPoint(0, -20), *w);
    ASSERT_TRUE(waitFor([&] { return sent && !fw::busy(); }, 20000));
    whileBusy.stop();
    waitFor([] { return false; }, 300); // anything let through late would run now

    EXPECT_EQ(w->ListBox1->ListCount(), 12);
    EXPECT_TRUE(dialogs.openDialogs.empty());
    EXPECT_TRUE(dialogs.messageDialogs.empty());
    EXPECT_TRUE(dialogs.messageBoxes.empty());
    EXPECT_FALSE(prefsWin1.exists());
    EXPECT_FALSE(fixJPEGs.exists());
    EXPECT_TRUE(Window1.exists());
    testing_support::closeAllWindows();
}
