/*
 * Builds the welcome window: Layout fixes its title, size and place, and CreateControls adds an OK
 * button, a donation button and three word-wrapped black texts. OK closes the window, and the
 * donation button closes it and then opens the donation page; both handlers close through the
 * openWin accessor.
 */
#include "windows/openwin.h"

#include "framework/buttonkeys.h"
#include "framework/webaddress.h"
#include "framework/windowparts.h"
#include "windows/makerpages.h"

OpenWinClass::OpenWinClass()
{
    Layout();
    CreateControls();
}

void OpenWinClass::Layout()
{
    setWindowTitle(QStringLiteral("Pictavo - Welcome!"));
    fw::setTitleBarButtons(*this, false);
    fw::setFixedContentSize(*this, 540, 320);
    fw::centreOverFrontWindow(*this);
}

void OpenWinClass::CreateControls()
{
    // Centred in the 540-wide window: (540 - 80) / 2 = 230.
    PushButton1 = addControl(new fw::PushButton(QStringLiteral("OK")), QStringLiteral("PushButton1"),
                             {230, 280, 80, 20});
    fw::makeDefaultButton(PushButton1);
    PushButton1->Action = [this] { PushButton1_Action(); };

    // Centred as well: (540 - 125) / 2 = 207.5, placed at 208.
    BevelButton1 = addControl(new fw::BevelButton, QStringLiteral("BevelButton1"), {208, 206, 125, 40});
    BevelButton1->Action = [this] { BevelButton1_Action(); };

    const auto label = [this](const QString& name, const QString& text, QRect bounds) {
        auto* control = addControl(new fw::StaticText(text), name, bounds);
        control->setWordWrap(true);
        fw::setTextColor(control, Qt::black);
        return control;
    };
    StaticText2 = label(QStringLiteral("StaticText2"),
                        QStringLiteral("This application is free, but donate via PayPal if you'd like. ;)"),
                        {20, 248, 497, 20});
    fw::setBold(StaticText2, true);
    // Centred across its 497-pixel width, from x 20 to 517.
    StaticText2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    StaticText1 = label(QStringLiteral("StaticText1"),
                        QStringLiteral("To create a web photo gallery simply drag and drop, onto the main window, some "
                                       "pictures files or a folder full of pictures.")
                            + QChar(13) + QChar(13) + QStringLiteral("Original files will not be touched."),
                        {57, 91, 460, 103});
    fw::setTextSize(StaticText1, 16);

    StaticText3 = label(QStringLiteral("StaticText3"), QStringLiteral("Welcome to Pictavo!"), {49, 45, 460, 52});
    fw::setTextSize(StaticText3, 18);
    fw::setBold(StaticText3, true);
    // Runs after every text has its size and weight.
    fw::fitTextsToBounds(*this);
}

void OpenWinClass::PushButton1_Action() { openWin->Close(); }

// The window is closed before the donation page is opened.
void OpenWinClass::BevelButton1_Action()
{
    openWin->Close();
    fw::ShowURL(MakerPages::donation());
}
