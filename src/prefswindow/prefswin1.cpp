/*
 * Builds the preferences window in code and moves the application's settings between its controls
 * and App. Construction sizes the window, then creates every control through small helpers that
 * place it, put it on a tab page and hook its handler; the tab panel and frames are then sent
 * behind the rest. Opening the window pastes App's values into the controls, and swatch clicks and
 * slider moves keep each one's text label in step. OK copies those labels, fields and popups back
 * into App before closing, while Cancel only closes. OK reads the labels, not the sliders, so the
 * labels carry the stored values.
 */
#include "prefswindow/prefswin1.h"

#include "app/app.h"
#include "framework/buttonkeys.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "framework/windowparts.h"
#include "picturelist/window1.h"
#include "prefswindow/prefsvalues.h"

namespace {

constexpr int windowWidth = 850;
constexpr int windowHeight = 580;
// The page value that place() takes as "on no tab page": the tab panel itself and the OK and
// Cancel buttons use it.
constexpr int noPage = -1;

// The font popup's first row; pasteVariables selects it only when the stored fonts equal this text
// exactly.
const QString VerdanaFonts = QStringLiteral("Verdana, sans-serif");
const QString TimesFonts = QStringLiteral("Times, serif");

// A fixed-width face for the colour texts.
QFont fixedFace(const QFont& base)
{
    // Works on a copy, so the label's font changes only through the setFont call in colourLabel;
    // the monospace hint applies when none of the listed families is found.
    QFont face = base;
    face.setFamilies({QStringLiteral("Monaco"), QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    face.setStyleHint(QFont::Monospace);
    face.setFixedPitch(true);
    face.setPixelSize(fw::standardTextSize);
    return face;
}

// The number of pictures in the main window's list.
int pictureCount() { return Window1->ListBox1->ListCount(); }

} // namespace

PrefsWin1Class::PrefsWin1Class()
{
    Layout();
    CreateControls();
}

void PrefsWin1Class::Layout()
{
    setWindowTitle(QStringLiteral("a"));
    fw::setTitleBarButtons(*this, true);
    fw::setFixedContentSize(*this, windowWidth, windowHeight);
}

void PrefsWin1Class::CreateControls()
{
    // _CreateControls0 must run first: it creates TabPanel1, which place() uses for every control
    // given a page.
    _CreateControls0();
    _CreateControls1();
    _CreateControls2();
    // The frames lie behind every control, over the tab panel only.
    for (fw::GroupBox* box : {GroupBox8, GroupBox3, GroupBox1, GroupBox4, GroupBox5, GroupBox6, GroupBox7})
        box->lower();
    // Lowered after the frames, so the tab panel ends up beneath them as well as beneath every
    // other control.
    TabPanel1->lower();
}

template <class C>
C* PrefsWin1Class::place(C* control, const char* name, QRect bounds, int page)
{
    // Every control is first added to the window itself with its name and bounds; a page only adds
    // it to that tab page afterwards, so noPage leaves it directly on the window.
    addControl(control, QString::fromLatin1(name), bounds);
    if (page != noPage)
        TabPanel1->addToPage(control, page);
    // Returns the control it was given, typed as its own class, so callers can assign it and keep
    // setting it up.
    return control;
}

fw::StaticText* PrefsWin1Class::label(const char* name, QRect bounds, int page, const QString& text)
{
    fw::StaticText* shown = place(new fw::StaticText(text), name, bounds, page);
    fw::setTextColor(shown, Qt::black); // black on any desktop theme, as in the other windows
    return shown;
}

fw::StaticText* PrefsWin1Class::colourLabel(const char* name, QRect bounds, int page, const QString& text)
{
    fw::StaticText* shown = label(name, bounds, page, text);
    // The fixed face keeps every "#RRGGBB" text the same width whatever its digits.
    shown->setFont(fixedFace(shown->font()));
    return shown;
}

fw::Rectangle* PrefsWin1Class::swatch(const char* name, QRect bounds, int page, QColor fill,
                                      bool (PrefsWin1Class::*handler)(int, int))
{
    auto* rectangle = place(new fw::Rectangle, name, bounds, page);
    rectangle->setFillColor(fill);
    rectangle->setBorderColor(Qt::black);
    rectangle->setBorderWidth(1);
    // The swatch's mouse-down passes its coordinates to the given member handler and returns what
    // that handler returns; every swatch handler here returns the result of pickColour.
    rectangle->MouseDown = [this, handler](int x, int y) { return (this->*handler)(x, y); };
    return rectangle;
}

fw::Slider* PrefsWin1Class::slider(const char* name, QRect bounds, int page, int minimum, int maximum, int value,
                                   void (PrefsWin1Class::*handler)())
{
    auto* control = place(new fw::Slider, name, bounds, page);
    control->setRange(minimum, maximum);
    // The value is set before ValueChanged is assigned, so building a slider runs no handler; that
    // is why each size label is created with its starting text, such as "20px." for a slider
    // starting at 20.
    control->setValue(value);
    control->ValueChanged = [this, handler] { (this->*handler)(); };
    return control;
}

fw::PopupMenu* PrefsWin1Class::popup(const char* name, QRect bounds, int page, const QStringList& rows, int selected)
{
    auto* menu = place(new fw::PopupMenu, name, bounds, page);
    menu->AddRows(rows);
    // The row is selected before the caller assigns any Change handler, so construction runs none;
    // PopupMenu1 starts at -1, which PopupMenu1_Change would pass to its default case.
    menu->setListIndex(selected);
    return menu;
}

fw::TextField* PrefsWin1Class::field(const char* name, QRect bounds, int page, const QString& text, int pixels,
                                     bool centred)
{
    auto* textField = place(new fw::TextField(text), name, bounds, page);
    // The size is in pixels: 10 for the slide show's start link, 11 for the other link fields and
    // the footer.
    fw::setTextSize(textField, pixels);
    if (centred)
        textField->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return textField;
}

fw::GroupBox* PrefsWin1Class::groupBox(const char* name, QRect bounds, int page, const QString& caption)
{
    auto* box = place(new fw::GroupBox(caption), name, bounds, page);
    fw::setTextSize(box, 16);
    fw::setBold(box, true);
    return box;
}

void PrefsWin1Class::_CreateControls0()
{
    // The three titles are the tab pages; the page values SlideShow, TitlesAndFooter and AllPages
    // passed below pick the page each control joins.
    TabPanel1 = place(new fw::TabPanel({QStringLiteral("Titles and Footer"), QStringLiteral("All pages"),
                                        QStringLiteral("Slide show")}),
                      "TabPanel1", {40, 40, 770, 480}, noPage);
    fw::setTextSize(TabPanel1, 14);
    GroupBox8 = groupBox("GroupBox8", {60, 299, 720, 126}, SlideShow, QStringLiteral("Slide show and page navigation links"));
    editStart = field("editStart", {340, 347, 200, 22}, SlideShow, QStringLiteral("Start slide show"), 10, true);
    GroupBox3 = groupBox("GroupBox3", {64, 96, 720, 147}, SlideShow, QStringLiteral("Slide show"));
    GroupBox1 = groupBox("GroupBox1", {64, 96, 360, 160}, TitlesAndFooter, QStringLiteral("Index (Title)"));
    indexTitleColor = swatch("indexTitleColor", {223, 140, 24, 24}, TitlesAndFooter, QColor(0xFF, 0xFF, 0xFF),
                             &PrefsWin1Class::indexTitleColor_MouseDown);
    StaticText2 = label("StaticText2", {87, 140, 130, 20}, TitlesAndFooter, QStringLiteral("Title text color"));
    StaticText3 = label("StaticText3", {87, 174, 130, 20}, TitlesAndFooter, QStringLiteral("Title text size"));
    StaticIndexTitleSIze = label("StaticIndexTitleSIze", {338, 173, 80, 20}, TitlesAndFooter, QStringLiteral("20px."));
    indexTitleSizeSlider = slider("indexTitleSizeSlider", {223, 178, 100, 22}, TitlesAndFooter, 12, 36, 20,
                                  &PrefsWin1Class::indexTitleSizeSlider_ValueChanged);
    staticIndexTitleColor = colourLabel("staticIndexTitleColor", {262, 140, 130, 20}, TitlesAndFooter,
                                        QStringLiteral("#FFFFFF"));
    GroupBox4 = groupBox("GroupBox4", {64, 96, 720, 259}, AllPages, QStringLiteral("Index and slide show pages"));
    // Thumbs per line run from 1 to 24, starting at 3; the handler also caps the value at the
    // number of pictures in the main list.
    indexThumbsSlider = slider("indexThumbsSlider", {582, 208, 100, 22}, AllPages, 1, 24, 3,
                               &PrefsWin1Class::indexThumbsSlider_ValueChanged);
    indexSpacingSlider = slider("indexSpacingSlider", {582, 177, 100, 22}, AllPages, 0, 50, 5,
                                &PrefsWin1Class::indexSpacingSlider_ValueChanged);
    // Built without popup() because each row carries its quality level as well as its text.
    qualityPopUp = place(new fw::PopupMenu, "qualityPopUp", {583, 137, 181, 20}, AllPages);
    const QStringList qualities = {QStringLiteral("Minimum quality (Highest compression)"),
                                   QStringLiteral("Low quality (High compression)"),
                                   QStringLiteral("Normal quality (Normal compression)"),
                                   QStringLiteral("High quality (Low compression)"),
                                   QStringLiteral("Maximum quality (Minimum compression)"),
                                   QStringLiteral("Lossless (No cpmpression)")};
    // Row n takes its level from prefs::QualityLevels[n], so qualities and QualityLevels must keep
    // the same number of entries in the same order. Row 3, for example, reads "High quality (Low
    // compression), 768"; qualityText later takes " 768" from that text, and qualityRow maps 768
    // back to row 3.
    for (int row = 0; row < qualities.size(); ++row)
        qualityPopUp->AddRow(qualities[row] + QStringLiteral(", ") + fw::numberText(prefs::QualityLevels[row]),
                             prefs::QualityLevels[row]);
    qualityPopUp->setListIndex(0);
    fw::setTextSize(qualityPopUp, 12);
    StaticText29 = label("StaticText29", {447, 137, 120, 20}, AllPages, QStringLiteral("JPEG quality"));
    editPrev = field("editPrev", {155, 381, 150, 22}, SlideShow, QStringLiteral("prev"), 11, true);
    editLinkSpace1 = field("editLinkSpace1", {313, 381, 19, 22}, SlideShow, QStringLiteral("|"), 11, true);
    editLinkSpace2 = field("editLinkSpace2", {547, 381, 19, 22}, SlideShow, QStringLiteral("|"), 11, true);
    EditNext = field("EditNext", {574, 381, 150, 22}, SlideShow, QStringLiteral("next"), 11, true);
    indexBkgnd = swatch("indexBkgnd", {223, 137, 24, 24}, AllPages, QColor(0x00, 0x00, 0x00),
                        &PrefsWin1Class::indexBkgnd_MouseDown);
    StaticText1 = label("StaticText1", {87, 137, 130, 20}, AllPages, QStringLiteral("Background color"));
    StaticText5 = label("StaticText5", {446, 171, 120, 20}, AllPages, QStringLiteral("Thumbs spacing"));
    StaticIndexSpacing = label("StaticIndexSpacing", {694, 169, 80, 20}, AllPages, QStringLiteral("5px."));
    StaticText6 = label("StaticText6", {446, 204, 120, 20}, AllPages, QStringLiteral("Thumbs per line"));
    StaticIndexThumbs = label("StaticIndexThumbs", {697, 201, 54, 20}, AllPages, QStringLiteral("3"));
    staticIndexBgColor = colourLabel("staticIndexBgColor", {262, 137, 130, 20}, AllPages, QStringLiteral("#000000"));
    pageTitleSizeSlider = slider("pageTitleSizeSlider", {226, 412, 100, 22}, TitlesAndFooter, 12, 36, 20,
                                 &PrefsWin1Class::pageTitleSizeSlider_ValueChanged);
    StaticText11 = label("StaticText11", {91, 409, 120, 20}, TitlesAndFooter, QStringLiteral("Title text size"));
    staticPageTitleSIze = label("staticPageTitleSIze", {332, 409, 60, 20}, TitlesAndFooter, QStringLiteral("20px."));
}

void PrefsWin1Class::_CreateControls1()
{
    // Text size runs from 10 to 24, starting at 12, matching the "12px." label created below.
    pageTextSizeSlider = slider("pageTextSizeSlider", {223, 235, 100, 22}, AllPages, 10, 24, 12,
                                &PrefsWin1Class::pageTextSizeSlider_ValueChanged);
    staticPageTextColor = colourLabel("staticPageTextColor", {259, 207, 130, 20}, AllPages, QStringLiteral("#FFFFFF"));
    pageTextColor = swatch("pageTextColor", {223, 203, 24, 24}, AllPages, QColor(0xFF, 0xFF, 0xFF),
                           &PrefsWin1Class::pageTextColor_MouseDown);
    StaticText13 = label("StaticText13", {87, 203, 120, 20}, AllPages, QStringLiteral("Text color"));
    StaticText14 = label("StaticText14", {87, 233, 120, 20}, AllPages, QStringLiteral("Text size"));
    staticPageTextSize = label("staticPageTextSize", {332, 231, 60, 20}, AllPages, QStringLiteral("12px."));
    staticLinkColor = colourLabel("staticLinkColor", {289, 138, 130, 20}, SlideShow, QStringLiteral("#FFFFFF"));
    staticHoverColor = colourLabel("staticHoverColor", {289, 172, 130, 20}, SlideShow, QStringLiteral("#000000"));
    linkColor = swatch("linkColor", {244, 138, 24, 24}, SlideShow, QColor(0xFF, 0xFF, 0xFF),
                       &PrefsWin1Class::linkColor_MouseDown);
    StaticText17 = label("StaticText17", {87, 138, 150, 20}, SlideShow, QStringLiteral("Text color"));
    linkHoverColor = swatch("linkHoverColor", {244, 172, 24, 24}, SlideShow, QColor(0x00, 0x00, 0x00),
                            &PrefsWin1Class::linkHoverColor_MouseDown);
    StaticText18 = label("StaticText18", {87, 172, 150, 20}, SlideShow, QStringLiteral("Text over color"));
    staticLinkBkgnd = colourLabel("staticLinkBkgnd", {291, 208, 130, 20}, SlideShow, QStringLiteral("#FFFF00"));
    StaticText20 = label("StaticText20", {87, 208, 150, 20}, SlideShow, QStringLiteral("Background over color"));
    staticPageTitleColor = colourLabel("staticPageTitleColor", {262, 374, 130, 20}, TitlesAndFooter,
                                       QStringLiteral("#FFFFFF"));
    pageTitleColor = swatch("pageTitleColor", {226, 374, 24, 24}, TitlesAndFooter, QColor(0xFF, 0xFF, 0xFF),
                            &PrefsWin1Class::pageTitleColor_MouseDown);
    StaticText22 = label("StaticText22", {91, 374, 120, 20}, TitlesAndFooter, QStringLiteral("Title text color"));
    linkBkgnd = swatch("linkBkgnd", {244, 204, 24, 24}, SlideShow, QColor(0xFF, 0xFF, 0x00),
                       &PrefsWin1Class::linkBkgnd_MouseDown);
    // The rows are the two font lists themselves, so copyToVariables stores the chosen row's text
    // as the page fonts.
    fontPopUp = popup("fontPopUp", {223, 171, 182, 20}, AllPages, {VerdanaFonts, TimesFonts}, 0);
    StaticText23 = label("StaticText23", {86, 171, 129, 20}, AllPages, QStringLiteral("Font family"));
    StaticText26 = label("StaticText26", {434, 138, 120, 20}, SlideShow, QStringLiteral("Slide duration"));
    // Rows "0" to "10", so a row's index equals its number of seconds; copyToVariables stores the
    // index as the duration, and row 3 (3 seconds) is selected at first.
    QStringList seconds;
    for (int n = 0; n <= 10; ++n)
        seconds << fw::numberText(n);
    tempo = popup("tempo", {545, 137, 66, 20}, SlideShow, seconds, 3);
    tempo->Change = [this] { tempo_Change(); };
    StaticText27 = label("StaticText27", {615, 138, 106, 20}, SlideShow, QStringLiteral("seconds"));
    StaticText28 = label("StaticText28", {548, 170, 181, 32}, SlideShow,
                         QStringLiteral("To disable the automatic slide show,\rset the duration to 0 seconds-"));
    fw::setTextSize(StaticText28, 10);
    fw::setItalic(StaticText28, true);
    StaticText28->setWordWrap(true);
    // The preset rows are in the order PopupMenu1_Change switches on; the starting index -1 lies
    // outside them.
    PopupMenu1 = popup("PopupMenu1", {223, 285, 182, 20}, AllPages,
                       {QStringLiteral("White text on black background"), QStringLiteral("Black text on white background"),
                        QStringLiteral("Dark gray text on light gray background"),
                        QStringLiteral("Darkred text on mocassin background")},
                       -1);
    PopupMenu1->Change = [this] { PopupMenu1_Change(); };
    StaticText21 = label("StaticText21", {87, 286, 129, 20}, AllPages, QStringLiteral("Style color presets"));
    GroupBox5 = groupBox("GroupBox5", {64, 306, 360, 160}, TitlesAndFooter, QStringLiteral("Page (Title)"));
    GroupBox6 = groupBox("GroupBox6", {448, 96, 360, 160}, TitlesAndFooter, QStringLiteral("Index and pages (Footer)"));
    // The footer field starts empty and, unlike the link fields, is not centred.
    ilFooter = field("ilFooter", {546, 134, 242, 22}, TitlesAndFooter, QString(), 11, false);
    StaticText25 = label("StaticText25", {464, 134, 80, 20}, TitlesAndFooter, QStringLiteral("Page footer"));
}

void PrefsWin1Class::_CreateControls2()
{
    // "Text" starts selected; copyToVariables stores isTAG as "no" while it is selected and "yes"
    // otherwise.
    RadioButton1 = place(new fw::RadioButton(QStringLiteral("Text")), "RadioButton1", {546, 172, 60, 16}, TitlesAndFooter);
    fw::setTextSize(RadioButton1, 10);
    RadioButton1->setValue(true);
    RadioButton2 = place(new fw::RadioButton(QStringLiteral("HTML TAG")), "RadioButton2", {609, 172, 100, 16},
                         TitlesAndFooter);
    fw::setTextSize(RadioButton2, 10);
    StaticText34 = label("StaticText34", {463, 168, 80, 20}, TitlesAndFooter, QStringLiteral("Footer is"));
    GroupBox7 = groupBox("GroupBox7", {64, 385, 334, 124}, AllPages, QStringLiteral("Descriptions (captions)"));
    CheckBoxDescription = place(new fw::CheckBox(QStringLiteral("Show caption for thumbnails")), "CheckBoxDescription",
                                {95, 425, 266, 20}, AllPages);
    CheckBoxDescription1 = place(new fw::CheckBox(QStringLiteral("Show caption for large images")),
                                 "CheckBoxDescription1", {95, 449, 339, 20}, AllPages);
    EditMenu = field("EditMenu", {339, 381, 200, 22}, SlideShow, QStringLiteral("Index"), 11, true);
    PushButton1 = place(new fw::PushButton(QStringLiteral("OK")), "PushButton1", {428, 532, 80, 20}, noPage);
    PushButton1->Action = [this] { PushButton1_Action(); };
    // OK and Cancel sit on the window below the tab panel's bounds, outside every page.
    fw::makeDefaultButton(PushButton1);
    PushButton2 = place(new fw::PushButton(QStringLiteral("Cancel")), "PushButton2", {341, 532, 80, 20}, noPage);
    PushButton2->Action = [this] { PushButton2_Action(); };
    fw::makeCancelButton(PushButton2);
}

// Only the window's Open event is reported as implemented; Event_Open pastes App's values into the
// controls.
bool PrefsWin1Class::IsEventImplemented(const QString& name) const { return name == QStringLiteral("Open"); }

// --- Swatches ---

bool PrefsWin1Class::pickColour(fw::Rectangle* swatch, fw::StaticText* label)
{
    // The dialog starts from the swatch's current fill; a cancelled dialog gives nothing and
    // leaves both swatch and label as they were.
    const std::optional<QColor> chosen = fw::dialogs().selectColor(swatch->FillColor(), QStringLiteral("Select a Color"));
    if (!chosen)
        return false;
    // Rebuilt from red, green and blue alone, so any alpha from the dialog is dropped and the
    // swatch matches its six-digit label text.
    const QColor opaque(chosen->red(), chosen->green(), chosen->blue());
    swatch->setFillColor(opaque);
    label->setText(prefs::colourText(opaque));
    // False whether or not a colour was chosen; the swatch's MouseDown passes this back.
    return false;
}

bool PrefsWin1Class::indexTitleColor_MouseDown(int, int) { return pickColour(indexTitleColor, staticIndexTitleColor); }
bool PrefsWin1Class::indexBkgnd_MouseDown(int, int) { return pickColour(indexBkgnd, staticIndexBgColor); }
bool PrefsWin1Class::pageTextColor_MouseDown(int, int) { return pickColour(pageTextColor, staticPageTextColor); }
bool PrefsWin1Class::linkColor_MouseDown(int, int) { return pickColour(linkColor, staticLinkColor); }
bool PrefsWin1Class::linkHoverColor_MouseDown(int, int) { return pickColour(linkHoverColor, staticHoverColor); }
bool PrefsWin1Class::pageTitleColor_MouseDown(int, int) { return pickColour(pageTitleColor, staticPageTitleColor); }
bool PrefsWin1Class::linkBkgnd_MouseDown(int, int) { return pickColour(linkBkgnd, staticLinkBkgnd); }

// --- Sliders ---

void PrefsWin1Class::indexTitleSizeSlider_ValueChanged()
{
    // A slider value of 24, for example, gives "24px.", which copyToVariables reads back as "24".
    StaticIndexTitleSIze->setText(prefs::sizeLabelText(indexTitleSizeSlider->Value()));
}

void PrefsWin1Class::pageTitleSizeSlider_ValueChanged()
{
    staticPageTitleSIze->setText(prefs::sizeLabelText(pageTitleSizeSlider->Value()));
}

void PrefsWin1Class::pageTextSizeSlider_ValueChanged()
{
    staticPageTextSize->setText(prefs::sizeLabelText(pageTextSizeSlider->Value()));
}

void PrefsWin1Class::indexSpacingSlider_ValueChanged()
{
    StaticIndexSpacing->setText(prefs::sizeLabelText(indexSpacingSlider->Value()));
}

// The slider never goes beyond the number of pictures in the list (an empty list caps nothing). Capping
// it runs this handler once more, which then finds nothing to cap.
void PrefsWin1Class::indexThumbsSlider_ValueChanged()
{
    StaticIndexThumbs->setText(fw::numberText(indexThumbsSlider->Value()));
    const int pictures = pictureCount();
    // With 5 pictures and the slider moved to 8, the label first reads "8"; setValue(5) runs this
    // handler again, which writes "5" and stops because 5 is not below 5, and the next line writes
    // "5" once more. With no pictures the check is skipped and 8 stays.
    if (pictures > 0 && pictures < indexThumbsSlider->Value()) {
        indexThumbsSlider->setValue(pictureCount());
        StaticIndexThumbs->setText(fw::numberText(indexThumbsSlider->Value()));
    }
}

// --- Popups ---

void PrefsWin1Class::tempo_Change() {}

void PrefsWin1Class::PopupMenu1_Change()
{
    // Cases follow PopupMenu1's rows in the order they were added; the starting -1, or any other
    // index, applies no preset but still repastes.
    switch (PopupMenu1->ListIndex()) {
    case 0: App->defaultStyle(); break;
    case 1: App->BlackOnWhite(); break;
    case 2: App->GreyonGrey(); break;
    case 3: App->DarkresOnMocassin(); break;
    default: break;
    }
    // Repastes every control from App, so a preset shows in the window at once; any edits that OK
    // has not yet copied are replaced by App's values too.
    pasteVariables();
}

// --- OK, Cancel and the settings exchange ---

void PrefsWin1Class::PushButton1_Action()
{
    // Only OK writes to App; Cancel closes without copying, and the next Open repastes the
    // controls from App.
    copyToVariables();
    prefsWin1->Close();
}

void PrefsWin1Class::PushButton2_Action() { prefsWin1->Close(); }

void PrefsWin1Class::Event_Open() { pasteVariables(); }

void PrefsWin1Class::copyToVariables()
{
    // Each colour is stored twice, as the swatch's fill and as the label's "#RRGGBB" text;
    // pickColour keeps the two in step.
    App->index_bgColorRGB = indexBkgnd->FillColor();
    App->index_bgColor = staticIndexBgColor->Text();
    App->index_titleColorRGB = indexTitleColor->FillColor();
    App->index_titleColor = staticIndexTitleColor->Text();
    // Sizes come from the labels, not the sliders, so a stored size the slider cannot show goes
    // back unchanged: "40px." gives "40".
    App->index_titleSize = prefs::labelNumberText(StaticIndexTitleSIze->Text());
    App->cellSpacing = prefs::labelNumberText(StaticIndexSpacing->Text());
    App->thumbsPerLine = prefs::labelNumberText(StaticIndexThumbs->Text());
    App->page_titleColorRGB = pageTitleColor->FillColor();
    App->page_titleColor = staticPageTitleColor->Text();
    App->page_titleSize = prefs::labelNumberText(staticPageTitleSIze->Text());
    App->page_textColorRGB = pageTextColor->FillColor();
    App->page_textColor = staticPageTextColor->Text();
    App->page_textSize = prefs::labelNumberText(staticPageTextSize->Text());
    App->link_colorRGB = linkColor->FillColor();
    App->link_color = staticLinkColor->Text();
    App->link_bkgndRGB = linkBkgnd->FillColor();
    App->link_bkgnd = staticLinkBkgnd->Text();
    App->link_hoverColorRGB = linkHoverColor->FillColor();
    App->link_hoverColor = staticHoverColor->Text();
    App->footerText = ilFooter->Text();
    // The row index is the number of seconds, since row n reads n.
    App->slideTempo = fw::numberText(tempo->ListIndex());
    // The text after the first comma, with its leading blank: row 3 gives " 768".
    App->jpgQuality = prefs::qualityText(qualityPopUp->Text());
    // The chosen row's text, which is one of the two font lists.
    App->pageFonts = fontPopUp->Text();
    App->linkStart = editStart->Text();
    App->linkPrev = editPrev->Text();
    App->linkMenu = EditMenu->Text();
    App->linkNext = EditNext->Text();
    App->linkSpace1 = editLinkSpace1->Text();
    App->linkSpace2 = editLinkSpace2->Text();
    // Check boxes are stored as "yes" or "no"; pasteVariables ticks them only on "yes".
    App->descrText = CheckBoxDescription->Value() ? QStringLiteral("yes") : QStringLiteral("no");
    App->descrText1 = CheckBoxDescription1->Value() ? QStringLiteral("yes") : QStringLiteral("no");
    // The value is inverted: the "Text" button stores "no", so isTAG is "yes" only when "HTML TAG"
    // is selected.
    App->isTAG = RadioButton1->Value() ? QStringLiteral("no") : QStringLiteral("yes");
}

// Setting a slider runs its handler at once, so the three index-side labels are written after their
// sliders: they show the stored texts, which OK writes back even where the slider cannot show them.
void PrefsWin1Class::pasteVariables()
{
    // fw::toInt turns each stored text into a slider value; the handlers these calls run write
    // labels that the stored texts replace a few lines below.
    indexTitleSizeSlider->setValue(fw::toInt(App->index_titleSize));
    indexSpacingSlider->setValue(fw::toInt(App->cellSpacing));
    indexThumbsSlider->setValue(fw::toInt(App->thumbsPerLine));
    indexBkgnd->setFillColor(App->index_bgColorRGB);
    indexTitleColor->setFillColor(App->index_titleColorRGB);
    StaticIndexTitleSIze->setText(App->index_titleSize + QStringLiteral("px."));
    StaticIndexSpacing->setText(App->cellSpacing + QStringLiteral("px."));
    StaticIndexThumbs->setText(App->thumbsPerLine);
    // A thumbsPerLine of "10" with 4 pictures in the list, for example, shows "4", so what OK
    // stores never exceeds a non-empty list's count.
    const int pictures = pictureCount();
    if (pictures > 0 && fw::toNumber(StaticIndexThumbs->Text()) > pictures)
        StaticIndexThumbs->setText(fw::numberText(pictures));
    // A slider already at the stored count ran no handler: bring it down to the pictures too.
    if (pictures > 0 && indexThumbsSlider->Value() > pictures)
        indexThumbsSlider->setValue(pictures);
    // Colour texts and fills are each pasted from their own stored value; neither is derived from
    // the other.
    staticIndexBgColor->setText(App->index_bgColor);
    staticIndexTitleColor->setText(App->index_titleColor);
    staticPageTitleColor->setText(App->page_titleColor);
    pageTitleColor->setFillColor(App->page_titleColorRGB);
    // Unlike the index-side sizes, these two labels are left to their sliders' handlers, so they
    // show the slider's value rather than the stored text.
    pageTitleSizeSlider->setValue(fw::toInt(App->page_titleSize));
    staticPageTextColor->setText(App->page_textColor);
    pageTextColor->setFillColor(App->page_textColorRGB);
    pageTextSizeSlider->setValue(fw::toInt(App->page_textSize));
    staticLinkBkgnd->setText(App->link_bkgnd);
    linkBkgnd->setFillColor(App->link_bkgndRGB);
    staticLinkColor->setText(App->link_color);
    linkColor->setFillColor(App->link_colorRGB);
    staticHoverColor->setText(App->link_hoverColor);
    linkHoverColor->setFillColor(App->link_hoverColorRGB);
    ilFooter->setText(App->footerText);
    tempo->setListIndex(App->slideTempoRow()); // a stored duration outside 0..10 shows the nearer end
    // A stored quality equal to none of the levels, such as "500", leaves the popup on the row it
    // already shows.
    if (const std::optional<int> row = prefs::qualityRow(App->jpgQuality))
        qualityPopUp->setListIndex(*row);
    // Any stored fonts other than the Verdana list select the Times row.
    fontPopUp->setListIndex(App->pageFonts == VerdanaFonts ? 0 : 1);
    editStart->setText(App->linkStart);
    editPrev->setText(App->linkPrev);
    EditMenu->setText(App->linkMenu);
    EditNext->setText(App->linkNext);
    editLinkSpace1->setText(App->linkSpace1);
    editLinkSpace2->setText(App->linkSpace2);
    CheckBoxDescription->setValue(App->descrText == QStringLiteral("yes"));
    CheckBoxDescription1->setValue(App->descrText1 == QStringLiteral("yes"));
    // Any stored value other than "no" selects "HTML TAG".
    if (App->isTAG == QStringLiteral("no"))
        RadioButton1->setValue(true);
    else
        RadioButton2->setValue(true);
}
