/*
 * Tests the conversion between a SettingsRecord and its text block. settingsBlockLines writes
 * comment and value lines joined by a chosen separator, and readSettingsBlock reads them back from
 * a start index. encodeField, encodeWholeLine and decodeValue escape the separator, line breaks
 * and the unit separator. Helpers build records in which every setting is distinct, send them
 * through both separators, and compare setting by setting before the whole-record equality. That
 * way a shifted or lost field is reported by name.
 */
#include "framework/text.h"
#include "settings/settingsblock.h"
#include "settings_members.h"

#include <gtest/gtest.h>

namespace {

using namespace settings_test;

SettingsRecord defaults()
{
    fw::setCurrentYearForTesting(2026);
    SettingsRecord record;
    record.defaultStyle();
    record.defaultPrefs();
    fw::setCurrentYearForTesting(std::nullopt);
    return record;
}

// Every text setting holds the given text with its name, so that a shifted field shows.
SettingsRecord recordWithTexts(const QString& extra)
{
    // Starting from sentinels keeps colours and numbers distinct as well; only the text members
    // are replaced.
    SettingsRecord record = sentinelRecord();
    for (const Member& member : allMembers())
        if (const auto* text = std::get_if<TextMember>(&member.pointer))
            record.**text = QString::fromLatin1(member.name) + extra;
    return record;
}

void expectSameRecord(const SettingsRecord& actual, const SettingsRecord& expected)
{
    // The per-setting comparison names each setting that differs. The record's own operator== must
    // then agree as well.
    for (const Member& member : allMembers())
        EXPECT_EQ(valueText(actual, member).toStdString(), valueText(expected, member).toStdString()) << member.name;
    EXPECT_TRUE(actual == expected);
}

SettingsRecord roundTrip(const SettingsRecord& record, QChar separator)
{
    // A CR or LF inside a written line would split one value across two lines of the file.
    const QStringList lines = settings::settingsBlockLines(record, separator);
    for (const QString& line : lines) {
        EXPECT_FALSE(line.contains(u'\n') || line.contains(u'\r')) << line.toStdString();
    }
    SettingsRecord read;
    // Reads into a fresh record from index 0, so any setting the reader fails to fill stays empty,
    // black or zero and shows as a mismatch.
    settings::readSettingsBlock(lines, 0, read, separator);
    return read;
}

// Lines come in comment/value pairs, so pair n has its value at index 2n-1. Index 35 is pair 18
// and index 37 is pair 19, and two closing comment lines bring the total to 40.
TEST(SettingsBlock, FortyLinesWithTabSeparatorAndSliderValues)
{
    const SettingsRecord record = defaults();
    const QStringList lines = settings::settingsBlockLines(record, settings::GalleryListSeparator,
                                                           settings::SliderValues{380, 150});
    ASSERT_EQ(lines.size(), 40);
    EXPECT_EQ(lines[4], QStringLiteral("// Gallery page footer text and is a TAG)"));
    EXPECT_EQ(lines[5], QStringLiteral("Copyright 2026 \tno"));
    // A colour line holds the colour text followed by the red, green and blue of its twin.
    EXPECT_EQ(lines[9], QStringLiteral("#000000\t0\t0\t0"));
    EXPECT_EQ(lines[15], QStringLiteral("4\t0\tno\tyes"));
    EXPECT_EQ(lines[33], QStringLiteral("1280\t800\t80\t60"));
    EXPECT_EQ(lines[34], QStringLiteral("// last size for image and thumb"));
    EXPECT_EQ(lines[35], QStringLiteral("380\t150"));
    EXPECT_EQ(lines[37], QStringLiteral("Start slide show\tPrev\tIndex\tNext\t|\t|"));
    EXPECT_EQ(lines[38], QStringLiteral("//"));
    EXPECT_EQ(lines[39], QStringLiteral("// EOF"));

    // Without the slider values pair 18 holds the two last sizes; a negative slider value keeps its sign.
    EXPECT_EQ(settings::settingsBlockLines(record, u'\t')[35], QStringLiteral("1280\t200"));
    // Slider values replace the two sizes only in the written line, and the separator is the one
    // passed in.
    EXPECT_EQ(settings::settingsBlockLines(record, u';', settings::SliderValues{-1, 0})[35], QStringLiteral("-1;0"));

    // Reading pair 18 always fills the two last sizes.
    SettingsRecord read;
    // The block written with slider values is read here, so the two sizes come back as 380 and 150
    // rather than the record's 1280 and 200.
    settings::readSettingsBlock(lines, 0, read, u'\t');
    EXPECT_EQ(read.lastSizeImage, QStringLiteral("380"));
    EXPECT_EQ(read.lastSizeThumb, QStringLiteral("150"));
}

// The extreme 64-bit values check that numbers are written without loss. The leading space in
// jpgQuality and the spaces around the footer check that nothing is trimmed. The non-ASCII
// characters check that text survives intact.
TEST(SettingsBlock, RoundTripOfEverySetting)
{
    SettingsRecord record = recordWithTexts(QStringLiteral(" value"));
    record.WLeft = -60;
    record.WTop = std::numeric_limits<qint64>::min();
    record.WWidth = std::numeric_limits<qint64>::max();
    record.jpgQuality = QStringLiteral(" 512");
    record.footerText = QStringLiteral("  \u00a9 2026 caf\u00e9 ");
    for (QChar separator : {settings::PreferencesSeparator, settings::GalleryListSeparator})
        expectSameRecord(roundTrip(record, separator), record);
}

TEST(SettingsBlock, SeparatorTabCrAndLfSurvive)
{
    // Mixes both separators, CR, LF and the unit separator followed by the letters the encoder
    // itself writes. Decoding must therefore not mistake this literal text for escapes.
    const QString nasty = QStringLiteral(";\ta;b\tc\r\nd\re\n;;\t\t\x1f" "E\x1f" "S\x1f");
    const SettingsRecord record = recordWithTexts(nasty);
    for (QChar separator : {settings::PreferencesSeparator, settings::GalleryListSeparator}) {
        SCOPED_TRACE(separator == u';' ? "semicolon" : "tab");
        expectSameRecord(roundTrip(record, separator), record);
    }
    // An empty value and one of nothing but special characters.
    SettingsRecord edge = recordWithTexts(QString());
    edge.footerText = QString();
    edge.isTAG = QStringLiteral(";");
    edge.linkSpace2 = QStringLiteral("\n");
    edge.linkStart = QStringLiteral("\t");
    for (QChar separator : {u';', u'\t'})
        expectSameRecord(roundTrip(edge, separator), edge);
}

TEST(SettingsBlock, ValuesWithoutSpecialCharactersAreWrittenAsTheyStand)
{
    // TAB in a ";" block and ";" in a TAB block need no escape.
    SettingsRecord record = defaults();
    record.footerText = QStringLiteral("(c) 2026\tme");
    record.linkNext = QStringLiteral("&raquo; Next; go");
    // Index 5 is the value line of pair 3: the footer text and isTAG ("no") joined by the
    // separator.
    EXPECT_EQ(settings::settingsBlockLines(record, u';')[5], QStringLiteral("(c) 2026\tme;no"));
    // An HTML entity in the footer holds the ";" of the preferences file: only that character is escaped.
    record.footerText = QStringLiteral("&copy; 2026");
    EXPECT_EQ(settings::settingsBlockLines(record, u';')[5], QStringLiteral("&copy\x1fS 2026;no"));
    // With the tab separator, the same entity needs no escape.
    EXPECT_EQ(settings::settingsBlockLines(record, u'\t')[5], QStringLiteral("&copy; 2026\tno"));
    EXPECT_EQ(settings::settingsBlockLines(record, u'\t')[37],
              QStringLiteral("Start slide show\tPrev\tIndex\t&raquo; Next; go\t|\t|"));
    // A single-value line is never cut, so its separator stays as it is.
    record.jpgQuality = QStringLiteral("5;1\t2");
    // Index 1 is the value line of pair 1, which holds jpgQuality alone.
    EXPECT_EQ(settings::settingsBlockLines(record, u';')[1], QStringLiteral("5;1\t2"));
    EXPECT_EQ(settings::settingsBlockLines(record, u'\t')[1], QStringLiteral("5;1\t2"));
}

TEST(SettingsBlock, EncodingTouchesOnlyTheSpecialCharacters)
{
    // As these expectations show, each special character becomes the unit separator plus one
    // letter: S for ';', T for a tab, R and N for CR and LF, and E for the unit separator itself.
    EXPECT_EQ(settings::encodeField(QStringLiteral("a;b"), u';'), QStringLiteral("a\x1fSb"));
    EXPECT_EQ(settings::encodeField(QStringLiteral("a\tb"), u'\t'), QStringLiteral("a\x1fTb"));
    EXPECT_EQ(settings::encodeField(QStringLiteral("a\tb"), u';'), QStringLiteral("a\tb"));
    EXPECT_EQ(settings::encodeField(QStringLiteral("a;b"), u'\t'), QStringLiteral("a;b"));
    EXPECT_EQ(settings::encodeField(QStringLiteral("1\r\n2"), u';'), QStringLiteral("1\x1fR\x1fN" "2"));
    // encodeWholeLine leaves both separators alone and escapes only the line break.
    EXPECT_EQ(settings::encodeWholeLine(QStringLiteral("x;\ty\n")), QStringLiteral("x;\ty\x1fN"));
    EXPECT_EQ(settings::encodeField(QStringLiteral("\x1f"), u';'), QStringLiteral("\x1f" "E"));
    // A separator with no letter of its own, such as '|', is written as u and the four hex digits
    // of its code, and decodeValue turns it back.
    EXPECT_EQ(settings::encodeField(QStringLiteral("a|b"), u'|'), QStringLiteral("a\x1fu007cb"));
    EXPECT_EQ(settings::decodeValue(QStringLiteral("a\x1fu007cb")), QStringLiteral("a|b"));
    // Hand-edited text that holds a unit separator we did not write is kept as it stands.
    EXPECT_EQ(settings::decodeValue(QStringLiteral("a\x1fZb\x1f")), QStringLiteral("a\x1fZb\x1f"));
    // A u escape with fewer than four hex digits, or with a non-hex character among them, is left
    // as it stands.
    EXPECT_EQ(settings::decodeValue(QStringLiteral("\x1fu12")), QStringLiteral("\x1fu12"));
    EXPECT_EQ(settings::decodeValue(QStringLiteral("\x1fu12g4")), QStringLiteral("\x1fu12g4"));
    // Values that already look like escapes must come back unchanged after encoding and decoding.
    for (const QString& value : {QStringLiteral("\x1fZ"), QStringLiteral("\x1f"), QStringLiteral("\x1fu0041")})
        EXPECT_EQ(settings::decodeValue(settings::encodeField(value, u';')), value);
}

TEST(SettingsBlock, ShortAndOddLinesNeverCrash)
{
    // Sentinels show which settings the reader overwrote, including those whose lines are missing.
    SettingsRecord record = sentinelRecord();
    // Only the first nine pairs, with short and overlong lines.
    QStringList lines = settings::settingsBlockLines(defaults(), u';').mid(0, 18);
    // The missing green and blue read as 0, so the twin becomes QColor(255, 0, 0).
    lines[9] = QStringLiteral("#FFE4B5;255"); // colour line with two fields only
    // Pair 8 holds thumbsPerLine, cellSpacing, descrText and descrText1 in that order. Only the
    // first four fields are taken, so descrText1 becomes "no".
    lines[15] = QStringLiteral("3;1;yes;no;extra;fields");
    settings::readSettingsBlock(lines, 0, record, u';');
    EXPECT_EQ(record.index_bgColor, QStringLiteral("#FFE4B5"));
    EXPECT_EQ(record.index_bgColorRGB, QColor(255, 0, 0));
    EXPECT_EQ(record.thumbsPerLine, QStringLiteral("3"));
    EXPECT_EQ(record.descrText1, QStringLiteral("no"));
    EXPECT_EQ(record.page_titleColor, QStringLiteral("#FFFFFF"));
    // Pairs 10 to 19 lie beyond the end: empty, black, zero.
    EXPECT_EQ(record.page_titleSize, QString());
    EXPECT_EQ(record.page_textColorRGB, QColor(0, 0, 0));
    EXPECT_EQ(record.link_bkgndRGB, QColor(0, 0, 0));
    EXPECT_EQ(record.WWidth, 0);
    EXPECT_EQ(record.WLeft, 0);
    EXPECT_EQ(record.linkSpace2, QString());
    EXPECT_EQ(record.lastSizeThumb, QString());

    // Out-of-range colour components are clamped; junk reads as 0; a negative start index is the start.
    QStringList odd = settings::settingsBlockLines(defaults(), u';');
    odd[9] = QStringLiteral("#ABCDEF;-20;999;1e30");
    odd[33] = QStringLiteral("12.9;abc;-3.5;1e30");
    // The start index -5 is read as 0, so the odd lines at 9 and 33 are still found.
    settings::readSettingsBlock(odd, -5, record, u';');
    // -20 clamps to 0, while 999 and 1e30 clamp to 255, giving (0, 255, 255).
    EXPECT_EQ(record.index_bgColorRGB, QColor(0, 255, 255));
    // The window numbers truncate toward zero (12.9 to 12, -3.5 to -3), junk reads as 0, and 1e30
    // saturates at the largest qint64.
    EXPECT_EQ(record.WWidth, 12);
    EXPECT_EQ(record.WHeight, 0);
    EXPECT_EQ(record.WTop, -3);
    EXPECT_EQ(record.WLeft, std::numeric_limits<qint64>::max());
}

} // namespace
