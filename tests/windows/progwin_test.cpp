/*
 * Tests the loading sheet reached through progWin: its starting layout and texts, whether every
 * text fits its label, and how its progress bar keeps values in range. Each test gets a sheet from
 * progWin.get() or progWin->, changes or inspects it, and ends it with Close(). After Close(),
 * progWin.exists() is false and the next get() builds a new sheet in its starting state.
 * ProgWinCloser closes the sheet at scope end, also when an exception leaves the scope.
 */
#include "app/resourcepictures.h"
#include "framework/errors.h"
#include "support/app_fixture.h"
#include "picturelist/window1.h"
#include "windows/progwin.h"

#include <QFontInfo>
#include <gtest/gtest.h>

namespace {
class ProgWin : public ::testing::Test {
protected:
    // The tests check a sheet's starting state, so each one first starts the app and closes the
    // windows an earlier test may have left open.
    void SetUp() override
    {
        testing_support::startedApp();
        testing_support::closeAllWindows();
    }
};
} // namespace

// Every text of the sheet, as it starts and with the longest progress message, lies whole inside its
// label (word wrap included).
TEST_F(ProgWin, EveryTextIsFullyVisible)
{
    ProgWinClass* sheet = progWin.get();
    // Lays the text out in a box of the label's own size, with the label's alignment and wrap
    // flags. With word wrap on, text too long for the width shows up as extra height, so a box
    // taller than the label fails the check.
    const auto fits = [](const fw::StaticText* label) {
        const QFontMetrics metrics(label->font());
        const int flags = Qt::AlignLeft | Qt::AlignTop | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect needed = metrics.boundingRect(QRect(QPoint(0, 0), label->size()), flags, label->text());
        return label->rect().contains(needed);
    };
    EXPECT_TRUE(fits(sheet->StaticText1)) << sheet->StaticText1->text().toStdString();
    EXPECT_TRUE(fits(sheet->StaticText2)) << sheet->StaticText2->text().toStdString();
    // Six-digit counts give the longest progress message the sheet is expected to show.
    sheet->StaticText1->setText(QStringLiteral("Checking 100000 of 100000 files, please wait..."));
    EXPECT_TRUE(fits(sheet->StaticText1));
}

TEST_F(ProgWin, ANewSheetShowsTheInitialLayout)
{
    ProgWinClass* sheet = progWin.get();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Loading images"));
    EXPECT_EQ(QSize(sheet->Width(), sheet->Height()), QSize(534, 190));
    // An equal minimum and maximum size keeps the sheet from being resized.
    EXPECT_EQ(sheet->minimumSize(), sheet->maximumSize());

    const struct {
        QWidget* control;
        QRect bounds;
    } controls[] = {
        {sheet->ProgressBar1, {181, 85, 333, 20}},
        {sheet->Canvas1, {30, 30, 128, 128}},
        {sheet->StaticText1, {181, 30, 326, 48}},
        {sheet->StaticText2, {181, 138, 326, 20}},
    };
    for (const auto& c : controls)
        EXPECT_EQ(c.control->geometry(), c.bounds) << c.control->objectName().toStdString();

    // isVisibleTo(sheet) checks the bar's own hidden flag, whether or not the sheet is on screen.
    EXPECT_FALSE(sheet->ProgressBar1->isVisibleTo(sheet));
    EXPECT_EQ(sheet->ProgressBar1->Maximum(), 100);
    EXPECT_EQ(sheet->ProgressBar1->Value(), 0);
    EXPECT_EQ(sheet->Canvas1->Backdrop(), Resources::Pictavoicon128());
    EXPECT_EQ(sheet->Canvas1->focusPolicy(), Qt::NoFocus);
    // Text() keeps the carriage-return line break; the Qt text() on the next line shows it as a
    // newline.
    EXPECT_EQ(sheet->StaticText1->Text(), QStringLiteral("Counting files ...\rIt may take a while, please wait."));
    EXPECT_EQ(sheet->StaticText1->text(), QStringLiteral("Counting files ...\nIt may take a while, please wait."));
    EXPECT_EQ(sheet->StaticText1->font().pixelSize(), 16);
    EXPECT_TRUE(sheet->StaticText1->wordWrap());
    EXPECT_EQ(sheet->StaticText2->Text(), QStringLiteral("Press Ctrl + \".\" to stop."));
    sheet->Close();
}

TEST_F(ProgWin, AClosedSheetComesBackInItsInitialState)
{
    ProgWinClass* first = progWin.get();
    // ShowWithin parents the sheet to the main window and makes it window-modal.
    first->ShowWithin(Window1.get());
    EXPECT_EQ(first->parentWidget(), Window1.get());
    EXPECT_EQ(first->windowModality(), Qt::WindowModal);
    first->ProgressBar1->setVisible(true);
    first->ProgressBar1->setMaximum(7);
    first->ProgressBar1->setValue(3);
    first->StaticText1->setText(QStringLiteral("Checking 3 of 7 files, please wait..."));
    first->StaticText2->setText(QStringLiteral("Please wait..."));
    first->Close();
    // Close() destroys the sheet, so none of the changes above carry over to the next one.
    EXPECT_FALSE(progWin.exists());

    ProgWinClass* next = progWin.get();
    EXPECT_FALSE(next->ProgressBar1->isVisibleTo(next));
    EXPECT_EQ(next->ProgressBar1->Maximum(), 100);
    EXPECT_EQ(next->ProgressBar1->Value(), 0);
    EXPECT_EQ(next->StaticText1->Text(), QStringLiteral("Counting files ...\rIt may take a while, please wait."));
    EXPECT_EQ(next->StaticText2->Text(), QStringLiteral("Press Ctrl + \".\" to stop."));
    // The new sheet has not been shown within a window, so it has no parent.
    EXPECT_EQ(next->parentWidget(), nullptr);
    next->Close();
}

TEST_F(ProgWin, TheCloserClosesTheSheetOnEveryWayOut)
{
    try {
        // The sheet that progWin-> makes on the next line must close when the throw leaves this
        // scope.
        ProgWinCloser closer;
        progWin->Refresh(true);
        throw fw::IOError(QStringLiteral("disk gone"));
    } catch (const fw::IOError&) {
    }
    EXPECT_FALSE(progWin.exists());
    {
        ProgWinCloser closer; // no sheet: none is made
    }
    EXPECT_FALSE(progWin.exists());
}

// An empty folder gives the bar a maximum of 0: it stays a plain, empty bar, and values beyond either
// end are held there.
TEST_F(ProgWin, TheBarStaysDeterminate)
{
    fw::ProgressBar* bar = progWin->ProgressBar1;
    const struct {
        int maximum, value, shownValue;
    } cases[] = {{0, 0, 0}, {0, 1, 0}, {10, 4, 4}, {10, 12, 10}, {10, -3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maximum << " / " << c.value);
        bar->setMaximum(c.maximum);
        bar->setValue(c.value);
        EXPECT_EQ(bar->Maximum(), c.maximum);
        // The inner Qt range keeps the maximum above the minimum even when Maximum() reports 0.
        EXPECT_GT(bar->maximum(), bar->minimum()); // an equal minimum and maximum means "busy"
        EXPECT_EQ(bar->Value(), c.shownValue);
    }
    // A lower maximum keeps the value within the bar instead of resetting it.
    bar->setMaximum(10);
    bar->setValue(8);
    // Lowering the maximum from 10 to 5 with a value of 8 clamps the value to 5.
    bar->setMaximum(5);
    EXPECT_EQ(bar->Value(), 5);
    progWin->Close();
}
