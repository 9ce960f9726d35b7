#include "windows/progresswin.h"

#include "app/resourcepictures.h"
#include "framework/text.h"
#include "framework/windowparts.h"

#include <QFont>

namespace {

constexpr int sheetWidth = 588;
constexpr int sheetHeight = 190;

} // namespace

ProgressWInClass::ProgressWInClass()
{
    Layout();
    CreateControls();
}

void ProgressWInClass::Layout()
{
    setWindowTitle(QStringLiteral("Progress win"));
    // A title and nothing else: the user cannot close, shrink or enlarge the sheet.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    fw::setFixedContentSize(*this, sheetWidth, sheetHeight);
}

void ProgressWInClass::CreateControls()
{
    // The bar and the counter are shown: they are the only sign of how far a long run has come.
    ProgressBar1 = addControl(new fw::ProgressBar, QStringLiteral("ProgressBar1"), {165, 99, 306, 22});
    ProgressBar1->setMaximum(100);
    ProgressBar1->setValue(0);

    StaticText1 = addControl(new fw::StaticText(QStringLiteral("1000/1000")), QStringLiteral("StaticText1"),
                             {483, 104, 85, 20});
    fw::setTextColor(StaticText1, Qt::black);

    StaticText2 = addControl(
        new fw::StaticText(QStringLiteral("Resizing slide images and thumbs.\rIt may take a while, please wait.")),
        QStringLiteral("StaticText2"), {165, 43, 306, 42});
    // 16 points as the layout was drawn (at 72 dots per inch), so that each line of the message fits.
    fw::setTextSize(StaticText2, 16);
    StaticText2->setWordWrap(true);
    fw::setTextColor(StaticText2, Qt::black);

    Canvas1 = new fw::Canvas;
    Canvas1->setBackdrop(Resources::Pictavoicon128());
    addControl(Canvas1, QStringLiteral("Canvas1"), {17, 39, 128, 128});

    StaticText3 = addControl(new fw::StaticText(fw::platformKeyName(QStringLiteral("Press \"Command key\" + \".\"  to stop"))),
                             QStringLiteral("StaticText3"), {165, 144, 292, 20});
    fw::setTextColor(StaticText3, Qt::black);
}
