/*
 * Checks the preferences window against its layout and behaviour, using the PrefsTest fixture's
 * helpers and its prefsWin1 holder. The controls table drives the first test, which compares every
 * control of a window that is made but not opened with its expected kind, page, geometry, content
 * and face. The later tests reuse the same table to check which controls each tab shows. The other
 * tests work on the fixture's opened window: clicks through group boxes, slider clamping, radio
 * exclusivity, Return and Escape, and the rule that edits reach the shared settings record App
 * only through OK.
 */
#include "prefs_fixture.h"

#include "framework/errors.h"
#include "framework/text.h"

#include <QFontInfo>

namespace {

using Layout = PrefsTest;

// pageOf is expected to give this for the tab panel itself and the two buttons; it also keeps
// those rows out of the per-page counts and makes them visible on every tab.
constexpr int none = -1; // not on a page of the tab panel
// Tab indexes as TabPanel1 takes them in setValue and gives them back from pageOf and Value; they
// also index perPage in the first test.
constexpr int p1 = 0, p2 = 1, p3 = 2;

// The face of a control: its size in pixels, then b(old), i(talic) and f(ixed width).
QString faceOf(const QWidget* c)
{
    // QFontInfo reports the face actually matched, so the "f" flag follows the real font, while
    // size, bold and italic come from the requested font. Example: a 16-pixel bold font gives
    // "16b", a 13-pixel fixed-width one "13f". QFont::pixelSize gives -1 for a font sized in
    // points, so the expected faces also require pixel-sized fonts.
    const QFontInfo info(c->font());
    return fw::numberText(c->font().pixelSize()) + (c->font().bold() ? "b" : "") + (c->font().italic() ? "i" : "")
        + (info.fixedPitch() ? "f" : "");
}

// One expected control. number is its place in creation order and only labels failures; bounds are
// in the content widget's coordinates, as geometry() reports them; content is compared with the
// fixture's contentOf, so a slider reads as minimum..maximum=value, as in "12..36=20", and a popup
// starts with its row count, which matches the row lists checked below.
struct Control {
    int number;
    const char* name;
    const char* kind;
    int page;
    QRect bounds;
    const char* content;
    const char* face;
};

// The 69 controls in the order they are made, as a new window has them before its open step.
const Control controls[] = {
    {1, "TabPanel1", "tabs", none, {40, 40, 770, 480}, "Titles and Footer|All pages|Slide show @0", "14"},
    {2, "GroupBox8", "group", p3, {60, 299, 720, 126}, "Slide show and page navigation links", "16b"},
    {3, "editStart", "field", p3, {340, 347, 200, 22}, "Start slide show", "10"},
    {4, "GroupBox3", "group", p3, {64, 96, 720, 147}, "Slide show", "16b"},
    {5, "GroupBox1", "group", p1, {64, 96, 360, 160}, "Index (Title)", "16b"},
    {6, "indexTitleColor", "swatch", p1, {223, 140, 24, 24}, "#FFFFFF", "13"},
    {7, "StaticText2", "label", p1, {87, 140, 130, 20}, "Title text color", "13"},
    {8, "StaticText3", "label", p1, {87, 174, 130, 20}, "Title text size", "13"},
    {9, "StaticIndexTitleSIze", "label", p1, {338, 173, 80, 20}, "20px.", "13"},
    {10, "indexTitleSizeSlider", "slider", p1, {223, 178, 100, 22}, "12..36=20", "13"},
    {11, "staticIndexTitleColor", "label", p1, {262, 140, 130, 20}, "#FFFFFF", "13f"},
    {12, "GroupBox4", "group", p2, {64, 96, 720, 259}, "Index and slide show pages", "16b"},
    {13, "indexThumbsSlider", "slider", p2, {582, 208, 100, 22}, "1..24=3", "13"},
    {14, "indexSpacingSlider", "slider", p2, {582, 177, 100, 22}, "0..50=5", "13"},
    {15, "qualityPopUp", "popup", p2, {583, 137, 181, 20}, "6 rows @0", "12"},
    {16, "StaticText29", "label", p2, {447, 137, 120, 20}, "JPEG quality", "13"},
    {17, "editPrev", "field", p3, {155, 381, 150, 22}, "prev", "11"},
    {18, "editLinkSpace1", "field", p3, {313, 381, 19, 22}, "|", "11"},
    {19, "editLinkSpace2", "field", p3, {547, 381, 19, 22}, "|", "11"},
    {20, "EditNext", "field", p3, {574, 381, 150, 22}, "next", "11"},
    {21, "indexBkgnd", "swatch", p2, {223, 137, 24, 24}, "#000000", "13"},
    {22, "StaticText1", "label", p2, {87, 137, 130, 20}, "Background color", "13"},
    {23, "StaticText5", "label", p2, {446, 171, 120, 20}, "Thumbs spacing", "13"},
    {24, "StaticIndexSpacing", "label", p2, {694, 169, 80, 20}, "5px.", "13"},
    {25, "StaticText6", "label", p2, {446, 204, 120, 20}, "Thumbs per line", "13"},
    {26, "StaticIndexThumbs", "label", p2, {697, 201, 54, 20}, "3", "13"},
    {27, "staticIndexBgColor", "label", p2, {262, 137, 130, 20}, "#000000", "13f"},
    {28, "pageTitleSizeSlider", "slider", p1, {226, 412, 100, 22}, "12..36=20", "13"},
    {29, "StaticText11", "label", p1, {91, 409, 120, 20}, "Title text size", "13"},
    {30, "staticPageTitleSIze", "label", p1, {332, 409, 60, 20}, "20px.", "13"},
    {31, "pageTextSizeSlider", "slider", p2, {223, 235, 100, 22}, "10..24=12", "13"},
    {32, "staticPageTextColor", "label", p2, {259, 207, 130, 20}, "#FFFFFF", "13f"},
    {33, "pageTextColor", "swatch", p2, {223, 203, 24, 24}, "#FFFFFF", "13"},
    {34, "StaticText13", "label", p2, {87, 203, 120, 20}, "Text color", "13"},
    {35, "StaticText14", "label", p2, {87, 233, 120, 20}, "Text size", "13"},
    {36, "staticPageTextSize", "label", p2, {332, 231, 60, 20}, "12px.", "13"},
    {37, "staticLinkColor", "label", p3, {289, 138, 130, 20}, "#FFFFFF", "13f"},
    {38, "staticHoverColor", "label", p3, {289, 172, 130, 20}, "#000000", "13f"},
    {39, "linkColor", "swatch", p3, {244, 138, 24, 24}, "#FFFFFF", "13"},
    {40, "StaticText17", "label", p3, {87, 138, 150, 20}, "Text color", "13"},
    {41, "linkHoverColor", "swatch", p3, {244, 172, 24, 24}, "#000000", "13"},
    {42, "StaticText18", "label", p3, {87, 172, 150, 20}, "Text over color", "13"},
    {43, "staticLinkBkgnd", "label", p3, {291, 208, 130, 20}, "#FFFF00", "13f"},
    {44, "StaticText20", "label", p3, {87, 208, 150, 20}, "Background over color", "13"},
    {45, "staticPageTitleColor", "label", p1, {262, 374, 130, 20}, "#FFFFFF", "13f"},
    {46, "pageTitleColor", "swatch", p1, {226, 374, 24, 24}, "#FFFFFF", "13"},
    {47, "StaticText22", "label", p1, {91, 374, 120, 20}, "Title text color", "13"},
    {48, "linkBkgnd", "swatch", p3, {244, 204, 24, 24}, "#FFFF00", "13"},
    {49, "fontPopUp", "popup", p2, {223, 171, 182, 20}, "2 rows @0", "13"},
    {50, "StaticText23", "label", p2, {86, 171, 129, 20}, "Font family", "13"},
    {51, "StaticText26", "label", p3, {434, 138, 120, 20}, "Slide duration", "13"},
    {52, "tempo", "popup", p3, {545, 137, 66, 20}, "11 rows @3", "13"},
    {53, "StaticText27", "label", p3, {615, 138, 106, 20}, "seconds", "13"},
    {54, "StaticText28", "label", p3, {548, 170, 181, 32},
     "To disable the automatic slide show,\rset the duration to 0 seconds-", "10i"},
    {55, "PopupMenu1", "popup", p2, {223, 285, 182, 20}, "4 rows @-1", "13"},
    {56, "StaticText21", "label", p2, {87, 286, 129, 20}, "Style color presets", "13"},
    {57, "GroupBox5", "group", p1, {64, 306, 360, 160}, "Page (Title)", "16b"},
    {58, "GroupBox6", "group", p1, {448, 96, 360, 160}, "Index and pages (Footer)", "16b"},
    {59, "ilFooter", "field", p1, {546, 134, 242, 22}, "", "11"},
    {60, "StaticText25", "label", p1, {464, 134, 80, 20}, "Page footer", "13"},
    {61, "RadioButton1", "radio", p1, {546, 172, 60, 16}, "Text [x]", "10"},
    {62, "RadioButton2", "radio", p1, {609, 172, 100, 16}, "HTML TAG [ ]", "10"},
    {63, "StaticText34", "label", p1, {463, 168, 80, 20}, "Footer is", "13"},
    {64, "GroupBox7", "group", p2, {64, 385, 334, 124}, "Descriptions (captions)", "16b"},
    {65, "CheckBoxDescription", "check", p2, {95, 425, 266, 20}, "Show caption for thumbnails [ ]", "13"},
    {66, "CheckBoxDescription1", "check", p2, {95, 449, 339, 20}, "Show caption for large images [ ]", "13"},
    {67, "EditMenu", "field", p3, {339, 381, 200, 22}, "Index", "11"},
    {68, "PushButton1", "button", none, {428, 532, 80, 20}, "OK", "13"},
    {69, "PushButton2", "button", none, {341, 532, 80, 20}, "Cancel", "13"},
};

TEST_F(Layout, EveryControlIsMadeAsLaidOut)
{
    PrefsWin1Class window; // made, not opened: the layout's own values
    // Only direct children of the content widget count, so the controls must sit flat under it,
    // whatever frame they appear inside.
    const QList<QWidget*> made = window.content()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // With each of the 69 table names found below, this count fails on any extra or missing
    // widget.
    EXPECT_EQ(made.size(), 69);
    // Counts of table rows per page, indexed by p1 to p3.
    int perPage[3] = {0, 0, 0};
    for (const Control& c : controls) {
        // Each failure message then carries the row's number and name.
        SCOPED_TRACE(testing::Message() << "#" << c.number << " " << c.name);
        auto* control = window.content()->findChild<QWidget*>(QString::fromLatin1(c.name), Qt::FindDirectChildrenOnly);
        // ASSERT ends this test at once, since every check below dereferences the control.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(kindOf(control), QString::fromLatin1(c.kind));
        EXPECT_EQ(window.TabPanel1->pageOf(control), c.page);
        EXPECT_EQ(control->geometry(), c.bounds);
        // For radio and check boxes the content ends with the state, "[x]" or "[ ]", as the table
        // rows show.
        EXPECT_EQ(contentOf(control), QString::fromLatin1(c.content));
        EXPECT_EQ(faceOf(control), QString::fromLatin1(c.face));
        EXPECT_TRUE(control->isEnabled());
        // A row with page none would index perPage at -1, so it is skipped.
        if (c.page != none)
            ++perPage[c.page];
    }
    // 20 + 25 + 21 = 66 page controls, plus the three with page none, make the 69 counted above.
    EXPECT_EQ(perPage[p1], 20);
    EXPECT_EQ(perPage[p2], 25);
    EXPECT_EQ(perPage[p3], 21);

    // The rows of the popup menus.
    const auto rows = [](const fw::PopupMenu* popup) {
        // Reads the rows through ListCount and List, so their order is checked too.
        QStringList texts;
        for (int row = 0; row < popup->ListCount(); ++row)
            texts << popup->List(row);
        return texts;
    };
    EXPECT_EQ(rows(window.fontPopUp), QStringList({"Verdana, sans-serif", "Times, serif"}));
    EXPECT_EQ(rows(window.PopupMenu1),
              QStringList({"White text on black background", "Black text on white background",
                           "Dark gray text on light gray background", "Darkred text on mocassin background"}));
    EXPECT_EQ(rows(window.qualityPopUp),
              QStringList({"Minimum quality (Highest compression), 0", "Low quality (High compression), 256",
                           "Normal quality (Normal compression), 512", "High quality (Low compression), 768",
                           "Maximum quality (Minimum compression), 1023", "Lossless (No cpmpression), 1024"}));
    // Eleven durations, 0 to 10, matching "11 rows" in the tempo row of the table.
    EXPECT_EQ(rows(window.tempo), QStringList({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));

    // The link texts stand centred in their fields; the footer does not.
    for (const fw::TextField* field : {window.editStart, window.editPrev, window.editLinkSpace1, window.EditMenu,
                                       window.editLinkSpace2, window.EditNext})
        EXPECT_TRUE(field->alignment() & Qt::AlignHCenter) << field->objectName();
    // Only the left-alignment bit is tested, so other bits such as vertical alignment do not
    // matter.
    EXPECT_TRUE(window.ilFooter->alignment() & Qt::AlignLeft);
    EXPECT_TRUE(window.StaticText28->wordWrap());
    // The label's text holds a newline where the table's content string for this label has a
    // carriage return.
    EXPECT_EQ(window.StaticText28->text(), QStringLiteral("To disable the automatic slide show,\nset the duration to 0 seconds-"));
    // With OK as the default button, Return presses it; the key test below relies on this.
    EXPECT_TRUE(window.PushButton1->isDefault());
    EXPECT_FALSE(window.PushButton2->isDefault());
}

TEST_F(Layout, TheWindowIsAFixedNonModalWindowWithCloseAndMinimiseButtons)
{
    // get() gives the window after its open step, unlike the made-only window of the first test.
    PrefsWin1Class* window = prefsWin1.get();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("a"));
    EXPECT_EQ(QSize(window->Width(), window->Height()), QSize(850, 580));
    // Equal minimum and maximum sizes keep the user from resizing it.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowFullscreenButtonHint);
    EXPECT_EQ(window->windowModality(), Qt::NonModal);
    // No modal widget is active, so the window does not block the rest of the application.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The window implements an Open event and no Close event.
    EXPECT_TRUE(window->IsEventImplemented(QStringLiteral("Open")));
    EXPECT_FALSE(window->IsEventImplemented(QStringLiteral("Close")));
}

// Only the selected tab's controls show; the window's own controls always do.
TEST_F(Layout, EachTabShowsItsOwnControlsOnly)
{
    PrefsWin1Class* window = prefsWin1.get();
    // The order returns to page 3 after leaving it and shows page 1 after the others, so
    // visibility must follow every switch, not just the first state.
    for (int tab : {p2, p3, p1, p3}) {
        window->TabPanel1->setValue(tab);
        for (const Control& c : controls) {
            // This search is recursive, so a control would be found even if nested.
            QWidget* control = window->content()->findChild<QWidget*>(QString::fromLatin1(c.name));
            // isVisible also needs every ancestor shown, so a control counts only if the open
            // window really shows it.
            EXPECT_EQ(control->isVisible(), c.page == none || c.page == tab) << c.name << " on tab " << tab;
        }
    }
    // 3 is one past the last page; setValue throws and, as the next check shows, leaves the panel
    // on p3, the last page the loop set.
    EXPECT_THROW(window->TabPanel1->setValue(3), fw::OutOfBoundsError);
    EXPECT_EQ(window->TabPanel1->Value(), p3);
}

// A new window opens on the first tab; the open window keeps its tab when it is asked for again.
TEST_F(Layout, ANewWindowOpensOnTheFirstTab)
{
    PrefsWin1Class* window = prefsWin1.get();
    // A freshly opened window starts on the first page.
    EXPECT_EQ(window->TabPanel1->Value(), p1);
    window->TabPanel1->setValue(p3);
    // Asking for the preferences again while the window is open returns the same object, still on
    // the page it was left on.
    App->_FilePreferences_Action();
    EXPECT_EQ(prefsWin1.get(), window);
    EXPECT_EQ(window->TabPanel1->Value(), p3);
    // Closing discards the window; the next access through prefsWin1 gives a window that starts on
    // page 1 again.
    window->Close();
    EXPECT_EQ(prefsWin1->TabPanel1->Value(), p1);
}

// Group boxes made after the controls inside their frames lie behind them: clicks reach the controls.
TEST_F(Layout, ClicksReachTheControlsInsideTheGroupBoxes)
{
    PrefsWin1Class* window = prefsWin1.get();
    // The fake colour dialog will answer with this colour; the swatch click must open exactly one
    // dialog, and the label beside it shows the answer as hex, (1, 2, 3) giving "#010203".
    dialogs().colorAnswers.push_back(QColor(1, 2, 3));
    clickCentre(window, window->pageTitleColor); // under "Page (Title)", which is made later
    EXPECT_EQ(dialogs().colorDialogs, 1);
    EXPECT_EQ(window->staticPageTitleColor->Text(), QStringLiteral("#010203"));

    // A click in the track, right of the knob, moves the slider by a page step of 20, up to its end.
    window->pageTitleSizeSlider->setValue(12);
    // At x = 95 of a 100-pixel slider, right of a knob at the minimum 12, one page step gives 12 +
    // 20 = 32.
    clickAt(window, window->pageTitleSizeSlider, {95, 11});
    EXPECT_EQ(window->pageTitleSizeSlider->Value(), 32);
    // The next page step would reach 52 and is clamped to the maximum 36.
    clickAt(window, window->pageTitleSizeSlider, {98, 11});
    EXPECT_EQ(window->pageTitleSizeSlider->Value(), 36);

    // The check box is on page 2, so that page must be shown for the click to reach it.
    window->TabPanel1->setValue(p2);
    clickCentre(window, window->CheckBoxDescription); // under "Descriptions (captions)"
    EXPECT_TRUE(window->CheckBoxDescription->Value());
    window->TabPanel1->setValue(p3);
    clickCentre(window, window->editStart); // a child of "Slide show and page navigation links"
    // The click gives the field the focus rather than being taken by the group box.
    EXPECT_EQ(window->focusWidget(), window->editStart);
}

// Arrow keys move a slider by 1 and page keys by 20; no slider leaves its range.
TEST_F(Layout, SlidersStayInTheirRanges)
{
    PrefsWin1Class* window = prefsWin1.get();
    // Each slider with the range its table row gives in content, for example "12..36=20".
    const struct {
        fw::Slider* slider;
        int minimum, maximum;
    } sliders[] = {{window->indexTitleSizeSlider, 12, 36}, {window->pageTitleSizeSlider, 12, 36},
                   {window->pageTextSizeSlider, 10, 24}, {window->indexSpacingSlider, 0, 50},
                   {window->indexThumbsSlider, 1, 24}};
    for (const auto& s : sliders) {
        SCOPED_TRACE(s.slider->objectName().toStdString());
        // The slider's page is shown first, so the slider can take the focus and receive keys.
        window->TabPanel1->setValue(window->TabPanel1->pageOf(s.slider));
        s.slider->setFocus();
        // From the minimum, two page steps: for indexTitleSizeSlider 12 gives 32 then 36
        // (clamped); for indexSpacingSlider 0 gives 20 then 40.
        s.slider->setValue(s.minimum);
        typeKey(window, Qt::Key_PageUp);
        EXPECT_EQ(s.slider->Value(), std::min(s.minimum + 20, s.maximum));
        typeKey(window, Qt::Key_PageUp);
        EXPECT_EQ(s.slider->Value(), std::min(s.minimum + 40, s.maximum));
        // One below the maximum, a page step stops at the maximum rather than going 19 past it.
        s.slider->setValue(s.maximum - 1);
        typeKey(window, Qt::Key_PageUp);
        EXPECT_EQ(s.slider->Value(), s.maximum);
        // Left lowers the value by 1, so the sliders are not inverted.
        typeKey(window, Qt::Key_Left);
        EXPECT_EQ(s.slider->Value(), s.maximum - 1);
        // setValue clamps as well: an out-of-range value lands on the nearest end.
        s.slider->setValue(s.maximum + 100);
        EXPECT_EQ(s.slider->Value(), s.maximum);
        s.slider->setValue(s.minimum + 3);
        // A page down from 3 above the minimum stops at the minimum instead of going 17 below it.
        typeKey(window, Qt::Key_PageDown);
        EXPECT_EQ(s.slider->Value(), s.minimum);
        s.slider->setValue(s.minimum - 100);
        EXPECT_EQ(s.slider->Value(), s.minimum);
    }
}

TEST_F(Layout, ExactlyOneRadioButtonIsSelected)
{
    PrefsWin1Class* window = prefsWin1.get();
    // ASSERT, because every later check assumes RadioButton1 starts selected.
    ASSERT_TRUE(window->RadioButton1->Value());
    clickCentre(window, window->RadioButton2);
    EXPECT_TRUE(window->RadioButton2->Value());
    EXPECT_FALSE(window->RadioButton1->Value());
    // Clicking the selected radio again leaves it selected, so no click clears both.
    clickCentre(window, window->RadioButton2);
    EXPECT_TRUE(window->RadioButton2->Value());
    clickCentre(window, window->RadioButton1);
    EXPECT_TRUE(window->RadioButton1->Value());
    EXPECT_FALSE(window->RadioButton2->Value());
}

// Return presses OK and Escape presses Cancel whichever page is shown and whichever control has the
// focus.
TEST_F(Layout, ReturnPressesOkAndEscapePressesCancel)
{
    using Focus = QWidget* (*)(PrefsWin1Class*);
    const struct {
        int tab;
        Focus focus;
    } places[] = {
        {p1, [](PrefsWin1Class* w) -> QWidget* { return w->ilFooter; }},
        {p1, [](PrefsWin1Class* w) -> QWidget* { return w->indexTitleSizeSlider; }},
        {p2, [](PrefsWin1Class* w) -> QWidget* { return w->qualityPopUp; }},
        {p2, [](PrefsWin1Class* w) -> QWidget* { return w->CheckBoxDescription; }},
        {p3, [](PrefsWin1Class* w) -> QWidget* { return w->EditMenu; }},
        {p3, [](PrefsWin1Class* w) -> QWidget* { return w->TabPanel1->tabBar(); }},
    };
    // 6 places times 3 keys make 18 runs, each on a fresh window.
    for (const auto& place : places) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            // The previous key press closed the window, so get() here gives a new one.
            PrefsWin1Class* window = prefsWin1.get();
            SCOPED_TRACE(testing::Message() << "tab " << place.tab << ", key " << key << ", focus "
                                            << place.focus(window)->objectName().toStdString());
            // Different stored and typed footers show which button ran: OK stores the typed text,
            // Cancel keeps "stored".
            App->footerText = QStringLiteral("stored");
            window->ilFooter->setText(QStringLiteral("typed"));
            window->TabPanel1->setValue(place.tab);
            place.focus(window)->setFocus();
            // ASSERT, so a key is never typed into a control other than the one meant.
            ASSERT_EQ(window->focusWidget(), place.focus(window));
            typeKey(window, key);
            // Both OK and Cancel close the window.
            EXPECT_FALSE(prefsWin1.exists());
            EXPECT_EQ(App->footerText, key == Qt::Key_Escape ? QStringLiteral("stored") : QStringLiteral("typed"));
        }
    }
}

// Typing, ticking, choosing rows and switching tabs change nothing outside the window before OK.
TEST_F(Layout, EditsStayInTheWindowUntilOk)
{
    // A copy of the shared settings to compare against after all the edits.
    const SettingsRecord before = *App;
    PrefsWin1Class* window = prefsWin1.get();
    window->ilFooter->setFocus();
    typeText(window, QStringLiteral("; more"));
    // The field starts with the stored footer, and typing after setFocus adds to its end.
    EXPECT_EQ(window->ilFooter->Text(), App->footerText + QStringLiteral("; more"));
    window->TabPanel1->setValue(p2);
    clickCentre(window, window->CheckBoxDescription);
    // Row 5 is the last quality row and row 1 the second font.
    window->qualityPopUp->setListIndex(5);
    window->fontPopUp->setListIndex(1);
    window->TabPanel1->setValue(p3);
    window->tempo->setListIndex(0);
    window->TabPanel1->setValue(p1);
    clickCentre(window, window->RadioButton2);
    EXPECT_TRUE(*App == before);
    // Cancel must discard the edits as well.
    window->PushButton2->Push();
    EXPECT_TRUE(*App == before);
}

} // namespace

// The labels are black whatever the desktop's theme says: a dark theme's light text colour does not
// reach them, when the window opens under it or when it changes while the window is open.
TEST_F(Layout, LabelsStayBlackUnderADarkTheme)
{
    // Kept so the application's palette can be restored at the end for later tests.
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
    dark.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
    // Set before the window is made, to cover the opening case.
    QApplication::setPalette(dark);
    PrefsWin1Class* window = prefsWin1.get();
    // A second, different light text colour, to cover a change while the window is open.
    dark.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xff));
    QApplication::setPalette(dark); // the theme changes while the window is open
    const QList<fw::StaticText*> labels = window->content()->findChildren<fw::StaticText*>();
    // findChildren is recursive here; more than 20 labels makes sure the loop checks a real set
    // and not an empty list.
    EXPECT_GT(labels.size(), 20);
    for (const fw::StaticText* label : labels)
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black)) << label->objectName().toStdString();
    // Reached even when checks fail, as EXPECT does not end the test.
    QApplication::setPalette(before);
}
