#include "support/app_fixture.h"
#include "support/window_test.h"
#include "support/shown_addresses.h"
#include "windows/aboutwin.h"
#include "windows/makerpages.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

const QColor blue(0, 0, 255);
const QColor red(255, 0, 0);

// A press at a point of the window's content area, delivered to the control that lies on top there,
// as the pointer would.
void pressAt(AboutWinClass* w, QPoint at)
{
    QWidget* target = w->content()->childAt(at);
    if (!target)
        target = w->content();
    const QPointF local = target->mapFrom(w->content(), QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, target->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

class AboutWin : public testing_support::WindowTest {};

} // namespace

TEST_F(AboutWin, TheWindowIsLaidOutAsDrawn)
{
    AboutWinClass* w = aboutWin.get();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("About Pictavo..."));
    EXPECT_EQ(QSize(w->Width(), w->Height()), QSize(802, 362));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_FALSE(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    const std::pair<QWidget*, QRect> bounds[] = {
        {w->Rectangle1, {23, 24, 260, 260}},
        {w->StaticText4, {302, 144, 242, 21}},
        {w->version, {302, 54, 171, 13}},
        {w->copyright, {302, 70, 242, 13}},
        {w->credits, {302, 169, 474, 114}},
        {w->StaticText1, {302, 12, 171, 43}},
        {w->BevelButton1, {512, 325, 110, 23}},
        {w->StaticText5, {142, 326, 370, 24}},
        {w->credits1, {302, 95, 474, 66}},
        {w->Canvas1, {25, 26, 256, 256}},
    };
    for (const auto& [control, at] : bounds)
        EXPECT_EQ(control->geometry(), at) << control->objectName().toStdString();

    EXPECT_EQ(w->StaticText1->Text(), QStringLiteral("Pictavo"));
    EXPECT_EQ(w->version->Text(), QStringLiteral("Version 1.9 - May, 2021"));
    EXPECT_EQ(
        w->StaticText5->Text(), QStringLiteral("This application is free, but donate via PayPal if you'd like. ;)"));
    EXPECT_EQ(w->credits1->Text(),
        QStringLiteral("Use Pictavo to resize and save slides, thumbs alogn with html5 pages for a simple photo "
                       "gallery.\rRecognised images formats are: jpg, jpeg, tif, tiff, pct, psd, gif, png and all "
                       "format that are natively supported by macOS.\r"));
    EXPECT_EQ(w->StaticText4->Text(), MakerPages::home());
    EXPECT_EQ(w->StaticText4->TextColor(), blue);
    for (fw::TextArea* area : {w->credits, w->credits1}) {
        EXPECT_TRUE(area->isReadOnly());
        EXPECT_EQ(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }
    EXPECT_NE(w->Canvas1->Backdrop(), nullptr);
    EXPECT_FALSE(w->BevelButton1->icon().isNull());
    EXPECT_EQ(w->BevelButton1->focusPolicy(), Qt::NoFocus);
}

// The link turns red under the pointer and blue when it leaves; a click anywhere on it, also over the
// description area that it overlaps, opens the home page and leaves the window open.
TEST_F(AboutWin, TheLinkAnswersThePointerAndOpensTheHomePage)
{
    testing_support::ShownAddresses shown;
    AboutWinClass* w = aboutWin.get();
    fw::LinkText* link = w->StaticText4;

    QEnterEvent enter(QPointF(5, 5), link->mapToGlobal(QPointF(5, 5)), link->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(link, &enter);
    EXPECT_EQ(link->TextColor(), red);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    EXPECT_EQ(link->TextColor(), blue);

    for (const QPoint at : {QPoint(310, 146), QPoint(400, 160)}) {
        EXPECT_EQ(w->content()->childAt(at), link) << at.y();
        pressAt(w, at);
    }
    EXPECT_EQ(shown.addresses, (std::vector<QString>{MakerPages::home(), MakerPages::home()}));
    EXPECT_TRUE(aboutWin.exists());
    EXPECT_EQ(QUrl(shown.addresses[0]).scheme(), QStringLiteral("https"));

    // A new window after a close has its link blue again.
    QApplication::sendEvent(link, &enter);
    w->Close();
    EXPECT_EQ(aboutWin->StaticText4->TextColor(), blue);
}

// A press on the background, a label or the photo closes the window; one in a text area does not.
TEST_F(AboutWin, AClickOnTheWindowClosesIt)
{
    const struct {
        QPoint at;
        bool closes;
    } cases[] = {{{700, 30}, true}, {{100, 100}, true}, {{320, 60}, true}, {{500, 220}, false}, {{500, 110}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        AboutWinClass* w = aboutWin.get();
        pressAt(w, c.at);
        EXPECT_EQ(aboutWin.exists(), !c.closes);
        if (aboutWin.exists())
            w->Close();
    }
}

TEST_F(AboutWin, TheDonationButtonClosesTheWindowBeforeOpeningTheDonationPage)
{
    testing_support::ShownAddresses shown;
    std::vector<bool> openWhenShown;
    shown.onShow = [&](const QString&) { openWhenShown.push_back(aboutWin.exists()); };

    AboutWinClass* first = aboutWin.get();
    testing_support::startedApp().runMenuHandler(QStringLiteral("FileAboutPictavo"));
    EXPECT_EQ(aboutWin.get(), first); // the menu command shows the open window again
    first->BevelButton1->Push();

    EXPECT_EQ(openWhenShown, std::vector<bool>{false});
    EXPECT_EQ(shown.addresses, std::vector<QString>{MakerPages::donation()});
}
