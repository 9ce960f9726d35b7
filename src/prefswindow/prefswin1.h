#pragma once

#include "framework/checkbox.h"
#include "framework/controls.h"
#include "framework/popupmenu.h"
#include "framework/rectangle.h"
#include "framework/tabpanel.h"
#include "framework/window.h"

// The preferences dialog. It shows the settings that shape the gallery on three tab pages and works on
// a copy: edits live in the controls until OK copies them into the settings record; Cancel or closing
// drops them. Only a style preset writes into the settings record at once, and then refills the window.
// The window is not modal, so the menus keep working while it is open; the Preferences command brings
// the open window forward with its edits.
class PrefsWin1Class : public fw::Window {
    Q_OBJECT
public:
    PrefsWin1Class();

    // The tab pages, counted from 0.
    enum Page { TitlesAndFooter = 0, AllPages = 1, SlideShow = 2 };

    // The controls, in the order they are made.
    fw::TabPanel* TabPanel1 = nullptr;
    fw::GroupBox* GroupBox8 = nullptr;
    fw::TextField* editStart = nullptr;
    fw::GroupBox* GroupBox3 = nullptr;
    fw::GroupBox* GroupBox1 = nullptr;
    fw::Rectangle* indexTitleColor = nullptr;
    fw::StaticText* StaticText2 = nullptr;
    fw::StaticText* StaticText3 = nullptr;
    fw::StaticText* StaticIndexTitleSIze = nullptr;
    fw::Slider* indexTitleSizeSlider = nullptr;
    fw::StaticText* staticIndexTitleColor = nullptr;
    fw::GroupBox* GroupBox4 = nullptr;
    fw::Slider* indexThumbsSlider = nullptr;
    fw::Slider* indexSpacingSlider = nullptr;
    fw::PopupMenu* qualityPopUp = nullptr;
    fw::StaticText* StaticText29 = nullptr;
    fw::TextField* editPrev = nullptr;
    fw::TextField* editLinkSpace1 = nullptr;
    fw::TextField* editLinkSpace2 = nullptr;
    fw::TextField* EditNext = nullptr;
    fw::Rectangle* indexBkgnd = nullptr;
    fw::StaticText* StaticText1 = nullptr;
    fw::StaticText* StaticText5 = nullptr;
    fw::StaticText* StaticIndexSpacing = nullptr;
    fw::StaticText* StaticText6 = nullptr;
    fw::StaticText* StaticIndexThumbs = nullptr;
    fw::StaticText* staticIndexBgColor = nullptr;
    fw::Slider* pageTitleSizeSlider = nullptr;
    fw::StaticText* StaticText11 = nullptr;
    fw::StaticText* staticPageTitleSIze = nullptr;
    fw::Slider* pageTextSizeSlider = nullptr;
    fw::StaticText* staticPageTextColor = nullptr;
    fw::Rectangle* pageTextColor = nullptr;
    fw::StaticText* StaticText13 = nullptr;
    fw::StaticText* StaticText14 = nullptr;
    fw::StaticText* staticPageTextSize = nullptr;
    fw::StaticText* staticLinkColor = nullptr;
    fw::StaticText* staticHoverColor = nullptr;
    fw::Rectangle* linkColor = nullptr;
    fw::StaticText* StaticText17 = nullptr;
    fw::Rectangle* linkHoverColor = nullptr;
    fw::StaticText* StaticText18 = nullptr;
    fw::StaticText* staticLinkBkgnd = nullptr;
    fw::StaticText* StaticText20 = nullptr;
    fw::StaticText* staticPageTitleColor = nullptr;
    fw::Rectangle* pageTitleColor = nullptr;
    fw::StaticText* StaticText22 = nullptr;
    fw::Rectangle* linkBkgnd = nullptr;
    fw::PopupMenu* fontPopUp = nullptr;
    fw::StaticText* StaticText23 = nullptr;
    fw::StaticText* StaticText26 = nullptr;
    fw::PopupMenu* tempo = nullptr;
    fw::StaticText* StaticText27 = nullptr;
    fw::StaticText* StaticText28 = nullptr;
    fw::PopupMenu* PopupMenu1 = nullptr;
    fw::StaticText* StaticText21 = nullptr;
    fw::GroupBox* GroupBox5 = nullptr;
    fw::GroupBox* GroupBox6 = nullptr;
    fw::TextField* ilFooter = nullptr;
    fw::StaticText* StaticText25 = nullptr;
    fw::RadioButton* RadioButton1 = nullptr;
    fw::RadioButton* RadioButton2 = nullptr;
    fw::StaticText* StaticText34 = nullptr;
    fw::GroupBox* GroupBox7 = nullptr;
    fw::CheckBox* CheckBoxDescription = nullptr;
    fw::CheckBox* CheckBoxDescription1 = nullptr;
    fw::TextField* EditMenu = nullptr;
    fw::PushButton* PushButton1 = nullptr;
    fw::PushButton* PushButton2 = nullptr;

    // Control handlers.
    bool indexTitleColor_MouseDown(int x, int y);
    void indexTitleSizeSlider_ValueChanged();
    void indexThumbsSlider_ValueChanged();
    void indexSpacingSlider_ValueChanged();
    bool indexBkgnd_MouseDown(int x, int y);
    void pageTitleSizeSlider_ValueChanged();
    void pageTextSizeSlider_ValueChanged();
    bool pageTextColor_MouseDown(int x, int y);
    bool linkColor_MouseDown(int x, int y);
    bool linkHoverColor_MouseDown(int x, int y);
    bool pageTitleColor_MouseDown(int x, int y);
    bool linkBkgnd_MouseDown(int x, int y);
    void tempo_Change();
    void PopupMenu1_Change();
    void PushButton1_Action();
    void PushButton2_Action();

    // Window events.
    void Event_Open() override;
    bool IsEventImplemented(const QString& name) const;

    // Writes the settings from the controls (OK), and fills the controls from the settings.
    void copyToVariables();
    void pasteVariables();

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
    void _CreateControls2();

    // Places a control at its bounds in the content area and, for a page of the tab panel, on that page.
    template <class C>
    C* place(C* control, const char* name, QRect bounds, int page);
    fw::StaticText* label(const char* name, QRect bounds, int page, const QString& text);
    fw::StaticText* colourLabel(const char* name, QRect bounds, int page, const QString& text);
    fw::Rectangle* swatch(const char* name, QRect bounds, int page, QColor fill, bool (PrefsWin1Class::*handler)(int, int));
    fw::Slider* slider(const char* name, QRect bounds, int page, int minimum, int maximum, int value,
                       void (PrefsWin1Class::*handler)());
    fw::PopupMenu* popup(const char* name, QRect bounds, int page, const QStringList& rows, int selected);
    fw::TextField* field(const char* name, QRect bounds, int page, const QString& text, int pixels, bool centred);
    fw::GroupBox* groupBox(const char* name, QRect bounds, int page, const QString& caption);

    // A swatch's click: the colour picker from the swatch's colour; a chosen colour goes into the
    // swatch and, as colour text, into its label.
    bool pickColour(fw::Rectangle* swatch, fw::StaticText* label);
};

inline fw::WindowAccessor<PrefsWin1Class> prefsWin1;
