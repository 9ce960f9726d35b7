#include "picturelist/window1.h"

#include "app/app.h"
#include "app/menubar1.h"
#include "app/resourcepictures.h"
#include "framework/resizepic.h"
#include "framework/text.h"
#include "picturelist/rotation.h"
#include "windows/infowin.h"
#include "windows/openwin.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <limits>

namespace {

// How much of a restored window must lie on a screen for the user to reach it again, and where a
// window that would not is placed instead (the default position, from the screen's top-left corner).
constexpr int minVisibleSide = 48;
constexpr int defaultLeft = 60;
constexpr int defaultTop = 80;

// A saved position or size as the window takes it; values from a hand-edited file are held within a
// range where the window's arithmetic cannot overflow (the size limits then apply as usual).
int boundsValue(qint64 value)
{
    constexpr qint64 limit = 1 << 20;
    return static_cast<int>(std::clamp<qint64>(value, -limit, limit));
}

// The picture fitted into a box, or none when there is no picture to fit.
fw::PicturePtr fitted(const fw::PicturePtr& picture, int width, int height)
{
    if (!picture || width < 1 || height < 1)
        return nullptr;
    return FSResizePic::ResizePic(picture, width, height);
}

// The width nudge: one pixel wider when the size is above the remembered one, narrower otherwise.
void nudgeWidth(Window1Class& window, qint64 size)
{
    window.setWidth(window.Width() + (window.xyz < size ? 1 : -1));
}

// Saved bounds that fit the screens are kept exactly. A size larger than all the screens together
// (a damaged file, or screens since made smaller) would leave controls out of reach: it becomes the
// main screen's size, and the window is moved onto that screen along that side. Bounds from another
// screen setup may also lie off every screen; such a window could not be reached again, so it comes
// back to the default place on the main screen.
void bringOntoTheScreen(fw::Window& window)
{
    const QScreen* main = QGuiApplication::primaryScreen();
    const QRect area = main->availableGeometry();
    const QRect desktop = main->availableVirtualGeometry();
    const QRect saved = window.geometry();
    const bool fitWidth = saved.width() > desktop.width();
    const bool fitHeight = saved.height() > desktop.height();
    if (fitWidth)
        window.setWidth(area.width());
    if (fitHeight)
        window.setHeight(area.height() - (saved.height() - window.Height())); // the menu bar fits too

    const QRect bounds = window.geometry();
    const auto screens = QGuiApplication::screens();
    const bool reachable = std::any_of(screens.begin(), screens.end(), [&](const QScreen* screen) {
        const QRect seen = bounds.intersected(screen->availableGeometry());
        return seen.width() >= std::min(minVisibleSide, bounds.width())
               && seen.height() >= std::min(minVisibleSide, bounds.height());
    });
    if (!reachable) {
        window.setTop(area.top() + defaultTop);
        window.setLeft(area.left() + defaultLeft);
    }
    const auto within = [](int start, int length, int areaStart, int areaLength) {
        return std::clamp(start, areaStart, std::max(areaStart, areaStart + areaLength - length));
    };
    if (fitWidth)
        window.setLeft(within(window.Left(), bounds.width(), area.left(), area.width()));
    if (fitHeight)
        window.setTop(within(window.Top(), bounds.height(), area.top(), area.height()));
}

} // namespace

Window1Class::Window1Class()
{
    Layout();
    CreateControls();
}

void Window1Class::Layout()
{
    setWindowMenuBar(*MenuBar1);
    setWindowTitle(QStringLiteral("Pictavo"));
    setWidth(960);
    setHeight(600);
    setContentMinimumSize(560, 440);
    setContentMaximumSize(32000, 32000);
    setCloseRequestQuits(true);
}

void Window1Class::CreateControls()
{
    using fw::Lock;
    constexpr fw::Locks leftTop = Lock::Left | Lock::Top;

    StaticText4 = addControl(new fw::StaticText(QStringLiteral("Gallery web title")), QStringLiteral("StaticText4"),
                             QRect(250, 28, 103, 22), leftTop);
    fw::setBold(StaticText4, true);

    makeBtn = addControl(new fw::PushButton(QStringLiteral("Save the web Gallery...")), QStringLiteral("makeBtn"),
                         QRect(779, 44, 164, 26), Lock::Top | Lock::Right);
    makeBtn->setEnabled(false);
    fw::setTextSize(makeBtn, 14);
    makeBtn->setToolTip(QStringLiteral(
        "When ready, click to save the resized slides and thumbs along with the related html pages."));
    makeBtn->Action = [this] { makeBtn_Action(); };

    // The generator keeps its folder names and path in these; they are never shown.
    const auto hiddenLabel = [this](const QString& name, const QString& text) {
        auto* label = addControl(new fw::StaticText(text), name, QRect(0, 0, 100, 20), Lock::Left | Lock::Top);
        label->setVisible(false);
        return label;
    };
    pagesFolder = hiddenLabel(QStringLiteral("pagesFolder"), QStringLiteral("pagesFolder"));
    thumbsFolder = hiddenLabel(QStringLiteral("thumbsFolder"), QStringLiteral("Page's Folder"));
    thumbsFolder->setWordWrap(true);
    picturesFolder = hiddenLabel(QStringLiteral("picturesFolder"), QStringLiteral("picturesFolder"));
    mainFolder = hiddenLabel(QStringLiteral("mainFolder"), QStringLiteral("mainFolder"));
    mainFolderFullPath = hiddenLabel(QStringLiteral("mainFolderFullPath"), QStringLiteral("Main Folder full path"));

    // A sibling made before the controls it frames, so it lies behind them.
    GroupBox1 = addControl(new fw::GroupBox(QStringLiteral("Slides and thumbnails size")), QStringLiteral("GroupBox1"),
                           QRect(20, 11, 223, 76), leftTop);
    fw::setTextSize(GroupBox1, 14);

    Slider1 = addControl(new fw::Slider, QStringLiteral("Slider1"), QRect(87, 39, 80, 21), leftTop);
    Slider1->setRange(minSlideSize, maxSlideSize);
    Slider1->setValue(380);
    Slider1->setEnabled(false);
    Slider1->ValueChanged = [this] { Slider1_ValueChanged(); };
    Slider1->MouseEnter = [this] { Slider1_MouseEnter(); };
    Slider1->MouseExit = [this] { Slider1_MouseExit(); };

    Slider2 = addControl(new fw::Slider, QStringLiteral("Slider2"), QRect(85, 67, 80, 21), leftTop);
    Slider2->setRange(32, 400);
    Slider2->setValue(200);
    Slider2->ValueChanged = [this] { Slider2_ValueChanged(); };

    const auto smallLabel = [this](const QString& name, const QString& text, QRect bounds) {
        auto* label = addControl(new fw::StaticText(text), name, bounds, Lock::Left | Lock::Top);
        fw::setTextSize(label, 11);
        return label;
    };
    StaticText1 = smallLabel(QStringLiteral("StaticText1"), QStringLiteral("Slides"), QRect(29, 36, 55, 20));
    StaticText2 = smallLabel(QStringLiteral("StaticText2"), QStringLiteral("Thumbs"), QRect(29, 62, 55, 20));
    StaticText5 = smallLabel(QStringLiteral("StaticText5"), QStringLiteral("px."), QRect(208, 39, 15, 20));
    StaticText6 = smallLabel(QStringLiteral("StaticText6"), QStringLiteral("px."), QRect(208, 65, 15, 20));

    imgWidth = addControl(new fw::TextField(QStringLiteral("720")), QStringLiteral("imgWidth"), QRect(165, 35, 40, 22),
                          leftTop);
    imgWidth->setEnabled(false);
    imgWidth->GotFocus = [this] { imgWidth_GotFocus(); };
    imgWidth->TextChange = [this] { imgWidth_TextChange(); };

    thumbWidth = addControl(new fw::TextField(QStringLiteral("150")), QStringLiteral("thumbWidth"),
                            QRect(165, 62, 40, 22), leftTop, [this] { thumbWidth_Open(); });
    thumbWidth->LostFocus = [this] { thumbWidth_LostFocus(); };
    thumbWidth->GotFocus = [this] { thumbWidth_GotFocus(); };

    // One point above the content's top edge.
    BevelButton1 = addControl(new fw::BevelButton(QStringLiteral("?")), QStringLiteral("BevelButton1"),
                              QRect(925, -1, 28, 28), Lock::Top | Lock::Right);
    BevelButton1->setIcon(nullptr);
    BevelButton1->Action = [this] { BevelButton1_Action(); };

    // The placeholder goes in before anything else is set.
    auto* canvas = new fw::Canvas;
    canvas->setBackdrop(Resources::empty());
    Canvas1 = addControl(canvas, QStringLiteral("Canvas1"), QRect(250, 99, 380, 260), leftTop, [this] { Canvas1_Open(); });

    // Three columns of which only the first is seen; each row carries four cells.
    ListBox1 = addControl(new fw::ListBox, QStringLiteral("ListBox1"), QRect(20, 101, 215, 420),
                          Lock::Left | Lock::Top | Lock::Bottom);
    ListBox1->setColumnCount(3);
    ListBox1->setColumnWidths(QStringLiteral("*,0,0"));
    ListBox1->setHasHeading(true);
    ListBox1->setHeading(0, QStringLiteral("File names"));
    ListBox1->setCellCount(4);
    ListBox1->setHorizontalGridLines(true);
    ListBox1->setMultipleSelection(true);
    ListBox1->setDragReorderEnabled(true);
    ListBox1->Change = [this] { ListBox1_Change(); };
    ListBox1->DragReorderRows = [this](int newPosition, int parentRow) {
        return ListBox1_DragReorderRows(newPosition, parentRow);
    };
    ListBox1->DoubleClick = [this] { ListBox1_DoubleClick(); };

    origSize = addControl(new fw::StaticText(QStringLiteral("Original size:")), QStringLiteral("origSize"),
                          QRect(360, 49, 403, 24), Lock::Left | Lock::Top | Lock::Right);
    fw::setItalic(origSize, true);
    fw::setTextSize(origSize, 10);

    delBtn = addControl(new fw::BevelButton(QStringLiteral("Delete")), QStringLiteral("delBtn"),
                        QRect(109, 566, 60, 24), Lock::Left | Lock::Bottom);
    delBtn->setEnabled(false);
    fw::setTextSize(delBtn, 12);
    delBtn->setToolTip(QStringLiteral("Delete (remove from the list) the selected images."));
    delBtn->Action = [this] { delBtn_Action(); };

    picCounter = addControl(new fw::StaticText(QStringLiteral("No files...")), QStringLiteral("picCounter"),
                            QRect(22, 563, 79, 31), Lock::Left | Lock::Bottom);
    fw::setItalic(picCounter, true);
    fw::setTextSize(picCounter, 12);

    rotateBtn = addControl(new fw::BevelButton(QStringLiteral("Rotate")), QStringLiteral("rotateBtn"),
                           QRect(182, 566, 60, 24), Lock::Left | Lock::Bottom);
    rotateBtn->setEnabled(false);
    fw::setTextSize(rotateBtn, 12);
    rotateBtn->setBackgroundColor(QColor(254, 255, 254));
    rotateBtn->setToolTip(QStringLiteral("Rotate the image 90° clockwise"));
    rotateBtn->Action = [this] { rotateBtn_Action(); };

    saveBtn = addControl(new fw::PushButton(QStringLiteral("Update")), QStringLiteral("saveBtn"),
                         QRect(866, 568, 85, 24), Lock::Right | Lock::Bottom);
    saveBtn->setEnabled(false);
    saveBtn->setToolTip(QStringLiteral("Update the image description (caption)"));
    saveBtn->Action = [this] { saveBtn_Action(); };

    StaticText3 = addControl(new fw::StaticText(QStringLiteral("Image description")), QStringLiteral("StaticText3"),
                             QRect(270, 568, 119, 22), Lock::Left | Lock::Bottom);
    fw::setBold(StaticText3, true);

    Separator1 = addControl(new fw::Separator(Qt::Vertical), QStringLiteral("Separator1"), QRect(113, 552, 4, 50),
                            Lock::Left | Lock::Bottom);
    Separator1->lower(); // its place crosses the Delete button's edge: the line passes behind the button

    imageDescription = addControl(new fw::TextField(QStringLiteral("Here the image caption ...")),
                                  QStringLiteral("imageDescription"), QRect(401, 568, 438, 22),
                                  Lock::Left | Lock::Right | Lock::Bottom);
    imageDescription->KeyDown = [this](const QString& key) { return imageDescription_KeyDown(key); };
    imageDescription->TextChange = [this] { imageDescription_TextChange(); };

    galleryTitle = addControl(new fw::TextField(QStringLiteral("Here the Gallery title ...")),
                              QStringLiteral("galleryTitle"), QRect(360, 28, 411, 22), Lock::Left | Lock::Top | Lock::Right);
    galleryTitle->KeyDown = [this](const QString& key) { return galleryTitle_KeyDown(key); };

    // The text fields take text of any length.
    for (fw::TextField* field : {imgWidth, thumbWidth, imageDescription, galleryTitle})
        field->setMaxLength(std::numeric_limits<int>::max());

    QWidget::setTabOrder(makeBtn, Slider1);
    QWidget::setTabOrder(Slider1, Slider2);
    QWidget::setTabOrder(Slider2, imgWidth);
    QWidget::setTabOrder(imgWidth, thumbWidth);
    QWidget::setTabOrder(thumbWidth, ListBox1);
    QWidget::setTabOrder(ListBox1, saveBtn);
    QWidget::setTabOrder(saveBtn, imageDescription);
    QWidget::setTabOrder(imageDescription, galleryTitle);
}

bool Window1Class::IsEventImplemented(const QString& name) const
{
    static const QStringList implemented = {QStringLiteral("Open"), QStringLiteral("DropObject"),
                                            QStringLiteral("MouseDown"), QStringLiteral("CancelClose")};
    return implemented.contains(name);
}

// --- Window events

void Window1Class::Event_Open()
{
    AcceptFileDrop(QStringLiteral("special/any"));

    setTop(boundsValue(App->WTop));
    setLeft(boundsValue(App->WLeft));
    setWidth(boundsValue(App->WWidth));
    setHeight(boundsValue(App->WHeight));
    if (!QGuiApplication::screens().isEmpty())
        bringOntoTheScreen(*this);

    galleryTitle->setText(App->galTitle);
    Slider2->setValue(fw::toInt(App->lastSizeThumb));
    if (App->firstLaunch)
        openWin->Show();
}

bool Window1Class::Event_MouseDown(int, int)
{
    openWin->setVisible(false);
    return false;
}

bool Window1Class::Event_CancelClose(bool)
{
    App->WWidth = Width();
    App->WHeight = Height();
    App->WTop = Top();
    App->WLeft = Left();
    return false;
}

// --- Slide size

void Window1Class::Slider1_ValueChanged()
{
    const int v = Slider1->Value();
    imgWidth->setText(fw::numberText(v));
    Canvas1->resize(v, v);
    coverSlideSize(v);
    // Without a working picture yet (a size set before any picture was shown) the placeholder stands in.
    originalPicture = Module1::bgPix ? Module1::bgPix : Resources::empty();
    newPicture = fitted(originalPicture, Canvas1->width(), Canvas1->height());
    Canvas1->setBackdrop(newPicture);
}

void Window1Class::Slider1_MouseEnter() { xyz = Slider1->Value(); }

void Window1Class::Slider1_MouseExit() { nudgeWidth(*this, Slider1->Value()); }

void Window1Class::imgWidth_GotFocus() { xyz = fw::toInt64(imgWidth->Text()); }

void Window1Class::imgWidth_TextChange()
{
    const QString text = imgWidth->Text();
    const qint64 w = fw::toInt64(text);
    App->lastSizeImage = text;
    // A size outside the slider's range (a number still being typed, or no number) is not forced
    // onto the slider: clamping it would rewrite the field under the user's fingers.
    if (w >= minSlideSize && w <= maxSlideSize)
        Slider1->setValue(static_cast<int>(w));
    nudgeWidth(*this, w);
}

// --- Thumbnail size

void Window1Class::Slider2_ValueChanged()
{
    const QString text = fw::numberText(Slider2->Value());
    App->lastSizeThumb = text;
    thumbWidth->setText(text);
}

void Window1Class::thumbWidth_Open() { thumbWidth->setText(App->lastSizeThumb); }

void Window1Class::thumbWidth_GotFocus() { xyz = fw::toInt64(thumbWidth->Text()); }

void Window1Class::thumbWidth_LostFocus() {}

// --- Help and preview

void Window1Class::BevelButton1_Action() { infoWin->Show(); }

void Window1Class::Canvas1_Open()
{
    originalPicture = Resources::empty();
    Canvas1->setBackdrop(fitted(originalPicture, Canvas1->width(), Canvas1->height()));
}
