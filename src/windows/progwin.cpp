/*
 * Builds the loading sheet. Layout sets its title and fixed size and centres it on the primary
 * screen's free area. CreateControls adds a hidden progress bar that starts at 0 of 100, the icon,
 * a two-line message and the stop hint; callers write into these controls.
 */
#include "windows/progwin.h"

#include "app/resourcepictures.h"
#include "framework/text.h"
#include "framework/windowparts.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr int sheetWidth = 534;
constexpr int sheetHeight = 190;

} // namespace

ProgWinClass::ProgWinClass()
{
    Layout();
    CreateControls();
}

void ProgWinClass::Layout()
{
    setWindowTitle(QStringLiteral("Loading images"));
    fw::setTitleBarButtons(*this, true);
    fw::setFixedContentSize(*this, sheetWidth, sheetHeight);
    // With no primary screen the position is left unchanged. For a free area at (0, 25) of 1440 by
    // 875 the sheet goes to x (1440 - 534) / 2 = 453 and y 25 + (875 - 190) / 2 = 25 + 342 = 367,
    // with integer division.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - sheetWidth) / 2, area.y() + (area.height() - sheetHeight) / 2);
    }
}

void ProgWinClass::CreateControls()
{
    ProgressBar1 = addControl(new fw::ProgressBar, QStringLiteral("ProgressBar1"), {181, 85, 333, 20});
    ProgressBar1->setMaximum(100);
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(false);

    Canvas1 = new fw::Canvas;
    Canvas1->setBackdrop(Resources::Pictavoicon128());
    addControl(Canvas1, QStringLiteral("Canvas1"), {30, 30, 128, 128});

    // The CR in the message starts its second line.
    StaticText1 = addControl(new fw::StaticText(QStringLiteral("Counting files ...\rIt may take a while, please wait.")),
                             QStringLiteral("StaticText1"), {181, 30, 326, 48});
    fw::setTextSize(StaticText1, 16);
    StaticText1->setWordWrap(true);
    fw::setTextColor(StaticText1, Qt::black);

    StaticText2 = addControl(new fw::StaticText(fw::platformKeyName(QStringLiteral("Press Command + \".\" to stop."))),
                             QStringLiteral("StaticText2"), {181, 138, 326, 20});
    fw::setTextColor(StaticText2, Qt::black);
}
