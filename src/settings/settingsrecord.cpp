/*
 * Fills the settings record with its defaults and colour presets, and supplies the guards that
 * turn setting texts into bounded numbers. Each preset is a constant table of colour texts with
 * their red, green and blue twins, plus three size texts. One routine writes any preset into the
 * record, so the style routines differ only in the table they pass. defaultStyle also sets the
 * font family, which the other presets leave as it is.
 */
#include "settings/settingsrecord.h"

#include "framework/text.h"

#include <algorithm>
#include <limits>

namespace {

// The text and components of one colour, kept in step by hand in each constant below.
struct ColourPair {
    const char* text;
    int red, green, blue;
};

// One colour preset: the values of the first 17 settings, in the order of the block.
struct StylePreset {
    ColourPair background;
    ColourPair indexTitle;
    const char* indexTitleSize;
    ColourPair pageTitle;
    const char* pageTitleSize;
    ColourPair pageText;
    const char* pageTextSize;
    ColourPair link;
    ColourPair linkHover;
    ColourPair linkBackground;
};

constexpr ColourPair Black{"#000000", 0, 0, 0};
constexpr ColourPair White{"#FFFFFF", 255, 255, 255};
constexpr ColourPair LightGray{"#CCCCCC", 204, 204, 204};
constexpr ColourPair DarkGray{"#666666", 102, 102, 102};
constexpr ColourPair Moccasin{"#FFE4B5", 255, 228, 181};
constexpr ColourPair DarkRed{"#8B0000", 139, 0, 0};

// The fields follow StylePreset's order: background, index title and its size, page title and its
// size, page text and its size, then link, link hover and link background. In this preset links
// are white, hover black and the link background white.
constexpr StylePreset WhiteOnBlackPreset{Black, White, "20", White, "20", White, "12", White, Black, White};
constexpr StylePreset BlackOnWhitePreset{White, Black, "20", Black, "20", Black, "12", Black, White, Black};
constexpr StylePreset GreyOnGreyPreset{LightGray, DarkGray, "20", DarkGray, "20", DarkGray, "14", DarkGray, White, DarkGray};
constexpr StylePreset DarkRedOnMoccasinPreset{Moccasin, DarkRed, "20", DarkRed, "20", DarkRed, "12", DarkRed, Moccasin, DarkRed};

// Within each pair the text is assigned first and its twin right after it.
void assign(QString& text, QColor& twin, const ColourPair& colour)
{
    text = QString::fromLatin1(colour.text);
    twin = QColor(colour.red, colour.green, colour.blue);
}

// Writes 17 settings in block order and leaves pageFonts alone.
void applyPreset(SettingsRecord& r, const StylePreset& p)
{
    assign(r.index_bgColor, r.index_bgColorRGB, p.background);
    assign(r.index_titleColor, r.index_titleColorRGB, p.indexTitle);
    r.index_titleSize = QString::fromLatin1(p.indexTitleSize);
    assign(r.page_titleColor, r.page_titleColorRGB, p.pageTitle);
    r.page_titleSize = QString::fromLatin1(p.pageTitleSize);
    assign(r.page_textColor, r.page_textColorRGB, p.pageText);
    r.page_textSize = QString::fromLatin1(p.pageTextSize);
    assign(r.link_color, r.link_colorRGB, p.link);
    assign(r.link_hoverColor, r.link_hoverColorRGB, p.linkHover);
    assign(r.link_bkgnd, r.link_bkgndRGB, p.linkBackground);
}

} // namespace

void SettingsRecord::defaultStyle()
{
    applyPreset(*this, WhiteOnBlackPreset);
    // Only the default style sets the font family.
    pageFonts = QStringLiteral("Verdana, sans-serif");
}

void SettingsRecord::BlackOnWhite() { applyPreset(*this, BlackOnWhitePreset); }

void SettingsRecord::GreyonGrey() { applyPreset(*this, GreyOnGreyPreset); }

void SettingsRecord::DarkresOnMocassin() { applyPreset(*this, DarkRedOnMoccasinPreset); }

void SettingsRecord::defaultPrefs()
{
    jpgQuality = QStringLiteral("512");
    theBrowser = QStringLiteral("Safari");
    // The year comes from fw::currentYear at the time of the call, so the default footer ends with
    // that year and a blank.
    footerText = QStringLiteral("Copyright ") + fw::numberText(fw::currentYear()) + QStringLiteral(" ");
    thumbsPerLine = QStringLiteral("4");
    slideTempo = QStringLiteral("5");
    cellSpacing = QStringLiteral("0");
    WWidth = 1280;
    WHeight = 800;
    WTop = 80;
    WLeft = 60;
    lastSizeImage = QStringLiteral("1280");
    lastSizeThumb = QStringLiteral("200");
    linkStart = QStringLiteral("Start slide show");
    linkPrev = QStringLiteral("Prev");
    linkMenu = QStringLiteral("Index");
    linkNext = QStringLiteral("Next");
    linkSpace1 = QStringLiteral("|");
    linkSpace2 = QStringLiteral("|");
    descrText = QStringLiteral("no");
    descrText1 = QStringLiteral("yes");
    isTAG = QStringLiteral("no");
}

qint64 SettingsRecord::wholeNumber(const QString& text, qint64 lo, qint64 hi)
{
    // std::max(lo, hi) keeps the upper bound at least lo, as std::clamp requires lo <= hi;
    // wholeNumber("12", 0, 10) gives 10 and wholeNumber("5", 3, 1) gives 3.
    return std::clamp(fw::toInt64(text), lo, std::max(lo, hi));
}

QColor SettingsRecord::colorFromComponents(qint64 red, qint64 green, qint64 blue)
{
    // colorFromComponents(300, -5, 128) gives red 255, green 0 and blue 128.
    const auto component = [](qint64 value) { return static_cast<int>(std::clamp<qint64>(value, 0, 255)); };
    return QColor(component(red), component(green), component(blue));
}

qint64 SettingsRecord::thumbsPerLineCount() const
{
    // "0" or "-2" give 1; the only upper bound is the largest qint64.
    return wholeNumber(thumbsPerLine, 1, std::numeric_limits<qint64>::max());
}

// "15" gives row 10 and "-3" gives row 0.
int SettingsRecord::slideTempoRow() const { return static_cast<int>(wholeNumber(slideTempo, 0, 10)); }
