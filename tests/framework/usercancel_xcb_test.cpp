// One stop key pressed on the keyboard of an X server while a long loop runs: the loop stops at the next
// row or item, whatever the loop's redraws did with the key in between. The key is pressed once per
// trial, as a user presses it, and each trial must stop its loop.

#include "framework/listbox.h"
#include "framework/usercancel.h"
#include "picturelist/window1.h"
#include "support/app_fixture.h"
#include "support/fixtures.h"
#include "support/picture_rows.h"
#include "support/real_drag.h"
#include "support/scripted_dialogs.h"
#include "support/x11_input.h"
#include "windows/progresswin.h"
#include "windows/progwin.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QDir>
#include <QItemSelectionModel>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>

using testing_support::scriptedDialogs;
using testing_support::TempFolder;

namespace {

constexpr int trials = 4;

class OneStopKey : public ::testing::Test {
protected:
    TempFolder pictures;
    Window1Class* w = nullptr;

    void SetUp() override
    {
        testing_support::startedApp();
        testing_support::closeAllWindows();
        ASSERT_TRUE(testing_support::xInputAvailable());
        w = Window1.get();
        w->Show();
        ASSERT_TRUE(testing_support::exposed(*w));
    }
    void TearDown() override { testing_support::closeAllWindows(); }

    // Runs the loop and presses Esc once, while the loop paints the widget that `painting` picks
    // (at the moment the loop asks for it: the key then meets the loop's next redraw). Answers
    // whether it was pressed.
    static bool pressEscOnceWhilePainting(const std::function<bool(QObject*)>& painting,
                                          const std::function<void()>& loop)
    {
        struct Presser : QObject {
            std::function<bool(QObject*)> painting;
            bool pressed = false;
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                if (!pressed && event->type() == QEvent::Paint && fw::busy() && painting(watched)) {
                    pressed = true;
                    testing_support::sendXKeyEvent(Qt::Key_Escape, true);
                }
                return false;
            }
        } presser;
        presser.painting = painting;
        qApp->installEventFilter(&presser);
        loop();
        qApp->removeEventFilter(&presser);
        letEscGo();
        return presser.pressed;
    }

    static void letEscGo()
    {
        testing_support::sendXKeyEvent(Qt::Key_Escape, false);
        testing_support::waitFor([] { return false; }, 50);
    }
};

TEST_F(OneStopKey, StopsTheGalleryRun)
{
    constexpr int rows = 24;
    for (int row = 0; row < rows; ++row)
        testing_support::addPictureRow(*w->ListBox1,
                                       pictures.writePicture(QStringLiteral("p%1.jpg").arg(row), {1600, 1200}));
    w->Slider1->setValue(1280);
    App->opf.reset();
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE(trial);
        TempFolder target;
        const QString gallery = target.file(QStringLiteral("gallery"));
        scriptedDialogs().messageBoxes.clear();
        scriptedDialogs().folderAnswers.push_back(gallery);
        // The key comes as the run selects a row, long before the row's redraw.
        bool pressed = false;
        const QMetaObject::Connection selecting =
            QObject::connect(w->ListBox1->view()->selectionModel(), &QItemSelectionModel::currentRowChanged,
                             [&](const QModelIndex& row) {
                                 if (!pressed && fw::busy() && row.row() == 2) {
                                     pressed = true;
                                     testing_support::sendXKeyEvent(Qt::Key_Escape, true);
                                 }
                             });
        w->makeBtn_Action();
        QObject::disconnect(selecting);
        letEscGo();
        ASSERT_TRUE(pressed);
        const int written = static_cast<int>(QDir(gallery + QStringLiteral("/thumbs")).count()) - 2;
        EXPECT_LT(written, rows);
        ASSERT_EQ(scriptedDialogs().messageTexts().size(), 1);
        EXPECT_TRUE(scriptedDialogs().messageTexts().front().startsWith(QStringLiteral("Stopped!")));
    }
}

TEST_F(OneStopKey, StopsAddingAFolder)
{
    constexpr int items = 60;
    const QString folder = pictures.makeFolder(QStringLiteral("many"));
    for (int item = 0; item < items; ++item)
        pictures.write(QStringLiteral("many/note%1.txt").arg(item, 2, 10, QLatin1Char('0')), "no picture");
    pictures.writePicture(QStringLiteral("many/photo.jpg"), {800, 600}); // after the notes
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE(trial);
        w->ListBox1->DeleteAllRows();
        const bool pressed = pressEscOnceWhilePainting(
            [](QObject* widget) { return widget == progWin->ProgressBar1 && progWin->ProgressBar1->Value() >= 2; },
            [&] { w->dropPaths({folder}); });
        ASSERT_TRUE(pressed);
        EXPECT_EQ(w->ListBox1->ListCount(), 0);
        EXPECT_FALSE(progWin.exists());
    }
}

} // namespace
