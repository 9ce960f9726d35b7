/*
 * Tests the text helpers. toNumber reads the decimal number at the start of the text, or gives 0
 * when there is none, whatever the Qt or C numeric locale. toInt64 and toInt truncate that number
 * toward zero and clamp it to their type's range. numberText writes plain decimal that toInt64
 * reads back exactly. field and countFields split text on a separator and count fields from 1. The
 * file also covers platformKeyName's Command-to-Ctrl renaming and the test override of
 * currentYear.
 */
#include "framework/text.h"

#include <QLocale>
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// One row checks both conversions of the same text.
struct NumberCase {
    const char* text;
    // The value toNumber must give, compared with EXPECT_DOUBLE_EQ, so it must match to within a
    // few units in the last place.
    double number;
    // The value toInt64 must give, clamped at qint64's limits: "1e30" gives the maximum, and
    // "9007199254740993" keeps its last digit even though a double would round it to
    // 9007199254740992.
    qint64 integer;
};

// The application's conversion: the decimal number the text begins with, 0 when none; integers
// truncated toward zero.
const NumberCase numberCases[] = {
    {"", 0, 0},
    {"0", 0, 0},
    {"512", 512, 512},
    {" 512", 512, 512},          // the JPEG quality as the preferences window stores it
    {"  \t 7", 7, 7},            // leading blanks and TABs
    {"1.8", 1.8, 1},
    {"1.80", 1.8, 1},
    {"1.8abc", 1.8, 1},
    {"12.9", 12.9, 12},
    {"-2.7", -2.7, -2},          // toward zero, not down
    {"-3.5", -3.5, -3},
    {"+4", 4, 4},
    {"-0.5", -0.5, 0},
    {".5", 0.5, 0},
    {"5.", 5, 5},
    {"1e3", 1000, 1000},
    {"2.5E2", 250, 250},
    {"1e-2", 0.01, 0},
    {"1e", 1, 1},                // an exponent without digits is no exponent
    {"1e+", 1, 1},
    {"3px", 3, 3},
    {"450.", 450, 450},
    {"abc", 0, 0},
    {"-", 0, 0},
    {".", 0, 0},
    {"-.", 0, 0},
    {"x12", 0, 0},
    {"1,8", 1, 1},               // C locale: a comma ends the number
    {"1 000", 1, 1},
    {"0x10", 0, 0},              // decimal only
    {"inf", 0, 0},
    {"nan", 0, 0},
    {"007", 7, 7},
    {"-80", -80, -80},
    {"1e30", 1e30, std::numeric_limits<qint64>::max()},
    {"-1e30", -1e30, std::numeric_limits<qint64>::min()},
    {"9223372036854775807", 9223372036854775807.0, std::numeric_limits<qint64>::max()},
    {"-9223372036854775808", -9223372036854775808.0, std::numeric_limits<qint64>::min()},
    {"9223372036854775808", 9223372036854775808.0, std::numeric_limits<qint64>::max()},
    {"99999999999999999999999", 1e23, std::numeric_limits<qint64>::max()},
    {"-99999999999999999999999", -1e23, std::numeric_limits<qint64>::min()},
    {"9007199254740993", 9007199254740992.0, 9007199254740993}, // exact integer, no detour through double
    {"1e-400", 0, 0},
};

// The trace names the text, so a failing row shows which input it was.
TEST(TextToNumber, Table)
{
    for (const NumberCase& c : numberCases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(fw::toNumber(QString::fromUtf8(c.text)), c.number);
        EXPECT_EQ(fw::toInt64(QString::fromUtf8(c.text)), c.integer);
    }
}

// Exact == comparisons need the parsed double to be the same value as the literal, not just close
// to it.
TEST(TextToNumber, ExactVersionComparison)
{
    EXPECT_TRUE(fw::toNumber(QStringLiteral("1.8")) == 1.8);
    EXPECT_TRUE(fw::toNumber(QStringLiteral("1.80")) == 1.8);
    EXPECT_FALSE(fw::toNumber(QStringLiteral("1.7")) == 1.8);
}

// Overflow saturates: toNumber gives a signed infinity and toInt64 its limit, and an exponent with
// 20 digits must not overflow while it is read. "0.000e99999" stays 0, because a zero mantissa
// gives 0 however large its exponent.
TEST(TextToNumber, HugeValuesSaturateWithoutUndefinedBehaviour)
{
    EXPECT_TRUE(std::isinf(fw::toNumber(QStringLiteral("1e999"))));
    EXPECT_GT(fw::toNumber(QStringLiteral("1e999")), 0);
    EXPECT_LT(fw::toNumber(QStringLiteral("-1e999")), 0);
    EXPECT_EQ(fw::toInt64(QStringLiteral("1e999")), std::numeric_limits<qint64>::max());
    EXPECT_EQ(fw::toInt64(QStringLiteral("-1e999")), std::numeric_limits<qint64>::min());
    EXPECT_EQ(fw::toInt64(QStringLiteral("1e99999999999999999999")), std::numeric_limits<qint64>::max());
    EXPECT_EQ(fw::toInt64(QStringLiteral("1e-99999999999999999999")), 0);
    EXPECT_EQ(fw::toInt64(QStringLiteral("0.000e99999")), 0);
    // Five thousand nines lie far beyond any integer type and saturate to the maximum.
    EXPECT_EQ(fw::toInt64(QString(5000, u'9')), std::numeric_limits<qint64>::max());
}

// toInt clamps to int's range just as toInt64 clamps to qint64's, and it truncates 3.99 to 3.
TEST(TextToNumber, IntSaturates)
{
    EXPECT_EQ(fw::toInt(QStringLiteral("2147483647")), 2147483647);
    EXPECT_EQ(fw::toInt(QStringLiteral("2147483648")), std::numeric_limits<int>::max());
    EXPECT_EQ(fw::toInt(QStringLiteral("-1e30")), std::numeric_limits<int>::min());
    EXPECT_EQ(fw::toInt(QStringLiteral(" 1023")), 1023);
    EXPECT_EQ(fw::toInt(QStringLiteral("3.99")), 3);
}

// Only ASCII digits and ordinary blanks count; any other character ends the number before it
// starts, giving 0.
TEST(TextToNumber, NonAsciiDigitsAreNoNumber)
{
    EXPECT_EQ(fw::toNumber(QStringLiteral("\u0661\u0662")), 0); // Arabic-Indic digits
    EXPECT_EQ(fw::toNumber(QStringLiteral("\u00A012")), 0);      // a no-break space is no blank
}

// Sets both Qt's default locale and the C numeric locale to German, whose decimal separator is a
// comma, and checks that parsing and printing still use a point; both locales are restored before
// the test ends.
TEST(TextToNumber, LocaleDoesNotMatter)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // A null argument only queries the locale; the name is copied because the next setlocale call
    // may overwrite the returned string.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    // setlocale returns null when the locale is not installed; the test then runs with only Qt's
    // default changed and logs that.
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    EXPECT_DOUBLE_EQ(fw::toNumber(QStringLiteral("1.8")), 1.8);
    EXPECT_DOUBLE_EQ(fw::toNumber(QStringLiteral("1,8")), 1.0);
    EXPECT_EQ(fw::toInt64(QStringLiteral("2.5e3")), 2500);
    EXPECT_EQ(fw::numberText(-1234567), QStringLiteral("-1234567"));
    std::setlocale(LC_NUMERIC, saved.c_str());
    QLocale::setDefault(before);
    if (!german)
        GTEST_LOG_(INFO) << "de_DE.UTF-8 is not installed; only QLocale's default was German";
}

// qint64's minimum is written out in full, with no exponent or grouping.
TEST(NumberText, PlainDecimal)
{
    EXPECT_EQ(fw::numberText(0), QStringLiteral("0"));
    EXPECT_EQ(fw::numberText(1280), QStringLiteral("1280"));
    EXPECT_EQ(fw::numberText(-60), QStringLiteral("-60"));
    EXPECT_EQ(fw::numberText(std::numeric_limits<qint64>::min()), QStringLiteral("-9223372036854775808"));
    // Every value must survive the trip through text and back, including 2^53 + 1, which a detour
    // through double would change.
    for (qint64 v : {qint64(0), qint64(-1), qint64(42), std::numeric_limits<qint64>::max(),
                     std::numeric_limits<qint64>::min(), qint64(9007199254740993)})
        EXPECT_EQ(fw::toInt64(fw::numberText(v)), v);
}

// Field 1 is the text before the first separator. An index below 1 or past the last field gives an
// empty string, and adjacent or trailing separators make empty fields. With an empty separator the
// whole text is the only field.
TEST(Fields, CountedFromOne)
{
    const QString line = QStringLiteral("#FFE4B5;255;228;181");
    EXPECT_EQ(fw::field(line, QStringLiteral(";"), 1), QStringLiteral("#FFE4B5"));
    EXPECT_EQ(fw::field(line, u';', 4), QStringLiteral("181"));
    EXPECT_EQ(fw::field(line, u';', 5), QString());
    EXPECT_EQ(fw::field(line, u';', 0), QString());
    EXPECT_EQ(fw::field(line, u';', -3), QString());
    EXPECT_EQ(fw::field(QStringLiteral("a;;c;"), u';', 2), QString());
    EXPECT_EQ(fw::field(QStringLiteral("a;;c;"), u';', 3), QStringLiteral("c"));
    EXPECT_EQ(fw::field(QStringLiteral("a;;c;"), u';', 4), QString());
    EXPECT_EQ(fw::field(QStringLiteral("no separator"), u';', 1), QStringLiteral("no separator"));
    EXPECT_EQ(fw::field(QStringLiteral("a\tb"), u'\t', 2), QStringLiteral("b"));
    EXPECT_EQ(fw::field(QStringLiteral("a::b::c"), QStringLiteral("::"), 3), QStringLiteral("c"));
    EXPECT_EQ(fw::field(QStringLiteral("abc"), QString(), 1), QStringLiteral("abc"));
    EXPECT_EQ(fw::field(QStringLiteral("abc"), QString(), 2), QString());
    EXPECT_EQ(fw::field(QString(), u';', 1), QString());
}

TEST(Fields, Count)
{
    // Empty text has no fields, while "a" has one and a lone separator makes two.
    EXPECT_EQ(fw::countFields(QString(), u';'), 0);
    EXPECT_EQ(fw::countFields(QStringLiteral("a"), u';'), 1);
    EXPECT_EQ(fw::countFields(QStringLiteral(";"), u';'), 2);
    EXPECT_EQ(fw::countFields(QStringLiteral("1280;800;80;60"), QStringLiteral(";")), 4);
    EXPECT_EQ(fw::countFields(QStringLiteral("a\tb\t"), u'\t'), 3);
}

// A separator of several characters is found without overlap, so countFields, field and split agree.
TEST(Fields, CountAgreesWithFieldForOverlappingSeparators)
{
    struct Case {
        const char* text;
        const char* separator;
        int fields;
    };
    // Matches are found left to right without overlap: "8888" splits at 0 and 2 into three empty
    // fields, while "888" splits only at 0, leaving "" and "8".
    for (const Case& c : {Case{"888", "88", 2}, Case{"8888", "88", 3}, Case{"aaaaa", "aa", 3},
                          Case{"a::::b", "::", 3}, Case{":::", "::", 2}}) {
        const QString text = QString::fromLatin1(c.text);
        const QString separator = QString::fromLatin1(c.separator);
        SCOPED_TRACE(text + QStringLiteral(" / ") + separator);
        EXPECT_EQ(fw::countFields(text, separator), c.fields);
        EXPECT_EQ(text.split(separator).size(), c.fields);
        EXPECT_EQ(fw::field(text, separator, c.fields), text.split(separator).last());
        EXPECT_EQ(fw::field(text, separator, c.fields + 1), QString());
    }
}

// Only the whole words "Command" and "Cmd" become "Ctrl"; lowercase "command" and longer words
// that start with them stay as they are.
TEST(PlatformKeyName, CommandBecomesCtrl)
{
    EXPECT_EQ(fw::platformKeyName(QStringLiteral("Press Command + \".\" to stop.")),
              QStringLiteral("Press Ctrl + \".\" to stop."));
    EXPECT_EQ(fw::platformKeyName(QStringLiteral("Press \"Command key\" + \".\"  to stop")),
              QStringLiteral("Press \"Ctrl key\" + \".\"  to stop"));
    EXPECT_EQ(fw::platformKeyName(QStringLiteral("Cmd+Shift+H")), QStringLiteral("Ctrl+Shift+H"));
    EXPECT_EQ(fw::platformKeyName(QStringLiteral("Command-period")), QStringLiteral("Ctrl-period"));
    // Not key names: a menu command, longer words.
    EXPECT_EQ(fw::platformKeyName(QStringLiteral("the menu command")), QStringLiteral("the menu command"));
    EXPECT_EQ(fw::platformKeyName(QStringLiteral("Commander Cmdlet")), QStringLiteral("Commander Cmdlet"));
    EXPECT_EQ(fw::platformKeyName(QString()), QString());
}

TEST(CurrentYear, ClockCanBeFixed)
{
    const int real = fw::currentYear();
    EXPECT_GE(real, 2024);
    // The fixed year stays until std::nullopt clears it, and clearing it brings back the real
    // clock so later tests are unaffected.
    fw::setCurrentYearForTesting(1999);
    EXPECT_EQ(fw::currentYear(), 1999);
    fw::setCurrentYearForTesting(std::nullopt);
    EXPECT_EQ(fw::currentYear(), real);
}

} // namespace
