/*
 * Tests the welcome window: that a first launch opens it as a free, non-modal window beside the
 * main window, its fixed layout, that the donation button closes it before the page is shown, its
 * keys, and that a click in the main window hides it without closing it. The fixture closes every
 * window after each test. The first test relies on running first in a process with no preferences
 * file.
 */
#include "picturelist/window1.h"
#include "support/app_fixture.h"
#include "support/window_test.h"
#include "support/shown_addresses.h"
#include "windows/makerpages.h"
#include "windows/openwin.h"

#include <QApplication>
#include <QMouseEvent>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

void clickInMainWindow()
{
    // The press is sent straight to the main window's content widget at (5, 5), so no real pointer
    // is needed.
    QWidget* content = Window1->content();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), content->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(content, &press);
}

class OpenWin : public ::testing::Test {
protected:
    // Each test then starts from a state with no windows left open by the one before.
    void TearDown() override { testing_support::closeAllWindows(); }
};

} // namespace

// Runs first: this test process starts with no preferences file, which is a first launch.
TEST_F(OpenWin, AFirstLaunchShowsItBesideTheMainWindow)
{
    testing_support::startedApp();
    // ASSERT, because without a first launch the checks that follow prove nothing.
    ASSERT_TRUE(App->firstLaunch);
    // Lets queued events run, so that any window shown by a queued call is on screen before the
    // checks.
    QApplication::processEvents();
    ASSERT_TRUE(openWin.exists());
    EXPECT_TRUE(openWin->Visible());
    EXPECT_TRUE(Window1->Visible());
    EXPECT_EQ(openWin->windowModality(), Qt::NonModal);
    // No parent: the welcome window is a top-level window of its own, not a sheet of the main
    // window.
    EXPECT_EQ(openWin->parentWidget(), nullptr);
}

TEST_F(OpenWin, TheWindowIsLaidOutAsDrawn)
{
    testing_support::startedApp();
    testing_support::closeAllWindows();
    OpenWinClass* w = openWin.get();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Pictavo - Welcome!"));
    EXPECT_EQ(QSize(w->Width(), w->Height()), QSize(540, 320));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_FALSE(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
    // Drops are refused here, so a drop meant for the main window is not taken by this window.
    EXPECT_FALSE(w->acceptDrops()); // pictures are dropped on the main window only

    const struct {
        QWidget* control;
        QRect bounds;
        QString text, expected;
    } controls[] = {
        {w->PushButton1, {230, 280, 80, 20}, w->PushButton1->Caption(), QStringLiteral("OK")},
        {w->BevelButton1, {208, 206, 125, 40}, w->BevelButton1->Caption(), {}},
        {w->StaticText2, {20, 248, 497, 20}, w->StaticText2->Text(),
         QStringLiteral("This application is free, but donate via PayPal if you'd like. ;)")},
        {w->StaticText1, {57, 91, 460, 103}, w->StaticText1->Text(),
         QStringLiteral("To create a web photo gallery simply drag and drop, onto the main window, some pictures "
                        "files or a folder full of pictures.\r\rOriginal files will not be touched.")},
        {w->StaticText3, {49, 45, 460, 52}, w->StaticText3->Text(), QStringLiteral("Welcome to Pictavo!")},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        EXPECT_EQ(c.control->geometry(), c.bounds);
        EXPECT_EQ(c.text, c.expected);
    }
    EXPECT_TRUE(w->PushButton1->isDefault());
    EXPECT_EQ(w->BevelButton1->focusPolicy(), Qt::NoFocus);
    // Unlike the about window's donation button, this one has no icon.
    EXPECT_TRUE(w->BevelButton1->icon().isNull());
}

TEST_F(OpenWin, TheDonationButtonClosesTheWindowBeforeOpeningTheDonationPage)
{
    testing_support::startedApp();
    testing_support::ShownAddresses shown;
    std::vector<bool> openWhenShown;
    // Records at the moment the address is shown whether the window still exists; {false} proves
    // it was closed first.
    shown.onShow = [&](const QString&) { openWhenShown.push_back(openWin.exists()); };

    openWin->BevelButton1->Push();

    ASSERT_EQ(shown.addresses.size(), 1u);
    EXPECT_EQ(openWhenShown, std::vector<bool>{false});
    EXPECT_EQ(shown.addresses[0], MakerPages::donation());
    const QUrl page(shown.addresses[0]);
    EXPECT_EQ(page.scheme(), QStringLiteral("https"));
    // The path and query of the donation address are checked, along with its scheme.
    EXPECT_EQ(page.path(), QStringLiteral("/paypal.php"));
    EXPECT_EQ(page.query(), QStringLiteral("app=Pictavo"));
    // Closing the welcome window leaves the main window on screen.
    EXPECT_TRUE(Window1->Visible());
}

TEST_F(OpenWin, ReturnPressesOKAndEscapeDoesNothing)
{
    testing_support::startedApp();
    OpenWinClass* w = openWin.get();
    testing_support::typeKey(w, Qt::Key_Escape);
    EXPECT_TRUE(openWin.exists());
    testing_support::typeKey(w, Qt::Key_Return);
    EXPECT_FALSE(openWin.exists());
}

// A click in the main window hides the welcome window for the rest of the run; with none open, the
// click leaves none on screen.
TEST_F(OpenWin, AClickInTheMainWindowHidesIt)
{
    testing_support::startedApp();
    OpenWinClass* w = openWin.get();
    clickInMainWindow();
    // The first click only hides the window; it still exists.
    EXPECT_TRUE(openWin.exists());
    EXPECT_FALSE(w->isVisible());
    clickInMainWindow();
    // A second click finds the same hidden window and neither shows nor replaces it.
    EXPECT_EQ(openWin.get(), w);
    EXPECT_FALSE(w->isVisible());

    w->Close();
    clickInMainWindow();
    // Passes when no window exists, or when the one that exists is hidden.
    EXPECT_FALSE(openWin.existing() && openWin->isVisible());
}
