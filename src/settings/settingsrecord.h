#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

// The settings record: the 39 persisted user settings. The application object is
// `class AppClass : public fw::Application, public SettingsRecord`, so the settings are plain members named as
// the application object's properties, and the five routines are plain methods.
//
// Texts hold numbers as decimal text and switches as "yes"/"no"; colours as colour text ("#" and six
// upper-case hexadecimal digits) with a colour twin (the same name with "RGB") beside each. Nothing derives a
// twin from its text or the other way round. The record checks nothing: a
// setting holds whatever was last assigned or read. Numbers are guarded where they are used: the users
// convert through the helpers at the end of this struct instead of rewriting the settings.
struct SettingsRecord {
    // Style settings, rows 1 to 18 (in the order in which the presets set them).
    QString index_bgColor;
    QColor index_bgColorRGB{0, 0, 0};
    QString index_titleColor;
    QColor index_titleColorRGB{0, 0, 0};
    QString index_titleSize;
    QString page_titleColor;
    QColor page_titleColorRGB{0, 0, 0};
    QString page_titleSize;
    QString page_textColor;
    QColor page_textColorRGB{0, 0, 0};
    QString page_textSize;
    QString link_color;
    QColor link_colorRGB{0, 0, 0};
    QString link_hoverColor;
    QColor link_hoverColorRGB{0, 0, 0};
    QString link_bkgnd;
    QColor link_bkgndRGB{0, 0, 0};
    QString pageFonts;

    // Other settings, rows 19 to 39 (in the order in which defaultPrefs sets them).
    QString jpgQuality;
    QString theBrowser;
    QString footerText;
    QString thumbsPerLine;
    QString slideTempo;
    QString cellSpacing;
    qint64 WWidth = 0;
    qint64 WHeight = 0;
    qint64 WTop = 0;
    qint64 WLeft = 0;
    QString lastSizeImage;
    QString lastSizeThumb;
    QString linkStart;
    QString linkPrev;
    QString linkMenu;
    QString linkNext;
    QString linkSpace1;
    QString linkSpace2;
    QString descrText;
    QString descrText1;
    QString isTAG;

    // "White text on black background": the 18 style settings, rows 1 to 18, pageFonts included.
    void defaultStyle();
    // The 21 other settings, rows 19 to 39; the footer is "Copyright ", the current year (fw::currentYear)
    // and a blank.
    void defaultPrefs();
    // The three other presets: rows 1 to 17 only (pageFonts stays as it is).
    void BlackOnWhite();
    void GreyonGrey();
    void DarkresOnMocassin();

    bool operator==(const SettingsRecord&) const = default;

    // --- Guards for the users of numbers read from files. None of them changes a setting. ---

    // The number that a setting text begins with, truncated toward zero and clamped to lo..hi.
    static qint64 wholeNumber(const QString& text, qint64 lo, qint64 hi);
    // The colour made from red, green and blue, each clamped to 0..255 (a hand-edited file may hold others).
    static QColor colorFromComponents(qint64 red, qint64 green, qint64 blue);
    // Thumbnails per row as the generator must use it: at least 1 (0, empty, negative or junk text give 1).
    qint64 thumbsPerLineCount() const;
    // The row of the slide-duration popup (rows "0" to "10") for slideTempo, clamped to 0..10.
    int slideTempoRow() const;
};
