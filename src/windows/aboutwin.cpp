/*
 * Builds the About window once, at construction: Layout fixes its title, size and place, then
 * CreateControls makes the controls through two helper lambdas and wires their handlers. The link
 * text opens the address it shows on a click, and turns red while the pointer is over it and blue
 * again when it leaves. The donation button closes the window and then opens the donation page,
 * and a mouse-down on the window itself closes it. The last steps of CreateControls settle the
 * overlap of the link and the description area.
 */
#include "windows/aboutwin.h"

#include "app/resourcepictures.h"
#include "framework/webaddress.h"
#include "windows/makerpages.h"

namespace {
// Carriage return, used as the line break inside the strings of the texts and text areas.
constexpr QChar cr(13);
// Colour of the link at rest, and again after the pointer leaves it.
const QColor linkBlue(0, 0, 255);
// Colour of the link while the pointer is over it.
const QColor linkRed(255, 0, 0);
} // namespace

AboutWinClass::AboutWinClass()
{
    Layout();
    CreateControls();
}

void AboutWinClass::Layout()
{
    setWindowTitle(QStringLiteral("About Pictavo..."));
    fw::setTitleBarButtons(*this, false);
    // Every control bound below is in pixels from the top-left of this fixed 802 by 362 content
    // area.
    fw::setFixedContentSize(*this, 802, 362);
    // Centring comes after the size is fixed, so it is done with the final size.
    fw::centreOverFrontWindow(*this);
}

void AboutWinClass::CreateControls()
{
    // Generic over the control type, so it returns a LinkText for the link and the caller can
    // still make link-only calls such as setTextColor and the mouse hooks.
    const auto label = [this](auto* control, const QString& name, QRect bounds, int points, bool wraps) {
        addControl(control, name, bounds);
        fw::setTextSize(control, points);
        control->setWordWrap(wraps);
        fw::setTextColor(control, Qt::black);
        return control;
    };
    // Every text area gets 12-point text; its text is set after it has been added.
    const auto textArea = [this](const QString& name, const QString& text, QRect bounds) {
        auto* area = addControl(new fw::TextArea, name, bounds);
        fw::setTextSize(area, 12);
        area->setText(text);
        return area;
    };

    // The 260 by 260 frame at (23, 24) surrounds the 256 by 256 picture at (25, 26), leaving a
    // 2-pixel border on each side.
    Rectangle1 = addControl(new fw::Rectangle, QStringLiteral("Rectangle1"), {23, 24, 260, 260});
    Rectangle1->setAttribute(Qt::WA_TransparentForMouseEvents); // a frame only: clicks go through

    // The link's text is the home address, and the click handler opens Text(), so what is shown
    // and what opens stay the same string.
    StaticText4 = label(new fw::LinkText(MakerPages::home()), QStringLiteral("StaticText4"), {302, 144, 242, 21},
                        11, false);
    StaticText4->setTextColor(linkBlue);
    StaticText4->setCursor(Qt::PointingHandCursor);
    StaticText4->MouseDown = [this](int x, int y) { return StaticText4_MouseDown(x, y); };
    StaticText4->MouseEnter = [this] { StaticText4_MouseEnter(); };
    StaticText4->MouseExit = [this] { StaticText4_MouseExit(); };

    version = label(new fw::StaticText(QStringLiteral("Version 1.9 - May, 2021")), QStringLiteral("version"),
                    {302, 54, 171, 13}, 10, true);
    copyright = label(new fw::StaticText(QStringLiteral("Copyright \u00A9 2021 the Pictavo makers.")),
                      QStringLiteral("copyright"), {302, 70, 242, 13}, 10, true);

    credits = textArea(QStringLiteral("credits"),
                       QStringLiteral("Thanks to everyone who tried Pictavo early and sent ideas and fixes,") + cr
                           + QStringLiteral("to the makers of the libraries it is built on,") + cr
                           + QStringLiteral("and to you for using it.") + cr + cr + MakerPages::home() + cr,
                       {302, 169, 474, 114});

    StaticText1 = label(new fw::StaticText(QStringLiteral("Pictavo")), QStringLiteral("StaticText1"),
                        {302, 12, 171, 43}, 32, false);
    fw::setBold(StaticText1, true);

    BevelButton1 = new fw::BevelButton;
    BevelButton1->setIcon(Resources::paypal());
    addControl(BevelButton1, QStringLiteral("BevelButton1"), {512, 325, 110, 23});
    BevelButton1->Action = [this] { BevelButton1_Action(); };

    // Its bounds run from x 142 to 142 + 370 = 512, which is where the donation button begins.
    StaticText5
        = label(new fw::StaticText(QStringLiteral("This application is free, but donate via PayPal if you'd like. ;)")),
            QStringLiteral("StaticText5"), {142, 326, 370, 24}, 0, true);

    credits1 = textArea(QStringLiteral("credits1"),
        QStringLiteral("Use Pictavo to resize and save slides, thumbs alogn with html5 pages for a simple "
                       "photo gallery.")
            + cr
            + QStringLiteral("Recognised images formats are: jpg, jpeg, tif, tiff, pct, psd, gif, png and "
                             "all format that are natively supported by macOS.")
            + cr,
        {302, 95, 474, 66});

    // Made after the frame, so it lies above it; a click on the 2-pixel border passes through the
    // frame to the window and closes it.
    Canvas1 = new fw::Canvas;
    Canvas1->setBackdrop(Resources::pelmo());
    addControl(Canvas1, QStringLiteral("Canvas1"), {25, 26, 256, 256});

    // The description area is made after the link and covers most of its height: the link stays on
    // top, over its own background, so that it reads clearly and answers the pointer over its whole
    // height.
    StaticText4->setAutoFillBackground(true);
    // QRect::bottom is top + height - 1, so 95 + 66 - 1 = 160; with the link's top at 144, this
    // passes 160 - 144 + 1 = 17, the rows the two controls share.
    credits1->keepClearAtBottom(credits1->geometry().bottom() - StaticText4->geometry().top() + 1);
    StaticText4->raise();
    // Runs last, after every text and size has been set.
    fw::fitTextsToBounds(*this);
}

bool AboutWinClass::StaticText4_MouseDown(int, int)
{
    fw::ShowURL(StaticText4->Text());
    return false;
}

void AboutWinClass::StaticText4_MouseEnter() { StaticText4->setTextColor(linkRed); }

void AboutWinClass::StaticText4_MouseExit() { StaticText4->setTextColor(linkBlue); }

// The window is closed before the page is opened.
void AboutWinClass::BevelButton1_Action()
{
    Close();
    fw::ShowURL(MakerPages::donation());
}

bool AboutWinClass::Event_MouseDown(int, int)
{
    Close();
    return false;
}
