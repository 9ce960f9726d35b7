/*
 * Tests what the preferences window's handlers do between opening and closing. A click on a colour
 * swatch opens the scripted colour picker and writes the answer into that swatch and its label.
 * Sliders refresh their labels, and the thumbnails-per-line slider is held at the picture count.
 * The style preset popup writes into the settings record at once and refills the window, while the
 * tempo popup touches nothing else. Most tests compare shownContents snapshots and then press OK
 * (PushButton1) or Cancel (PushButton2) to see what reaches the record.
 */
#include "prefs_fixture.h"

namespace {

using Handlers = PrefsTest;

// Links a window swatch and its label to the record's colour twin and colour text through member
// pointers, so one loop body can check every pair.
struct SwatchPair {
    fw::Rectangle* PrefsWin1Class::*swatch;
    fw::StaticText* PrefsWin1Class::*label;
    QColor SettingsRecord::*twin;
    QString SettingsRecord::*text;
};

const SwatchPair swatches[] = {
    {&PrefsWin1Class::indexTitleColor, &PrefsWin1Class::staticIndexTitleColor, &SettingsRecord::index_titleColorRGB,
     &SettingsRecord::index_titleColor},
    {&PrefsWin1Class::pageTitleColor, &PrefsWin1Class::staticPageTitleColor, &SettingsRecord::page_titleColorRGB,
     &SettingsRecord::page_titleColor},
    {&PrefsWin1Class::indexBkgnd, &PrefsWin1Class::staticIndexBgColor, &SettingsRecord::index_bgColorRGB,
     &SettingsRecord::index_bgColor},
    {&PrefsWin1Class::pageTextColor, &PrefsWin1Class::staticPageTextColor, &SettingsRecord::page_textColorRGB,
     &SettingsRecord::page_textColor},
    {&PrefsWin1Class::linkColor, &PrefsWin1Class::staticLinkColor, &SettingsRecord::link_colorRGB,
     &SettingsRecord::link_color},
    {&PrefsWin1Class::linkHoverColor, &PrefsWin1Class::staticHoverColor, &SettingsRecord::link_hoverColorRGB,
     &SettingsRecord::link_hoverColor},
    {&PrefsWin1Class::linkBkgnd, &PrefsWin1Class::staticLinkBkgnd, &SettingsRecord::link_bkgndRGB,
     &SettingsRecord::link_bkgnd},
};

// Each swatch opens the picker from its own fill colour and writes the chosen colour into itself and
// its own label only; OK then stores both.
TEST_F(Handlers, EachSwatchPicksIntoItsOwnPair)
{
    // Each pass opens a fresh window and closes it with OK at the end, so one pair's pick cannot
    // reach the next pair.
    for (const SwatchPair& pair : swatches) {
        PrefsWin1Class* w = prefsWin1.get();
        fw::Rectangle* swatch = w->*pair.swatch;
        SCOPED_TRACE(swatch->objectName().toStdString());
        // A twin that disagrees with its text: the picker starts from the twin.
        swatch->setFillColor(QColor(1, 1, 1));
        // Brings the swatch's tab to the front so the click lands on the swatch.
        w->TabPanel1->setValue(w->TabPanel1->pageOf(swatch));
        const QStringList before = shownContents(w);
        // Old requests are cleared, so index 0 below is this click's own request.
        dialogs().colorRequests.clear();
        // The answer carries alpha 90, yet the swatch is expected to hold the opaque (5,10,200)
        // and the label to read "#050AC8".
        dialogs().colorAnswers.push_back(QColor(5, 10, 200, 90)); // the picker offers no opacity
        clickCentre(w, swatch);
        // Exactly one picker request; its first member is the starting colour and its second is
        // the dialog title.
        ASSERT_EQ(dialogs().colorRequests.size(), 1u);
        EXPECT_EQ(dialogs().colorRequests[0].first, QColor(1, 1, 1));
        EXPECT_EQ(dialogs().colorRequests[0].second, QStringLiteral("Select a Color"));
        EXPECT_EQ(swatch->FillColor(), QColor(5, 10, 200));
        EXPECT_EQ((w->*pair.label)->Text(), QStringLiteral("#050AC8"));
        // Nothing else changed.
        QStringList after = shownContents(w);
        // Both snapshots come from the same window, so index i names the same control in each;
        // exactly two lines should differ, the swatch and its label.
        int changed = 0;
        for (qsizetype i = 0; i < after.size(); ++i)
            changed += after[i] != before[i];
        EXPECT_EQ(changed, 2);
        // OK stores the twin as the chosen colour and the text as the label's upper-case form.
        w->PushButton1->Push();
        EXPECT_EQ((*App).*pair.twin, QColor(5, 10, 200));
        EXPECT_EQ((*App).*pair.text, QStringLiteral("#050AC8"));
    }
}

TEST_F(Handlers, ACancelledPickerChangesNothing)
{
    const SettingsRecord before = *App;
    PrefsWin1Class* w = prefsWin1.get();
    const QStringList shown = shownContents(w);
    // std::nullopt is a dismissed picker; colorDialogs still counts one opening, but nothing shown
    // or stored changes.
    dialogs().colorAnswers.push_back(std::nullopt);
    clickCentre(w, w->indexTitleColor);
    EXPECT_EQ(dialogs().colorDialogs, 1);
    EXPECT_EQ(shownContents(w), shown);
    EXPECT_TRUE(*App == before);
}

// Confirming the picker unchanged rewrites the label in upper case; picking and then Cancel stores
// nothing.
TEST_F(Handlers, ConfirmingUnchangedRewritesTheColourText)
{
    // The text is stored in lower case and the twin agrees with it, so only the letter case can
    // change when the same colour is confirmed.
    App->index_bgColor = QStringLiteral("#ffe4b5");
    App->index_bgColorRGB = QColor(255, 228, 181);
    PrefsWin1Class* w = prefsWin1.get();
    dialogs().colorAnswers.push_back(QColor(255, 228, 181));
    w->TabPanel1->setValue(PrefsWin1Class::AllPages);
    clickCentre(w, w->indexBkgnd);
    EXPECT_EQ(w->staticIndexBgColor->Text(), QStringLiteral("#FFE4B5"));
    dialogs().colorAnswers.push_back(QColor(0, 0, 0));
    clickCentre(w, w->indexBkgnd);
    EXPECT_EQ(w->staticIndexBgColor->Text(), QStringLiteral("#000000"));
    // Cancel drops both picks, and the lower-case text survives in the record.
    w->PushButton2->Push();
    EXPECT_EQ(App->index_bgColor, QStringLiteral("#ffe4b5"));
    EXPECT_EQ(App->index_bgColorRGB, QColor(255, 228, 181));
}

TEST_F(Handlers, SizeLabelsFollowTheirSliders)
{
    PrefsWin1Class* w = prefsWin1.get();
    const struct {
        fw::Slider* slider;
        fw::StaticText* label;
        int value;
        const char* text;
    } cases[] = {
        {w->indexTitleSizeSlider, w->StaticIndexTitleSIze, 12, "12px."},
        {w->indexTitleSizeSlider, w->StaticIndexTitleSIze, 36, "36px."},
        {w->pageTitleSizeSlider, w->staticPageTitleSIze, 25, "25px."},
        {w->pageTextSizeSlider, w->staticPageTextSize, 24, "24px."},
        {w->indexSpacingSlider, w->StaticIndexSpacing, 50, "50px."},
        {w->indexSpacingSlider, w->StaticIndexSpacing, 0, "0px."},
    };
    for (const auto& c : cases) {
        // Each change rewrites the label as the value followed by "px.", at both ends of each
        // range.
        c.slider->setValue(c.value);
        EXPECT_EQ(c.label->Text(), QString::fromLatin1(c.text)) << c.slider->objectName();
    }
}

// While the thumbnails-per-line slider moves, it stays within the number of pictures.
TEST_F(Handlers, ThumbsPerLineSliderStaysWithinThePictures)
{
    const struct {
        int pictures;
        int movedTo;
        int value;
    } cases[] = {{0, 24, 24}, {0, 1, 1}, {1, 2, 1}, {1, 24, 1}, {5, 8, 5}, {5, 5, 5}, {5, 2, 2}, {30, 24, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pictures << " pictures, moved to " << c.movedTo);
        setPictures(c.pictures);
        PrefsWin1Class* w = prefsWin1.get();
        // The slider first moves to a value other than the target (3 when the target is 2,
        // otherwise 2), so the last setValue is always a real change.
        w->indexThumbsSlider->setValue(c.movedTo == 2 ? 3 : 2);
        w->indexThumbsSlider->setValue(c.movedTo);
        // With 0 pictures there is no cap (24 stays 24); with 1 picture, 24 becomes 1; with 5, 8
        // becomes 5.
        EXPECT_EQ(w->indexThumbsSlider->Value(), c.value);
        EXPECT_EQ(w->StaticIndexThumbs->Text(), fw::numberText(c.value));
        w->PushButton1->Push();
        EXPECT_EQ(App->thumbsPerLine, fw::numberText(c.value));
    }
    // A drag by keys, as the user moves it: with 5 pictures it stops at 5.
    setPictures(5);
    PrefsWin1Class* w = prefsWin1.get();
    w->TabPanel1->setValue(PrefsWin1Class::AllPages);
    w->indexThumbsSlider->setFocus();
    // A page step starting from the stored 4 would go past 5, but the handler stops it at the
    // picture count.
    typeKey(w, Qt::Key_PageUp);
    EXPECT_EQ(w->indexThumbsSlider->Value(), 5);
    EXPECT_EQ(w->StaticIndexThumbs->Text(), QStringLiteral("5"));
}

// A style preset goes into the settings record at once and the window shows it; Cancel keeps it.
TEST_F(Handlers, StylePresetsApplyAtOnceAndRefillTheWindow)
{
    const struct {
        int row;
        const char *background, *text, *hover, *linkBackground, *pageTextSize;
        const char* fonts; // what the font row shows afterwards
    } presets[] = {
        {0, "#000000", "#FFFFFF", "#000000", "#FFFFFF", "12", "Verdana, sans-serif"},
        {1, "#FFFFFF", "#000000", "#FFFFFF", "#000000", "12", "Times, serif"},
        {2, "#CCCCCC", "#666666", "#FFFFFF", "#666666", "14", "Times, serif"},
        {3, "#FFE4B5", "#8B0000", "#FFE4B5", "#8B0000", "12", "Times, serif"},
    };
    for (const auto& p : presets) {
        SCOPED_TRACE(testing::Message() << "row " << p.row);
        App->defaultStyle();
        App->defaultPrefs();
        // Non-default values make the preset's effect visible: row 0 turns the font back to
        // Verdana, the title size 30 becomes 20, and with 3 pictures the stored 4 thumbnails show
        // as 3.
        App->pageFonts = QStringLiteral("Times, serif");
        App->index_titleSize = QStringLiteral("30");
        setPictures(3); // the stored 4 thumbnails per line show as 3
        PrefsWin1Class* w = prefsWin1.get();
        // These edits are never stored; the refill is expected to replace each one with the
        // record's value.
        w->ilFooter->setText(QStringLiteral("typed, not stored"));
        w->CheckBoxDescription->setValue(true);
        w->qualityPopUp->setListIndex(5);
        w->TabPanel1->setValue(PrefsWin1Class::AllPages);
        // Choosing the row applies the preset at once, with no OK needed.
        w->PopupMenu1->setListIndex(p.row);

        const QString background = QString::fromLatin1(p.background), text = QString::fromLatin1(p.text),
                      hover = QString::fromLatin1(p.hover), linkBackground = QString::fromLatin1(p.linkBackground);
        // In the settings record, each colour as text and twin.
        EXPECT_EQ(App->index_bgColor, background);
        // QColor parses "#RRGGBB" text, so each twin is checked against the same text the preset
        // stored.
        EXPECT_EQ(App->index_bgColorRGB, QColor(background));
        for (QString SettingsRecord::*colour : {&SettingsRecord::index_titleColor, &SettingsRecord::page_titleColor,
                                               &SettingsRecord::page_textColor, &SettingsRecord::link_color})
            EXPECT_EQ((*App).*colour, text);
        EXPECT_EQ(App->page_textColorRGB, QColor(text));
        EXPECT_EQ(App->link_hoverColor, hover);
        EXPECT_EQ(App->link_bkgnd, linkBackground);
        // Every preset sets the index title size to 20, whatever was stored before.
        EXPECT_EQ(App->index_titleSize, QStringLiteral("20"));
        EXPECT_EQ(App->page_textSize, QString::fromLatin1(p.pageTextSize));
        EXPECT_EQ(App->pageFonts, QString::fromLatin1(p.fonts));
        // In the window, at once.
        const struct {
            fw::Rectangle* swatch;
            fw::StaticText* label;
            QString colour;
        } shown[] = {
            {w->indexBkgnd, w->staticIndexBgColor, background}, {w->indexTitleColor, w->staticIndexTitleColor, text},
            {w->pageTitleColor, w->staticPageTitleColor, text}, {w->pageTextColor, w->staticPageTextColor, text},
            {w->linkColor, w->staticLinkColor, text},           {w->linkHoverColor, w->staticHoverColor, hover},
            {w->linkBkgnd, w->staticLinkBkgnd, linkBackground},
        };
        for (const auto& s : shown) {
            EXPECT_EQ(s.swatch->FillColor(), QColor(s.colour)) << s.swatch->objectName();
            EXPECT_EQ(s.label->Text(), s.colour) << s.label->objectName();
        }
        EXPECT_EQ(w->StaticIndexTitleSIze->Text(), QStringLiteral("20px."));
        EXPECT_EQ(w->staticPageTitleSIze->Text(), QStringLiteral("20px."));
        EXPECT_EQ(w->staticPageTextSize->Text(), QString::fromLatin1(p.pageTextSize) + QStringLiteral("px."));
        EXPECT_EQ(w->fontPopUp->Text(), QString::fromLatin1(p.fonts));
        // Every unsaved edit gives way to the stored value; the preset popup keeps its row.
        EXPECT_EQ(w->ilFooter->Text(), App->footerText);
        EXPECT_FALSE(w->CheckBoxDescription->Value());
        // Quality goes back to row 2, the stored " 512", instead of the row 5 chosen above.
        EXPECT_EQ(w->qualityPopUp->ListIndex(), 2);
        EXPECT_EQ(w->StaticIndexThumbs->Text(), QStringLiteral("3"));
        EXPECT_EQ(w->PopupMenu1->ListIndex(), p.row);

        // The preset is already in the record, so Cancel has nothing to undo and the record stays
        // as the preset left it.
        const SettingsRecord withPreset = *App;
        w->PushButton2->Push();
        EXPECT_TRUE(*App == withPreset);
    }
}

// Choosing a slide duration changes nothing else in the window.
TEST_F(Handlers, TheTempoPopupChangesNothingElse)
{
    PrefsWin1Class* w = prefsWin1.get();
    const auto allButTempo = [w] {
        QStringList shown = shownContents(w);
        // Drops only the tempo line; the "tempo:" prefix comes from the object name that
        // shownContents writes first.
        shown.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("tempo:")); });
        return shown;
    };
    const QStringList before = allButTempo();
    w->tempo->setListIndex(0);
    EXPECT_EQ(allButTempo(), before);
    // Row 0 shows "0", and OK stores that same text as the slide tempo.
    EXPECT_EQ(w->tempo->Text(), QStringLiteral("0"));
    w->PushButton1->Push();
    EXPECT_EQ(App->slideTempo, QStringLiteral("0"));
}

} // namespace
