/*
 * Tests for the main picture-list window: the controls a fresh window shows, their captions and
 * styles, how they follow the window's edges when it is resized, the tab order, how the slide and
 * thumbnail sliders work with their text fields, the preview and the window width, and how saved
 * bounds come back when the window reopens. The fixture starts the app, closes every window and
 * clears Module1::bgPix, so Window1.get() builds a new window with no working picture. Tests drive
 * it by sending Qt events (enter, leave, focus, mouse press) or by setting values, then read back
 * geometry, texts and App settings. Settings must be written to App before the window is made,
 * because the window reads them when it opens.
 */
#include "picturelist/window1.h"

#include "app/app.h"
#include "app/resourcepictures.h"
#include "framework/text.h"
#include "picturelist/rotation.h"
#include "support/app_fixture.h"
#include "windows/infowin.h"
#include "windows/openwin.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeView>
#include <gtest/gtest.h>
#include <limits>

namespace {

using testing_support::closeAllWindows;
using testing_support::startedApp;

// Every test gets a main window made afresh from the settings, with no working picture.
class Window1Test : public ::testing::Test {
protected:
    // Clearing firstLaunch before the windows are closed and rebuilt gives every test the same
    // start; the welcome-window test sets it back to true and reopens the window itself.
    void SetUp() override
    {
        startedApp();
        App->firstLaunch = false;
        closeAllWindows();
        // No working picture, so the preview starts from the placeholder resource.
        Module1::bgPix = nullptr;
        window = Window1.get();
    }
    // A picture set by one test must not reach the next, since the window reads Module1::bgPix
    // whenever the slide size changes.
    void TearDown() override { Module1::bgPix = nullptr; }

    // The pointer entering and leaving a control, as the platform reports it.
    static void enter(QWidget* control)
    {
        // Local, scene and global positions are all (2, 2), a point just inside the control's
        // corner.
        QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(control, &event);
    }
    static void leave(QWidget* control)
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(control, &event);
    }
    static void focusIn(QWidget* control)
    {
        QFocusEvent event(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(control, &event);
    }
    // The slide controls as they are once a picture is shown.
    void enableSlideSize()
    {
        // Both are disabled on a fresh window, as the first test checks, so tests that drive the
        // slide size enable them first.
        window->Slider1->setEnabled(true);
        window->imgWidth->setEnabled(true);
    }

    // A main window opened afresh with these saved bounds.
    static Window1Class* openedWith(qint64 left, qint64 top, qint64 width, qint64 height)
    {
        // The bounds go into App before closeAllWindows, so the Window1.get() below builds a new
        // window that reads them.
        App->WLeft = left;
        App->WTop = top;
        App->WWidth = width;
        App->WHeight = height;
        closeAllWindows();
        return Window1.get();
    }

    // Set in SetUp; the fixture only points at the window and does not delete it.
    Window1Class* window = nullptr;
};

TEST_F(Window1Test, AFreshWindowShowsAnEmptyListAndDisabledCommands)
{
    EXPECT_EQ(window->windowTitle(), "Pictavo");
    EXPECT_EQ(window->ListBox1->ListCount(), 0);
    EXPECT_EQ(window->ListBox1->heading(0), "File names");
    EXPECT_TRUE(window->ListBox1->hasHeading());
    EXPECT_EQ(window->ListBox1->columnCount(), 3);
    EXPECT_EQ(window->ListBox1->cellCount(), 4);
    // Only the first column takes a share of the width; the other two columns are given zero
    // width.
    EXPECT_EQ(window->ListBox1->columnWidths(), "*,0,0");
    EXPECT_TRUE(window->ListBox1->dragReorderEnabled());
    EXPECT_EQ(window->ListBox1->view()->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(window->picCounter->Text(), "No files...");
    EXPECT_EQ(window->makeBtn->Caption(), "Save the web Gallery...");

    // Every command that needs pictures or a selection starts disabled, while the thumbnail slider
    // and field stay usable.
    for (QWidget* control : std::initializer_list<QWidget*>{window->makeBtn, window->delBtn, window->rotateBtn,
                                                            window->saveBtn, window->Slider1, window->imgWidth})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_TRUE(window->Slider2->isEnabled());
    EXPECT_TRUE(window->thumbWidth->isEnabled());

    // These labels are hidden but still hold their texts; each pair gives the label and the exact
    // text it must have.
    const std::pair<fw::StaticText*, const char*> hidden[] = {
        {window->pagesFolder, "pagesFolder"},       {window->thumbsFolder, "Page's Folder"},
        {window->picturesFolder, "picturesFolder"}, {window->mainFolder, "mainFolder"},
        {window->mainFolderFullPath, "Main Folder full path"},
    };
    for (const auto& [label, text] : hidden) {
        EXPECT_FALSE(label->isVisible()) << text;
        EXPECT_EQ(label->Text(), text);
    }

    // The placeholder, fitted into the preview box as laid out.
    ASSERT_TRUE(Resources::empty());
    EXPECT_EQ(window->originalPicture, Resources::empty());
    EXPECT_EQ(window->newPicture, nullptr);
    ASSERT_TRUE(window->Canvas1->Backdrop());
    // The placeholder is fitted to 380 x 260, the same as the canvas, which matches the slide
    // slider's starting value of 380.
    EXPECT_EQ(window->Canvas1->Backdrop()->image().size(), QSize(380, 260));
    EXPECT_EQ(window->Canvas1->size(), QSize(380, 260));

    // Taken from the settings when the window opened.
    EXPECT_EQ(window->galleryTitle->Text(), App->galTitle);
    EXPECT_EQ(window->thumbWidth->Text(), App->lastSizeThumb);
    EXPECT_EQ(window->Slider1->Value(), 380);
    EXPECT_EQ(window->imgWidth->Text(), "720");
    EXPECT_TRUE(window->acceptedFileTypes().contains("special/any"));
    EXPECT_TRUE(window->acceptDrops());

    // Close is not handled by the window, while CancelClose is.
    for (const char* event : {"Open", "DropObject", "MouseDown", "CancelClose"})
        EXPECT_TRUE(window->IsEventImplemented(event)) << event;
    EXPECT_FALSE(window->IsEventImplemented("Close"));
}

TEST_F(Window1Test, CaptionsKeepTheirSizesAndStyles)
{
    struct Style {
        QWidget* control;
        int pixels; // 13: the window's normal size
        bool bold, italic;
    };
    const Style table[] = {
        {window->StaticText4, 13, true, false}, {window->makeBtn, 14, false, false},
        {window->GroupBox1, 14, false, false},  {window->StaticText1, 11, false, false},
        {window->StaticText6, 11, false, false}, {window->origSize, 10, false, true},
        {window->delBtn, 12, false, false},     {window->picCounter, 12, false, true},
        {window->rotateBtn, 12, false, false},  {window->saveBtn, 13, false, false},
        {window->StaticText3, 13, true, false}, {window->galleryTitle, 13, false, false},
    };
    for (const Style& s : table) {
        const QFont font = s.control->font();
        EXPECT_EQ(font.pixelSize(), s.pixels) << s.control->objectName().toStdString();
        EXPECT_EQ(font.bold(), s.bold) << s.control->objectName().toStdString();
        EXPECT_EQ(font.italic(), s.italic) << s.control->objectName().toStdString();
    }
    // The caption uses a degree sign, so it is built from UTF-8 to compare equal.
    EXPECT_EQ(window->rotateBtn->toolTip(), QString::fromUtf8("Rotate the image 90\u00b0 clockwise"));
    EXPECT_EQ(window->rotateBtn->palette().color(QPalette::Button), QColor(254, 255, 254));
}

// Every control that shows itself as the window is made: its name, text, tooltip, text size in pixels,
// style and enabled state, as one table.
TEST_F(Window1Test, TheControlsMatchTheirTable)
{
    // Text is read through the accessor each control type has; the casts are tried in turn, and
    // any other type yields an empty string, which can only match an empty text in the table.
    const auto textOf = [](QWidget* control) -> QString {
        if (auto* label = qobject_cast<fw::StaticText*>(control))
            return label->Text();
        if (auto* button = qobject_cast<fw::PushButton*>(control))
            return button->Caption();
        if (auto* field = qobject_cast<fw::TextField*>(control))
            return field->Text();
        if (auto* group = qobject_cast<fw::GroupBox*>(control))
            return group->title();
        if (auto* slider = qobject_cast<fw::Slider*>(control))
            return QString::number(slider->Value());
        return {};
    };
    const struct {
        QWidget* control;
        const char* name;
        const char* text;
        const char* toolTip;
        int pixels;
        bool bold, italic, enabled;
    } table[] = {
        {window->StaticText4, "StaticText4", "Gallery web title", "", 13, true, false, true},
        {window->makeBtn, "makeBtn", "Save the web Gallery...",
         "When ready, click to save the resized slides and thumbs along with the related html pages.", 14, false,
         false, false},
        {window->GroupBox1, "GroupBox1", "Slides and thumbnails size", "", 14, false, false, true},
        {window->Slider1, "Slider1", "380", "", 13, false, false, false},
        {window->Slider2, "Slider2", "200", "", 13, false, false, true},
        {window->StaticText1, "StaticText1", "Slides", "", 11, false, false, true},
        {window->StaticText2, "StaticText2", "Thumbs", "", 11, false, false, true},
        {window->StaticText5, "StaticText5", "px.", "", 11, false, false, true},
        {window->StaticText6, "StaticText6", "px.", "", 11, false, false, true},
        {window->imgWidth, "imgWidth", "720", "", 13, false, false, false},
        {window->BevelButton1, "BevelButton1", "?", "", 13, false, false, true},
        {window->origSize, "origSize", "Original size:", "", 10, false, true, true},
        {window->delBtn, "delBtn", "Delete", "Delete (remove from the list) the selected images.", 12, false, false,
         false},
        {window->picCounter, "picCounter", "No files...", "", 12, false, true, true},
        {window->rotateBtn, "rotateBtn", "Rotate", "Rotate the image 90\u00b0 clockwise", 12, false, false, false},
        {window->saveBtn, "saveBtn", "Update", "Update the image description (caption)", 13, false, false, false},
        {window->StaticText3, "StaticText3", "Image description", "", 13, true, false, true},
        {window->imageDescription, "imageDescription", "Here the image caption ...", "", 13, false, false, true},
    };
    // SCOPED_TRACE puts the control's name on every failure in this row.
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.control->objectName(), QString::fromLatin1(c.name));
        EXPECT_EQ(textOf(c.control), QString::fromUtf8(c.text));
        EXPECT_EQ(c.control->toolTip(), QString::fromUtf8(c.toolTip));
        EXPECT_EQ(c.control->font().pixelSize(), c.pixels);
        EXPECT_EQ(c.control->font().bold(), c.bold);
        EXPECT_EQ(c.control->font().italic(), c.italic);
        EXPECT_EQ(c.control->isEnabled(), c.enabled);
        // Each control in the table must be visible on the fresh window.
        EXPECT_TRUE(c.control->isVisible());
    }
}

TEST_F(Window1Test, TheAccessorAnswersTheOneOpenWindow)
{
    // Two calls in a row must return the same window and must not make a new one.
    EXPECT_EQ(Window1.get(), window);
    EXPECT_EQ(Window1.get(), window);
    int mainWindows = 0;
    for (fw::Window* open : fw::Window::openWindows())
        mainWindows += dynamic_cast<Window1Class*>(open) && !open->isClosed() ? 1 : 0;
    EXPECT_EQ(mainWindows, 1);
}

TEST_F(Window1Test, ControlsFollowTheirLockedEdgesAndTheWindowKeepsItsMinimumSize)
{
    struct Placed {
        QWidget* control;
        // The existing comment gives the base size; the four flags say which edges follow the
        // window when it grows or shrinks.
        QRect laidOut; // in a 960 x 600 content area
        bool movesRight, growsWide, movesDown, growsTall;
    };
    const Placed table[] = {
        {window->makeBtn, {779, 44, 164, 26}, true, false, false, false},
        {window->BevelButton1, {925, -1, 28, 28}, true, false, false, false},
        {window->galleryTitle, {360, 28, 411, 22}, false, true, false, false},
        {window->origSize, {360, 49, 403, 24}, false, true, false, false},
        {window->GroupBox1, {20, 11, 223, 76}, false, false, false, false},
        {window->Slider1, {87, 39, 80, 21}, false, false, false, false},
        {window->thumbWidth, {165, 62, 40, 22}, false, false, false, false},
        {window->Canvas1, {250, 99, 380, 260}, false, false, false, false},
        {window->StaticText4, {250, 28, 103, 22}, false, false, false, false},
        {window->ListBox1, {20, 101, 215, 420}, false, false, false, true},
        {window->picCounter, {22, 563, 79, 31}, false, false, true, false},
        {window->delBtn, {109, 566, 60, 24}, false, false, true, false},
        {window->rotateBtn, {182, 566, 60, 24}, false, false, true, false},
        {window->Separator1, {113, 552, 4, 50}, false, false, true, false},
        {window->StaticText3, {270, 568, 119, 22}, false, false, true, false},
        {window->saveBtn, {866, 568, 85, 24}, true, false, true, false},
        {window->imageDescription, {401, 568, 438, 22}, false, true, true, false},
    };
    const auto check = [&](int width, int height) {
        window->setWidth(width);
        window->setHeight(height);
        ASSERT_EQ(window->Width(), width);
        ASSERT_EQ(window->Height(), height);
        // Example at 1200 x 800: dx = 240 and dy = 200, so makeBtn moves to x 1019, ListBox1 grows
        // to 620 tall, and imageDescription moves to y 768 and widens to 678.
        const int dx = width - 960;
        const int dy = height - 600;
        for (const Placed& p : table) {
            QRect expected = p.laidOut;
            // At 700 x 500: dx = -260 and dy = -100, so saveBtn moves to (606, 468) and keeps its
            // 85 x 24 size.
            expected.translate(p.movesRight ? dx : 0, p.movesDown ? dy : 0);
            expected.setWidth(expected.width() + (p.growsWide ? dx : 0));
            expected.setHeight(expected.height() + (p.growsTall ? dy : 0));
            EXPECT_EQ(p.control->geometry(), expected) << p.control->objectName().toStdString() << " at " << width
                                                       << "x" << height;
        }
    };
    check(960, 600);
    check(1200, 800);
    check(700, 500);

    // A request below the minimum is clamped to 560 x 440, not applied.
    window->setWidth(100);
    window->setHeight(100);
    EXPECT_EQ(window->Width(), 560);
    EXPECT_EQ(window->Height(), 440);
}

TEST_F(Window1Test, TabOrderRunsFromTheCommandThroughTheSizesToTheTitle)
{
    // The next control in the focus chain that the Tab key can reach.
    const auto nextByTab = [](const QWidget* from) {
        QWidget* next = from->nextInFocusChain();
        // The loop stops when it wraps back to the starting control, so it ends even if no other
        // control takes Tab focus.
        while (next != from && !(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        return next;
    };
    // The list's focus goes to its inner view, not to the ListBox1 wrapper.
    const QWidget* expected[] = {window->makeBtn,  window->Slider1,         window->Slider2,
                                 window->imgWidth, window->thumbWidth,      window->ListBox1->view(),
                                 window->saveBtn,  window->imageDescription, window->galleryTitle};
    for (size_t i = 0; i + 1 < std::size(expected); ++i)
        EXPECT_EQ(nextByTab(expected[i]), expected[i + 1]) << expected[i]->objectName().toStdString();
    // The help button and the canvas are left out of the Tab chain.
    EXPECT_EQ(window->BevelButton1->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(window->Canvas1->focusPolicy(), Qt::NoFocus);
}

TEST_F(Window1Test, DraggingTheSlideSliderResizesThePreviewAndNudgesTheWindowWider)
{
    // A 200 x 100 picture, twice as wide as tall, so the scaled preview keeps that ratio.
    Module1::bgPix = std::make_shared<fw::Picture>(200, 100);
    enableSlideSize();
    const int width = window->Width();
    const int height = window->Height();

    enter(window->Slider1);
    // Entering the slider records its current value 380 as the reference.
    EXPECT_EQ(window->xyz, 380);
    for (int v = 381; v <= 400; ++v)
        window->Slider1->setValue(v);
    // Each of the 20 single steps above the reference widens the window by one pixel.
    EXPECT_EQ(window->Width(), width + 20);
    leave(window->Slider1);

    // Leaving after the drag adds one more pixel, 21 in all, and the height is untouched.
    EXPECT_EQ(window->Width(), width + 21);
    EXPECT_EQ(window->Height(), height);
    EXPECT_EQ(window->xyz, 380);
    EXPECT_EQ(window->imgWidth->Text(), "400");
    EXPECT_EQ(App->lastSizeImage, "400");
    // The canvas is square at the slide size, and the picture is scaled to width 400, which gives
    // 400 x 200.
    EXPECT_EQ(window->Canvas1->size(), QSize(400, 400));
    EXPECT_EQ(window->originalPicture, Module1::bgPix);
    ASSERT_TRUE(window->newPicture);
    EXPECT_EQ(window->newPicture->image().size(), QSize(400, 200));
    EXPECT_EQ(window->Canvas1->Backdrop(), window->newPicture);
}

TEST_F(Window1Test, EnteringAndLeavingTheSliderWithoutMovingItNarrowsTheWindow)
{
    enableSlideSize();
    const int width = window->Width();
    enter(window->Slider1);
    leave(window->Slider1);
    // With no change in value, entering and leaving still leaves the window one pixel narrower.
    EXPECT_EQ(window->Width(), width - 1);
    EXPECT_EQ(window->Slider1->Value(), 380);
}

TEST_F(Window1Test, ASliderSetFromCodeRunsTheFieldOnceAndNudgesOnce)
{
    // As after the first drop with the default settings: the reference is still 0.
    Module1::bgPix = std::make_shared<fw::Picture>(300, 600);
    const int width = window->Width();
    // Set without entering the slider, this one change runs the field once and widens the window
    // once.
    window->Slider1->setValue(1280);
    EXPECT_EQ(window->Width(), width + 1);
    EXPECT_EQ(window->imgWidth->Text(), "1280");
    EXPECT_EQ(App->lastSizeImage, "1280");
    EXPECT_EQ(window->Canvas1->size(), QSize(1280, 1280));
    // 300 x 600 fitted into 1280 x 1280 is limited by its height: 1280 / 600 scales it to 640 x
    // 1280.
    EXPECT_EQ(window->Canvas1->Backdrop()->image().size(), QSize(640, 1280));
}

TEST_F(Window1Test, TypedSlideSizesReachTheSliderOnlyWithinItsRange)
{
    enableSlideSize();
    window->Slider1->setValue(450);
    ASSERT_EQ(window->imgWidth->Text(), "450");

    struct Typing {
        const char* typed; // appended to the field's text "450", key by key
        bool clearFirst;
        const char* fieldAfter;
        int sliderAfter;
        int widthChange;   // the reference is 450, taken when the field got the focus
    };
    // Each edit that reads above the reference 450 widens the window by one pixel and any other
    // edit narrows it by one: "450." reads as 450 and gives -1; "4500" gives +1 but lies outside
    // the slider's range.
    const Typing cases[] = {
        {".", false, "450.", 450, -1},
        {"0", false, "4500", 450, +1},    // beyond the range: the slider stays, the text is kept
        // "", "1", "12" and "120" lie below the reference, "1200" above it; "120" and "1200" are taken
        // by the slider without rewriting the field.
        {"1200", true, "1200", 1200, -3},
        {"abc", true, "abc", 450, -4}, // no number: reads as 0, the slider stays
    };
    for (const Typing& c : cases) {
        // Both the slider and the field are reset before each case, and the focus then takes 450
        // as the reference again.
        window->Slider1->setValue(450);
        window->imgWidth->setText("450");
        focusIn(window->imgWidth);
        ASSERT_EQ(window->xyz, 450);
        const int width = window->Width();
        if (c.clearFirst)
            window->imgWidth->clear();
        // Keys are inserted one at a time, so every intermediate text fires its own change.
        for (const QChar key : QString::fromLatin1(c.typed))
            window->imgWidth->insert(QString(key));
        EXPECT_EQ(window->imgWidth->Text(), c.fieldAfter) << c.typed;
        EXPECT_EQ(App->lastSizeImage, c.fieldAfter) << c.typed;
        EXPECT_EQ(window->Slider1->Value(), c.sliderAfter) << c.typed;
        // For "abc": clear, "a", "ab" and "abc" all read as 0, four narrowings in all, so -4.
        EXPECT_EQ(window->Width() - width, c.widthChange) << c.typed;
    }
}

TEST_F(Window1Test, WithoutAWorkingPictureThePreviewShowsThePlaceholder)
{
    ASSERT_TRUE(Resources::empty());
    window->Slider1->setValue(760);
    // The canvas stays square at the slide size, even while the placeholder is shown.
    EXPECT_EQ(window->Canvas1->size(), QSize(760, 760));
    EXPECT_EQ(window->originalPicture, Resources::empty());
    ASSERT_TRUE(window->Canvas1->Backdrop());
    EXPECT_EQ(window->Canvas1->Backdrop()->image().size(), QSize(760, 520)); // 380 x 260 doubled
}

TEST_F(Window1Test, TheThumbnailSliderSetsTheFieldAndTheSettingButNotTheWidth)
{
    const int width = window->Width();
    // The thumbnail size goes to the field and to App->lastSizeThumb, but the window width does
    // not change.
    window->Slider2->setValue(150);
    EXPECT_EQ(window->thumbWidth->Text(), "150");
    EXPECT_EQ(App->lastSizeThumb, "150");
    EXPECT_EQ(window->Width(), width);

    // A typed thumbnail size is not read back.
    window->thumbWidth->setText("90");
    EXPECT_EQ(window->Slider2->Value(), 150);
    EXPECT_EQ(App->lastSizeThumb, "150");
}

TEST_F(Window1Test, TheBoundsSavedAtQuitAreThoseOfTheNextOpen)
{
    window->setLeft(30);
    window->setTop(40);
    window->setWidth(700);
    window->setHeight(480);
    // Quitting writes the current bounds into App, as checked below.
    ASSERT_TRUE(App->Quit());
    EXPECT_EQ(App->WLeft, 30);
    EXPECT_EQ(App->WTop, 40);
    EXPECT_EQ(App->WWidth, 700);
    EXPECT_EQ(App->WHeight, 480);
    // Runs the deletions posted when the window closed, so the next Window1.get() builds a new
    // window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Zeroed first, so the bounds checked below can only come from loadPreferences.
    App->WLeft = App->WTop = App->WWidth = App->WHeight = 0;
    App->loadPreferences(); // as the next start reads them
    App->firstLaunch = false;
    Window1Class* next = Window1.get();
    EXPECT_EQ(next->Left(), 30);
    EXPECT_EQ(next->Top(), 40);
    EXPECT_EQ(next->Width(), 700);
    EXPECT_EQ(next->Height(), 480);
}

TEST_F(Window1Test, SavedBoundsOffEveryScreenBringTheWindowBackAtTheDefaultPlace)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Saved {
        qint64 left, top, width, height;
        QSize expected;
    };
    // The first case is far to the right of and above the screen; the second uses the qint64
    // extremes and a height of -5, which is raised to the minimum 440.
    const Saved cases[] = {
        {screen.right() + 5000, -7000, 640, 470, {640, 470}},
        {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(), 600, -5,
         {600, 440}}, // a hand-edited file: the size limits hold
    };
    for (const Saved& c : cases) {
        Window1Class* moved = openedWith(c.left, c.top, c.width, c.height);
        // A window whose saved place is on no screen opens 60 pixels right of and 80 below the
        // top-left corner of the available area.
        EXPECT_EQ(moved->Left(), screen.left() + 60) << c.left;
        EXPECT_EQ(moved->Top(), screen.top() + 80) << c.left;
        EXPECT_EQ(QSize(moved->Width(), moved->Height()), c.expected) << c.left;
    }
}

// A saved size that the screens cannot hold comes back onto the main screen, with the window on it along
// that side; bounds that fit, up to the screen's own size, open exactly as saved.
TEST_F(Window1Test, SavedSizesLargerThanTheScreenAreBroughtOntoIt)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The frame is taller than the content area by the menu bar, so a saved content height of
    // screen height minus menu fills the screen exactly.
    const int menu = window->geometry().height() - window->Height(); // the menu bar above the content
    const qint64 absurd = 99999999999;
    const struct {
        qint64 left, top, width, height;
        QRect expected; // left, top, width and height as the window has them
    } cases[] = {
        {30, 40, 700, 480, {30, 40, 700, 480}},
        {screen.left() + 3, screen.top() + 4, screen.width(), screen.height() - menu,
         {screen.left() + 3, screen.top() + 4, screen.width(), screen.height() - menu}},
        {screen.left() + 30, screen.top() + 40, screen.width() + 1, 480,
         {screen.left(), screen.top() + 40, screen.width(), 480}},
        {screen.left() + 30, screen.top() + 40, absurd, 480, {screen.left(), screen.top() + 40, screen.width(), 480}},
        {screen.left() + 30, screen.top() + 40, 700, absurd, {screen.left() + 30, screen.top(), 700, screen.height() - menu}},
        {-absurd, absurd, absurd, 480, {screen.left(), screen.top() + 80, screen.width(), 480}}, // off every screen too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << ", " << c.top << ", " << c.width << " x " << c.height);
        Window1Class* opened = openedWith(c.left, c.top, c.width, c.height);
        EXPECT_EQ(QRect(opened->Left(), opened->Top(), opened->Width(), opened->Height()), c.expected);
        // The right-hand controls are on the screen.
        const QRect update(opened->saveBtn->mapToGlobal(QPoint(0, 0)), opened->saveBtn->size());
        EXPECT_TRUE(screen.contains(update)) << update.x() << ", " << update.y();
    }
}

TEST_F(Window1Test, APressOnTheWindowHidesTheWelcomeWindow)
{
    // With firstLaunch set, the reopened main window comes up together with the welcome window.
    App->firstLaunch = true;
    closeAllWindows();
    Window1Class* main = Window1.get();
    ASSERT_TRUE(openWin.exists());
    EXPECT_TRUE(openWin->Visible());

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The press goes to the content widget, where the window's MouseDown handling gets it.
    QApplication::sendEvent(main->content(), &press);
    EXPECT_FALSE(openWin->Visible());
}

TEST_F(Window1Test, TheHelpButtonShowsTheOneHelpWindow)
{
    window->BevelButton1->Push();
    ASSERT_TRUE(infoWin.exists());
    InfoWinClass* help = infoWin.existing();
    EXPECT_TRUE(help->Visible());
    // A second press brings back the same help window instead of a new one.
    window->BevelButton1->Push();
    EXPECT_EQ(infoWin.existing(), help);
}

} // namespace
