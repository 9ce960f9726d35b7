#include "prefs_fixture.h"

#include "app/menubar1.h"
#include "framework/menu.h"
#include "prefswindow/prefsvalues.h"
#include "settings/preferencesfile.h"

namespace {

using Exchange = PrefsTest;

// Presses OK as the user does.
void pressOk(PrefsWin1Class* window)
{
    window->PushButton1->Push();
    ASSERT_FALSE(prefsWin1.exists());
}

// With the settings of a first launch and no pictures, the window shows the stored values, and OK at
// once writes them all back; only the quality gains the blank of its row's text.
TEST_F(Exchange, OpensShowingTheStoredSettings)
{
    PrefsWin1Class* w = prefsWin1.get();
    const struct {
        QWidget* control;
        const char* shown;
    } cases[] = {
        {w->indexBkgnd, "#000000"}, {w->staticIndexBgColor, "#000000"},
        {w->indexTitleColor, "#FFFFFF"}, {w->staticIndexTitleColor, "#FFFFFF"},
        {w->pageTitleColor, "#FFFFFF"}, {w->staticPageTitleColor, "#FFFFFF"},
        {w->pageTextColor, "#FFFFFF"}, {w->staticPageTextColor, "#FFFFFF"},
        {w->linkColor, "#FFFFFF"}, {w->staticLinkColor, "#FFFFFF"},
        {w->linkHoverColor, "#000000"}, {w->staticHoverColor, "#000000"},
        {w->linkBkgnd, "#FFFFFF"}, {w->staticLinkBkgnd, "#FFFFFF"},
        {w->indexTitleSizeSlider, "12..36=20"}, {w->StaticIndexTitleSIze, "20px."},
        {w->indexSpacingSlider, "0..50=0"}, {w->StaticIndexSpacing, "0px."},
        {w->indexThumbsSlider, "1..24=4"}, {w->StaticIndexThumbs, "4"},
        {w->pageTitleSizeSlider, "12..36=20"}, {w->staticPageTitleSIze, "20px."},
        {w->pageTextSizeSlider, "10..24=12"}, {w->staticPageTextSize, "12px."},
        {w->tempo, "11 rows @5"}, {w->qualityPopUp, "6 rows @2"}, {w->fontPopUp, "2 rows @0"},
        {w->PopupMenu1, "4 rows @-1"},
        {w->editStart, "Start slide show"}, {w->editPrev, "Prev"}, {w->EditMenu, "Index"}, {w->EditNext, "Next"},
        {w->editLinkSpace1, "|"}, {w->editLinkSpace2, "|"}, {w->ilFooter, "Copyright 2026 "},
        {w->CheckBoxDescription, "Show caption for thumbnails [ ]"},
        {w->CheckBoxDescription1, "Show caption for large images [x]"},
        {w->RadioButton1, "Text [x]"}, {w->RadioButton2, "HTML TAG [ ]"},
    };
    for (const auto& c : cases) {
        QString expected = QString::fromLatin1(c.shown);
        if (c.control == w->ilFooter)
            expected = App->footerText;
        EXPECT_EQ(contentOf(c.control), expected) << c.control->objectName();
    }
    EXPECT_EQ(w->qualityPopUp->Text(), QStringLiteral("Normal quality (Normal compression), 512"));
    EXPECT_EQ(w->fontPopUp->Text(), QStringLiteral("Verdana, sans-serif"));

    SettingsRecord expected = *App;
    expected.jpgQuality = QStringLiteral(" 512");
    pressOk(w);
    EXPECT_TRUE(*App == expected);
}

// One control of each kind changed, then OK: the settings record holds exactly the new values, and so
// does the preferences file written at quit.
TEST_F(Exchange, OkWritesEveryKindOfControlAndTheFileKeepsIt)
{
    SettingsRecord expected = *App;
    PrefsWin1Class* w = prefsWin1.get();

    // Swatch: the picker's colour and its colour text.
    w->TabPanel1->setValue(PrefsWin1Class::AllPages);
    dialogs().colorAnswers.push_back(QColor(10, 11, 12));
    clickCentre(w, w->indexBkgnd);
    expected.index_bgColorRGB = QColor(10, 11, 12);
    expected.index_bgColor = QStringLiteral("#0A0B0C");
    // Slider: one arrow step.
    w->pageTextSizeSlider->setFocus();
    typeKey(w, Qt::Key_Right);
    expected.page_textSize = QStringLiteral("13");
    // Popups.
    w->qualityPopUp->setListIndex(3);
    expected.jpgQuality = QStringLiteral(" 768");
    w->fontPopUp->setListIndex(1);
    expected.pageFonts = QStringLiteral("Times, serif");
    // Check box.
    clickCentre(w, w->CheckBoxDescription);
    expected.descrText = QStringLiteral("yes");
    // Text field: typed, with the settings file's own separator and markup in it.
    w->TabPanel1->setValue(PrefsWin1Class::TitlesAndFooter);
    w->ilFooter->setFocus();
    w->ilFooter->selectAll();
    typeText(w, QStringLiteral("(c) 2026; <b>all</b> rights"));
    expected.footerText = QStringLiteral("(c) 2026; <b>all</b> rights");
    // Radio button.
    clickCentre(w, w->RadioButton2);
    expected.isTAG = QStringLiteral("yes");
    w->TabPanel1->setValue(PrefsWin1Class::SlideShow);
    w->tempo->setListIndex(0);
    expected.slideTempo = QStringLiteral("0");

    pressOk(w);
    EXPECT_TRUE(*App == expected);

    ASSERT_EQ(Window1->ListBox1->ListCount(), 0);
    ASSERT_TRUE(App->Quit());
    SettingsRecord stored;
    ASSERT_TRUE(loadPreferences(stored, preferencesFile()).fileRead);
    EXPECT_TRUE(stored == *App);
    EXPECT_EQ(stored.footerText, expected.footerText);
    EXPECT_EQ(stored.index_bgColor, QStringLiteral("#0A0B0C"));
    EXPECT_EQ(stored.index_bgColorRGB, QColor(10, 11, 12));
    EXPECT_EQ(stored.jpgQuality, QStringLiteral(" 768"));
    EXPECT_EQ(stored.slideTempo, QStringLiteral("0"));
}

// Cancel, and closing the window, drop every edit; the next window shows the stored settings again.
TEST_F(Exchange, CancelAndCloseDropEveryEdit)
{
    for (const bool byCancel : {true, false}) {
        SCOPED_TRACE(byCancel ? "Cancel" : "close");
        const SettingsRecord before = *App;
        PrefsWin1Class* w = prefsWin1.get();
        const QStringList fresh = shownContents(w);
        dialogs().colorAnswers.push_back(QColor(Qt::red));
        clickCentre(w, w->indexTitleColor);
        w->indexTitleSizeSlider->setValue(30);
        w->ilFooter->setText(QStringLiteral("edited"));
        w->RadioButton2->setValue(true);
        w->CheckBoxDescription1->setValue(false);
        w->qualityPopUp->setListIndex(5);
        w->tempo->setListIndex(9);
        w->editPrev->setText(QString());
        if (byCancel)
            clickCentre(w, w->PushButton2);
        else
            w->close();
        EXPECT_FALSE(prefsWin1.exists());
        EXPECT_TRUE(*App == before);
        EXPECT_EQ(shownContents(prefsWin1.get()), fresh);
        prefsWin1->Close();
    }
}

// The thumbnails-per-line label shows the stored count, capped at the number of pictures; OK writes
// what the label shows.
TEST_F(Exchange, ThumbsPerLineIsCappedAtThePictureCount)
{
    const struct {
        int pictures;
        const char* stored;
        const char* label;
        int slider;
    } cases[] = {
        {0, "4", "4", 4},   {2, "4", "2", 2},     {10, "4", "4", 4}, {0, "30", "30", 24}, {30, "30", "30", 24},
        {2, "3", "2", 2},   {1, "4", "1", 1},     {5, "24", "5", 5}, {0, "0", "0", 1},    {3, "-2", "-2", 1},
        {4, "7.5", "4", 4}, {0, "abc", "abc", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pictures << " pictures, stored " << c.stored);
        setPictures(c.pictures);
        App->thumbsPerLine = QString::fromLatin1(c.stored);
        PrefsWin1Class* w = prefsWin1.get();
        EXPECT_EQ(w->StaticIndexThumbs->Text(), QString::fromLatin1(c.label));
        EXPECT_EQ(w->indexThumbsSlider->Value(), c.slider);
        pressOk(w);
        EXPECT_EQ(App->thumbsPerLine, prefs::labelNumberText(QString::fromLatin1(c.label)));
    }
}

// The index-side labels show the stored text even where the slider cannot show it; the page-side
// labels follow their sliders.
TEST_F(Exchange, SizesOutsideTheSliderRangesAndNonNumbers)
{
    const struct {
        QString SettingsRecord::*setting;
        const char* stored;
        fw::StaticText* PrefsWin1Class::*label;
        fw::Slider* PrefsWin1Class::*slider;
        const char* shown;
        int sliderValue;
        const char* written;
    } cases[] = {
        {&SettingsRecord::index_titleSize, "40", &PrefsWin1Class::StaticIndexTitleSIze,
         &PrefsWin1Class::indexTitleSizeSlider, "40px.", 36, "40"},
        {&SettingsRecord::index_titleSize, "abc", &PrefsWin1Class::StaticIndexTitleSIze,
         &PrefsWin1Class::indexTitleSizeSlider, "abcpx.", 12, "0"},
        {&SettingsRecord::index_titleSize, "99999999999", &PrefsWin1Class::StaticIndexTitleSIze,
         &PrefsWin1Class::indexTitleSizeSlider, "99999999999px.", 36, "99999999999"},
        {&SettingsRecord::cellSpacing, "12.5", &PrefsWin1Class::StaticIndexSpacing,
         &PrefsWin1Class::indexSpacingSlider, "12.5px.", 12, "12.5"},
        {&SettingsRecord::page_titleSize, "40", &PrefsWin1Class::staticPageTitleSIze,
         &PrefsWin1Class::pageTitleSizeSlider, "36px.", 36, "36"},
        {&SettingsRecord::page_textSize, "9", &PrefsWin1Class::staticPageTextSize,
         &PrefsWin1Class::pageTextSizeSlider, "10px.", 10, "10"},
        {&SettingsRecord::page_textSize, "abc", &PrefsWin1Class::staticPageTextSize,
         &PrefsWin1Class::pageTextSizeSlider, "10px.", 10, "10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        App->defaultStyle();
        App->defaultPrefs();
        (*App).*c.setting = QString::fromLatin1(c.stored);
        PrefsWin1Class* w = prefsWin1.get();
        EXPECT_EQ((w->*c.label)->Text(), QString::fromLatin1(c.shown));
        EXPECT_EQ((w->*c.slider)->Value(), c.sliderValue);
        pressOk(w);
        EXPECT_EQ((*App).*c.setting, QString::fromLatin1(c.written));
    }
}

// The quality row comes back from the stored level; an unknown level leaves the first row.
TEST_F(Exchange, QualityRowsAreFoundAgainOnReopening)
{
    const struct {
        const char* stored;
        int row;
        const char* written;
    } cases[] = {{" 768", 3, " 768"}, {"1024", 5, " 1024"}, {"512", 2, " 512"}, {" 0", 0, " 0"}, {"90", 0, " 0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        App->jpgQuality = QString::fromLatin1(c.stored);
        PrefsWin1Class* w = prefsWin1.get();
        EXPECT_EQ(w->qualityPopUp->ListIndex(), c.row);
        pressOk(w);
        EXPECT_EQ(App->jpgQuality, QString::fromLatin1(c.written));
    }
    // Chosen in the window, written, found again.
    prefsWin1->qualityPopUp->setListIndex(3);
    pressOk(prefsWin1.get());
    EXPECT_EQ(App->jpgQuality, QStringLiteral(" 768"));
    EXPECT_EQ(prefsWin1->qualityPopUp->Text(), QStringLiteral("High quality (Low compression), 768"));
}

// A stored slide duration outside 0 to 10 still opens the window, on the nearer end row.
TEST_F(Exchange, SlideDurationsOutsideThePopupStillOpen)
{
    const struct {
        const char* stored;
        int row;
    } cases[] = {{"7", 7}, {"0", 0}, {"10", 10}, {"15", 10}, {"-3", 0}, {"abc", 0}, {"3.9", 3},
                 {"99999999999999999999", 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        App->slideTempo = QString::fromLatin1(c.stored);
        PrefsWin1Class* w = prefsWin1.get();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->tempo->ListIndex(), c.row);
        EXPECT_TRUE(dialogs().messageBoxes.empty()); // no error reached the user
        pressOk(w);
        EXPECT_EQ(App->slideTempo, fw::numberText(c.row));
    }
}

// Colour texts and twins are shown and written each from its own control, also where they disagree.
TEST_F(Exchange, ColourTextsAndTwinsTravelApart)
{
    App->index_bgColor = QStringLiteral("#FFFFFF");
    App->index_bgColorRGB = QColor(Qt::black);
    App->link_hoverColor = QStringLiteral("#ffe4b5");
    App->link_hoverColorRGB = QColor(255, 228, 181);
    const SettingsRecord before = *App;
    PrefsWin1Class* w = prefsWin1.get();
    EXPECT_EQ(w->indexBkgnd->FillColor(), QColor(Qt::black));
    EXPECT_EQ(w->staticIndexBgColor->Text(), QStringLiteral("#FFFFFF"));
    EXPECT_EQ(w->staticHoverColor->Text(), QStringLiteral("#ffe4b5"));
    pressOk(w);
    EXPECT_EQ(App->index_bgColor, QStringLiteral("#FFFFFF"));
    EXPECT_EQ(App->index_bgColorRGB, QColor(Qt::black));
    EXPECT_EQ(App->link_hoverColor, QStringLiteral("#ffe4b5"));
    SettingsRecord expected = before;
    expected.jpgQuality = QStringLiteral(" 512");
    EXPECT_TRUE(*App == expected);
}

// Values that no control shows exactly come back in the form the controls give them.
TEST_F(Exchange, SwitchesAndFontListsOutsideTheirChoices)
{
    App->pageFonts = QStringLiteral("Georgia, serif");
    App->isTAG = QString();
    App->descrText = QStringLiteral("maybe");
    App->descrText1 = QStringLiteral("no");
    PrefsWin1Class* w = prefsWin1.get();
    EXPECT_EQ(w->fontPopUp->Text(), QStringLiteral("Times, serif"));
    EXPECT_TRUE(w->RadioButton2->Value());
    EXPECT_FALSE(w->CheckBoxDescription->Value());
    pressOk(w);
    EXPECT_EQ(App->pageFonts, QStringLiteral("Times, serif"));
    EXPECT_EQ(App->isTAG, QStringLiteral("yes"));
    EXPECT_EQ(App->descrText, QStringLiteral("no"));
    EXPECT_EQ(App->descrText1, QStringLiteral("no"));
}

// The Preferences command while the window is open brings the same window forward with its edits.
TEST_F(Exchange, ASecondPreferencesCommandKeepsTheEdits)
{
    fw::MenuItem* command = MenuBar1->Child(QStringLiteral("FileMenu"))->Child(QStringLiteral("FilePreferences"));
    fw::MenuBar::choose(*command);
    PrefsWin1Class* w = prefsWin1.existing();
    ASSERT_NE(w, nullptr);
    w->ilFooter->setText(QStringLiteral("not yet stored"));
    w->TabPanel1->setValue(PrefsWin1Class::SlideShow);
    w->tempo->setListIndex(8);
    App->footerText = QStringLiteral("changed meanwhile");

    fw::MenuBar::choose(*command);
    EXPECT_EQ(prefsWin1.existing(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->ilFooter->Text(), QStringLiteral("not yet stored"));
    EXPECT_EQ(w->TabPanel1->Value(), PrefsWin1Class::SlideShow);
    EXPECT_EQ(w->tempo->ListIndex(), 8);
    // The main window's menus still work while it is open.
    EXPECT_TRUE(Window1->isEnabled());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
