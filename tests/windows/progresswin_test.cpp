/*
 * Tests the progress sheet shown while slides and thumbs are resized: its layout and starting
 * texts, that a sheet closed and asked for again comes back fresh, and that ProgressWInCloser
 * closes the sheet when it goes out of scope. It also checks that attaching a sheet to the main
 * window makes it a window-modal dialog and keeps only the title bar buttons it was made with.
 * SetUp starts the app and closes every window, so each test begins with no sheet open.
 */
#include "app/resourcepictures.h"
#include "picturelist/window1.h"
#include "support/app_fixture.h"
#include "windows/progresswin.h"
#include "windows/progwin.h"

#include <functional>

#include <gtest/gtest.h>

namespace {
class ProgressWIn : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::startedApp();
        testing_support::closeAllWindows();
    }
};
} // namespace

TEST_F(ProgressWIn, ANewSheetShowsTheInitialLayout)
{
    ProgressWInClass* sheet = progressWIn.get();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Progress win"));
    EXPECT_EQ(QSize(sheet->Width(), sheet->Height()), QSize(588, 190));
    EXPECT_EQ(sheet->minimumSize(), sheet->maximumSize());
    // The sheet offers no close, minimise or maximise button; stopping is left to the key shortcut
    // shown in StaticText3.
    EXPECT_FALSE(sheet->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                                         | Qt::WindowMaximizeButtonHint));

    const struct {
        QWidget* control;
        QRect bounds;
    } controls[] = {
        {sheet->ProgressBar1, {165, 99, 306, 22}}, {sheet->StaticText1, {483, 104, 85, 20}},
        {sheet->StaticText2, {165, 43, 306, 42}},  {sheet->Canvas1, {17, 39, 128, 128}},
        {sheet->StaticText3, {165, 144, 292, 20}},
    };
    for (const auto& c : controls) {
        EXPECT_EQ(c.control->geometry(), c.bounds) << c.control->objectName().toStdString();
        // Every control starts enabled.
        EXPECT_TRUE(c.control->isEnabled());
    }
    EXPECT_EQ(sheet->ProgressBar1->Maximum(), 100);
    EXPECT_EQ(sheet->ProgressBar1->Value(), 0);
    // The counter label starts as "1000/1000", with the bar at 0 of 100.
    EXPECT_EQ(sheet->StaticText1->Text(), QStringLiteral("1000/1000"));
    EXPECT_EQ(sheet->StaticText2->Text(), QStringLiteral("Resizing slide images and thumbs.\rIt may take a while, please wait."));
    // Text() gives back the carriage return it was set with, while the QLabel itself holds a
    // newline in its place.
    EXPECT_EQ(sheet->StaticText2->text(), QStringLiteral("Resizing slide images and thumbs.\nIt may take a while, please wait."));
    // The width check below depends on this 16-pixel font; a larger one could push a line past the
    // label's width.
    EXPECT_EQ(sheet->StaticText2->font().pixelSize(), 16);
    // Each line of the message fits the label's width, so both lines show.
    for (const QString& line : sheet->StaticText2->text().split(QLatin1Char('\n')))
        EXPECT_LE(sheet->StaticText2->fontMetrics().horizontalAdvance(line), sheet->StaticText2->width()) << line.toStdString();
    EXPECT_TRUE(sheet->StaticText2->wordWrap());
    EXPECT_EQ(sheet->StaticText3->Text(), QStringLiteral("Press \"Ctrl key\" + \".\"  to stop"));
    // The backdrop is the 128-pixel application icon from the resources.
    EXPECT_EQ(sheet->Canvas1->Backdrop(), Resources::Pictavoicon128());
    EXPECT_EQ(sheet->Canvas1->focusPolicy(), Qt::NoFocus);
    sheet->Close();
}

TEST_F(ProgressWIn, AClosedSheetComesBackInItsInitialStateAndTheCloserClosesIt)
{
    {
        ProgressWInCloser closer;
        ProgressWInClass* first = progressWIn.get();
        // ShowWithin makes the main window the parent and the sheet window-modal to it.
        first->ShowWithin(Window1.get());
        EXPECT_EQ(first->parentWidget(), Window1.get());
        EXPECT_EQ(first->windowModality(), Qt::WindowModal);
        // Every part of the state is changed, so the next sheet's defaults prove a fresh start.
        first->ProgressBar1->setMaximum(7);
        first->ProgressBar1->setValue(3);
        first->StaticText1->setText(QStringLiteral("3/7"));
        first->StaticText2->setText(QStringLiteral("Writng the style sheet..."));
    }
    // The closer's destructor closed the sheet at the end of the block.
    EXPECT_FALSE(progressWIn.exists());

    // A sheet asked for after the close is new: default values and no parent.
    ProgressWInClass* next = progressWIn.get();
    EXPECT_EQ(next->ProgressBar1->Maximum(), 100);
    EXPECT_EQ(next->ProgressBar1->Value(), 0);
    EXPECT_EQ(next->StaticText1->Text(), QStringLiteral("1000/1000"));
    EXPECT_EQ(next->StaticText2->Text(), QStringLiteral("Resizing slide images and thumbs.\rIt may take a while, please wait."));
    EXPECT_EQ(next->parentWidget(), nullptr);
    next->Close();
}

// Attached to the main window, each sheet keeps the title bar buttons it was made with: the gallery
// sheet none, the loading sheet close and minimise. Only its kind changes, to a dialog of the window.
TEST_F(ProgressWIn, AnAttachedSheetKeepsItsTitleBarButtons)
{
    // The three title bar hints this test compares.
    constexpr Qt::WindowFlags buttons =
        Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    const struct {
        const char* sheet;
        // Factories, so each case makes its sheet inside the loop, after the previous sheet has
        // been closed.
        std::function<fw::Window*()> make;
        Qt::WindowFlags shown;
    } cases[] = {
        {"gallery sheet", [] { return static_cast<fw::Window*>(progressWIn.get()); }, {}},
        {"loading sheet", [] { return static_cast<fw::Window*>(progWin.get()); },
         Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        fw::Window* sheet = c.make();
        sheet->ShowWithin(Window1.get());
        // Attached, a sheet becomes a dialog of the main window.
        EXPECT_EQ(sheet->windowType(), Qt::Dialog);
        // CustomizeWindowHint makes Qt show only the title bar hints that are set, so the mask
        // below is what appears.
        EXPECT_TRUE(sheet->windowFlags() & Qt::CustomizeWindowHint);
        // The gallery sheet shows no button; the loading sheet shows close and minimise.
        EXPECT_EQ(sheet->windowFlags() & buttons, c.shown);
        EXPECT_TRUE(sheet->isVisible());
        sheet->Close();
    }
}
