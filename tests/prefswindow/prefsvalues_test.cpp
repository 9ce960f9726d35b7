/*
 * Tests the pure conversions between stored settings text and what the preferences controls show.
 * colourText writes an RGB colour as text. sizeLabelText builds a size label from a number, and
 * labelNumberText reads a number back out of any label. qualityRow maps stored quality text to a
 * popup row, or to none, and qualityText gives the text that a chosen row writes back.
 */
#include "prefswindow/prefsvalues.h"

#include <gtest/gtest.h>

namespace {

TEST(PrefsValues, ColourTextIsHashAndSixUpperCaseDigits)
{
    const struct {
        QColor colour;
        const char* text;
    } cases[] = {
        {QColor(255, 0, 0), "#FF0000"},   {QColor(5, 10, 200), "#050AC8"},   {QColor(0, 10, 255), "#000AFF"},
        {QColor(0, 0, 0), "#000000"},     {QColor(255, 228, 181), "#FFE4B5"}, {QColor(255, 255, 255), "#FFFFFF"},
        {QColor(1, 2, 3, 128), "#010203"}, // opacity plays no part
    };
    // Each channel becomes two upper-case hex digits, zero-padded (5 gives 05); the alpha of 128
    // in the last case is dropped.
    for (const auto& c : cases)
        EXPECT_EQ(prefs::colourText(c.colour), QString::fromLatin1(c.text)) << c.text;
}

TEST(PrefsValues, SizeLabelsAndWhatTheyWriteBack)
{
    // The number is followed directly by "px.", with no space.
    EXPECT_EQ(prefs::sizeLabelText(20), QStringLiteral("20px."));
    EXPECT_EQ(prefs::sizeLabelText(0), QStringLiteral("0px."));
    const struct {
        const char* label;
        const char* written;
    } cases[] = {
        {"20px.", "20"}, {"40px.", "40"}, {"3", "3"}, {"0px.", "0"}, {" 12px.", "12"}, {"12.5px.", "12.5"},
        {"12.0px.", "12"}, {"abcpx.", "0"}, {"px.", "0"}, {"", "0"}, {"-3", "-3"}, {"-0px.", "0"},
        {"99999999999px.", "99999999999"}, {"1e400px.", "0"}, {"2e3px.", "2000"},
    };
    // Anything that can't be read as a number, including overflow such as 1e400, writes "0".
    // "12.0" writes 12, "2e3" writes 2000, and "-0" writes 0.
    for (const auto& c : cases)
        EXPECT_EQ(prefs::labelNumberText(QString::fromLatin1(c.label)), QString::fromLatin1(c.written)) << c.label;
}

TEST(PrefsValues, QualityRowsAndTheTextsTheyWrite)
{
    const struct {
        const char* stored;
        int row; // -1: none of the levels
    } cases[] = {
        {" 0", 0}, {"256", 1}, {" 512", 2}, {" 768", 3}, {"768.0", 3}, {" 1023", 4}, {"1024", 5},
        {"90", -1}, {"768.5", -1}, {"", 0}, {"abc", 0}, {"-256", -1},
    };
    // Text equal to one of the six levels, even as "768.0", gives its row; other numbers give none
    // (-1 here); empty or non-numeric text gives row 0.
    for (const auto& c : cases)
        EXPECT_EQ(prefs::qualityRow(QString::fromLatin1(c.stored)).value_or(-1), c.row) << c.stored;

    // Everything after the first comma is kept, with its leading blank; text with no comma gives
    // an empty string.
    EXPECT_EQ(prefs::qualityText(QStringLiteral("High quality (Low compression), 768")), QStringLiteral(" 768"));
    EXPECT_EQ(prefs::qualityText(QStringLiteral("Minimum quality (Highest compression), 0")), QStringLiteral(" 0"));
    EXPECT_EQ(prefs::qualityText(QStringLiteral("a, b, c")), QStringLiteral(" b, c"));
    EXPECT_EQ(prefs::qualityText(QStringLiteral("no comma")), QString());
}

} // namespace
