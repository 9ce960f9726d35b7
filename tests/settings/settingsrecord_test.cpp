/*
 * Tests SettingsRecord's defaults, colour presets and number guards by comparing every setting
 * through the shared member list. expectSettings checks the named settings against an expected
 * printable value and every other setting against a reference record, usually the sentinel record.
 * A method that touches a setting it should not is therefore caught. styleColumn builds a colour
 * scheme's expected values from a few inputs, because several settings share one colour, and
 * otherDefaults holds the expected preferences. The fixture pins the year to 2026 around each
 * test, so the footer is fixed.
 */
#include "framework/text.h"
#include "settings/settingsrecord.h"
#include "settings_members.h"

#include <QDate>
#include <QMap>
#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace settings_test;

using Expected = QMap<QString, QString>; // setting name -> valueText

// Compares every setting: the names in `changed` must hold their expected value, every other setting must
// equal the same setting of `unchanged`.
void expectSettings(const SettingsRecord& actual, const Expected& changed, const SettingsRecord& unchanged)
{
    for (const Member& member : allMembers()) {
        const QString name = QString::fromLatin1(member.name);
        // An entry in changed wins over the reference. The values are compared as valueText
        // strings, so a failure prints both sides readably.
        const QString want = changed.contains(name) ? changed.value(name) : valueText(unchanged, member);
        EXPECT_EQ(valueText(actual, member).toStdString(), want.toStdString()) << member.name;
    }
}

Expected styleColumn(const char* bg, const char* bgRgb, const char* title, const char* titleRgb, const char* text,
                     const char* textRgb, const char* textSize, const char* hover, const char* hoverRgb)
{
    // q matches valueText's text form and c its colour form, so the expected strings equal the
    // printed form of an opaque RGB colour without the " odd" suffix.
    const auto q = [](const char* s) { return QStringLiteral("\"%1\"").arg(QString::fromLatin1(s)); };
    const auto c = [](const char* s) { return QStringLiteral("rgb(%1)").arg(QString::fromLatin1(s)); };
    // Both title settings take the title colour and size 20, while link colour and link background
    // both take the text colour.
    return Expected{
        {"index_bgColor", q(bg)},         {"index_bgColorRGB", c(bgRgb)},
        {"index_titleColor", q(title)},   {"index_titleColorRGB", c(titleRgb)},
        {"index_titleSize", q("20")},
        {"page_titleColor", q(title)},    {"page_titleColorRGB", c(titleRgb)},
        {"page_titleSize", q("20")},
        {"page_textColor", q(text)},      {"page_textColorRGB", c(textRgb)},
        {"page_textSize", q(textSize)},
        {"link_color", q(text)},          {"link_colorRGB", c(textRgb)},
        {"link_hoverColor", q(hover)},    {"link_hoverColorRGB", c(hoverRgb)},
        {"link_bkgnd", q(text)},          {"link_bkgndRGB", c(textRgb)},
    };
}

const Expected whiteOnBlack = styleColumn("#000000", "0, 0, 0", "#FFFFFF", "255, 255, 255", "#FFFFFF",
                                          "255, 255, 255", "12", "#000000", "0, 0, 0");
const Expected blackOnWhite = styleColumn("#FFFFFF", "255, 255, 255", "#000000", "0, 0, 0", "#000000", "0, 0, 0",
                                          "12", "#FFFFFF", "255, 255, 255");
const Expected greyOnGrey = styleColumn("#CCCCCC", "204, 204, 204", "#666666", "102, 102, 102", "#666666",
                                        "102, 102, 102", "14", "#FFFFFF", "255, 255, 255");
const Expected darkRedOnMoccasin = styleColumn("#FFE4B5", "255, 228, 181", "#8B0000", "139, 0, 0", "#8B0000",
                                               "139, 0, 0", "12", "#FFE4B5", "255, 228, 181");

// Texts are quoted as valueText prints them. The four window settings are integers and so appear
// as bare numbers. The footer's year comes from the fixture's pin.
const Expected otherDefaults{
    {"jpgQuality", "\"512\""},
    {"theBrowser", "\"Safari\""},
    {"footerText", "\"Copyright 2026 \""},
    {"thumbsPerLine", "\"4\""},
    {"slideTempo", "\"5\""},
    {"cellSpacing", "\"0\""},
    {"WWidth", "1280"},
    {"WHeight", "800"},
    {"WTop", "80"},
    {"WLeft", "60"},
    {"lastSizeImage", "\"1280\""},
    {"lastSizeThumb", "\"200\""},
    {"linkStart", "\"Start slide show\""},
    {"linkPrev", "\"Prev\""},
    {"linkMenu", "\"Index\""},
    {"linkNext", "\"Next\""},
    {"linkSpace1", "\"|\""},
    {"linkSpace2", "\"|\""},
    {"descrText", "\"no\""},
    {"descrText1", "\"yes\""},
    {"isTAG", "\"no\""},
};

class SettingsRecordTest : public ::testing::Test {
protected:
    // Every test starts with the year pinned and ends with the pin cleared, so a failing test does
    // not leak its year.
    void SetUp() override { fw::setCurrentYearForTesting(2026); }
    void TearDown() override { fw::setCurrentYearForTesting(std::nullopt); }
};

TEST_F(SettingsRecordTest, ThirtyNineSettings) { EXPECT_EQ(allMembers().size(), 39u); }

TEST_F(SettingsRecordTest, NewRecordIsEmptyBlackAndZero)
{
    const SettingsRecord record;
    for (const Member& member : allMembers()) {
        const QString v = valueText(record, member);
        // A new record may hold only empty text, black or zero. A default invalid QColor would
        // print with " odd" and fail here.
        EXPECT_TRUE(v == QStringLiteral("\"\"") || v == QStringLiteral("rgb(0, 0, 0)") || v == QStringLiteral("0"))
            << member.name << " " << v.toStdString();
    }
}

TEST_F(SettingsRecordTest, DefaultStyleSetsRowsOneToEighteen)
{
    // Any setting that defaultStyle leaves alone keeps its sentinel and must still equal the same
    // setting of before.
    const SettingsRecord before = sentinelRecord();
    SettingsRecord record = before;
    record.defaultStyle();
    Expected expected = whiteOnBlack;
    // Unlike the three presets, defaultStyle also sets pageFonts.
    expected.insert(QStringLiteral("pageFonts"), QStringLiteral("\"Verdana, sans-serif\""));
    expectSettings(record, expected, before);
}

TEST_F(SettingsRecordTest, DefaultPrefsSetsRowsNineteenToThirtyNine)
{
    const SettingsRecord before = sentinelRecord();
    SettingsRecord record = before;
    record.defaultPrefs();
    // The 21 preferences are the last 21 members; the first 18 must keep their sentinels.
    expectSettings(record, otherDefaults, before);
}

TEST_F(SettingsRecordTest, BothDefaultsGiveEverySetting)
{
    SettingsRecord record;
    record.defaultStyle();
    record.defaultPrefs();
    Expected expected = whiteOnBlack;
    expected.insert(QStringLiteral("pageFonts"), QStringLiteral("\"Verdana, sans-serif\""));
    for (auto it = otherDefaults.cbegin(); it != otherDefaults.cend(); ++it)
        expected.insert(it.key(), it.value());
    // The 17 style entries, pageFonts and the 21 preferences make 39. Every setting therefore has
    // an expected value, and the fresh reference record is never consulted.
    ASSERT_EQ(expected.size(), 39);
    expectSettings(record, expected, SettingsRecord());
}

TEST_F(SettingsRecordTest, PresetsSetRowsOneToSeventeenOnly)
{
    const SettingsRecord before = sentinelRecord();
    {
        SettingsRecord record = before;
        record.BlackOnWhite();
        expectSettings(record, blackOnWhite, before);
    }
    {
        SettingsRecord record = before;
        record.GreyonGrey();
        expectSettings(record, greyOnGrey, before);
    }
    {
        SettingsRecord record = before;
        record.DarkresOnMocassin();
        expectSettings(record, darkRedOnMoccasin, before);
    }
}

TEST_F(SettingsRecordTest, DefaultStyleRestoresTheFontList)
{
    SettingsRecord record;
    record.pageFonts = QStringLiteral("Times, serif");
    record.BlackOnWhite();
    EXPECT_EQ(record.pageFonts, QStringLiteral("Times, serif"));
    record.defaultStyle();
    EXPECT_EQ(record.pageFonts, QStringLiteral("Verdana, sans-serif"));
}

TEST_F(SettingsRecordTest, TextAndTwinAgreeAfterEveryPreset)
{
    // Loops over member-function pointers, so the same twin check runs for the default style and
    // each preset.
    for (void (SettingsRecord::*preset)() : {&SettingsRecord::defaultStyle, &SettingsRecord::BlackOnWhite,
                                             &SettingsRecord::GreyonGrey, &SettingsRecord::DarkresOnMocassin}) {
        SettingsRecord record;
        (record.*preset)();
        const std::pair<const QString*, const QColor*> pairs[] = {
            {&record.index_bgColor, &record.index_bgColorRGB},     {&record.index_titleColor, &record.index_titleColorRGB},
            {&record.page_titleColor, &record.page_titleColorRGB}, {&record.page_textColor, &record.page_textColorRGB},
            {&record.link_color, &record.link_colorRGB},           {&record.link_hoverColor, &record.link_hoverColorRGB},
            {&record.link_bkgnd, &record.link_bkgndRGB}};
        for (const auto& [text, twin] : pairs)
            EXPECT_EQ(*text, twin->name(QColor::HexRgb).toUpper());
    }
}

TEST_F(SettingsRecordTest, FooterTakesTheCurrentYear)
{
    // Overrides the fixture's 2026; after the pin is cleared, the footer follows the system date.
    fw::setCurrentYearForTesting(2031);
    SettingsRecord record;
    record.defaultPrefs();
    EXPECT_EQ(record.footerText, QStringLiteral("Copyright 2031 "));
    fw::setCurrentYearForTesting(std::nullopt);
    record.defaultPrefs();
    EXPECT_EQ(record.footerText, QStringLiteral("Copyright %1 ").arg(QDate::currentDate().year()));
}

TEST_F(SettingsRecordTest, GuardsForNumbersFromFiles)
{
    SettingsRecord record;
    // The count is at least 1 for zero, empty, negative and junk text. Fractions truncate (2.9
    // gives 2), a leading space is accepted, and 1e30 saturates at the largest qint64.
    for (const auto& [text, count] : std::initializer_list<std::pair<const char*, qint64>>{
             {"4", 4}, {"0", 1}, {"", 1}, {"-3", 1}, {"junk", 1}, {"2.9", 2}, {" 24", 24}, {"1e30", std::numeric_limits<qint64>::max()}}) {
        record.thumbsPerLine = QString::fromLatin1(text);
        EXPECT_EQ(record.thumbsPerLineCount(), count) << text;
        EXPECT_EQ(record.thumbsPerLine, QString::fromLatin1(text)); // never rewritten
    }
    for (const auto& [text, row] : std::initializer_list<std::pair<const char*, int>>{
             {"5", 5}, {"0", 0}, {"10", 10}, {"11", 10}, {"-1", 0}, {"", 0}, {"99999999999999999999", 10}}) {
        record.slideTempo = QString::fromLatin1(text);
        EXPECT_EQ(record.slideTempoRow(), row) << text;
    }
    // Text within range is kept, 9999 is capped at the third argument, and junk gives the second
    // argument.
    EXPECT_EQ(SettingsRecord::wholeNumber(QStringLiteral("2400"), 100, 2400), 2400);
    EXPECT_EQ(SettingsRecord::wholeNumber(QStringLiteral("9999"), 100, 2400), 2400);
    EXPECT_EQ(SettingsRecord::wholeNumber(QStringLiteral("abc"), 100, 2400), 100);
    // Each component is clamped to 0..255, even at the qint64 extremes.
    EXPECT_EQ(SettingsRecord::colorFromComponents(-5, 300, 128), QColor(0, 255, 128));
    EXPECT_EQ(SettingsRecord::colorFromComponents(std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), 0),
              QColor(0, 255, 0));
}

} // namespace
