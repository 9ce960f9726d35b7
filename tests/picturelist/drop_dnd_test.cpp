// A real drag of a folder from another window of this process onto the main window's picture list, on
// an X server: Qt's own drag session runs, driven by mouse events that the test delivers while the
// drag's event loop runs. The list passes the file drop on to the window, whose drop handler adds the
// folder's pictures.

#include "framework/controls.h"
#include "picturelist/window1.h"
#include "support/app_fixture.h"
#include "support/fixtures.h"
#include "support/real_drag.h"
#include "windows/progwin.h"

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
