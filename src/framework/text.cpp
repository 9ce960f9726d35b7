/*
 * Implements the text helpers. scanNumber splits the decimal number that a text begins with into
 * ASCII digit strings. scanToDouble and toInt64 then turn those parts into a value, so every
 * conversion follows one grammar that does not depend on the locale. field and countFields find
 * separators left to right with QString::indexOf. The current year comes from the clock unless a
 * process-wide override, held in a function-local static, has been set.
 */
#include "framework/text.h"

#include <QDate>
#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace fw {

namespace {

bool isAsciiDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// The parts of the number at the start of a text, as ASCII. Empty intDigits and fracDigits: no number.
struct NumberScan {
    bool negative = false;
    std::string intDigits;  // digits before the decimal point
    std::string fracDigits; // digits after it
    bool hasExponent = false;
    bool exponentNegative = false;
    // Digits of the exponent without its sign, kept as text so that a huge exponent cannot
    // overflow during the scan.
    std::string exponentDigits;
    bool found() const { return !intDigits.empty() || !fracDigits.empty(); }
};

NumberScan scanNumber(const QString& text)
{
    NumberScan scan;
    const qsizetype size = text.size();
    qsizetype i = 0;
    // Only spaces and TABs count as leading blanks; a newline before the digits means there is no
    // number.
    while (i < size && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    if (i < size && (text[i] == u'+' || text[i] == u'-')) {
        scan.negative = text[i] == u'-';
        ++i;
    }
    while (i < size && isAsciiDigit(text[i]))
        scan.intDigits.push_back(char(text[i++].unicode()));
    if (i < size && text[i] == u'.') {
        qsizetype j = i + 1;
        std::string fraction;
        while (j < size && isAsciiDigit(text[j]))
            fraction.push_back(char(text[j++].unicode()));
        // A lone '.' with no digit on either side is not taken, so "." and "-." have found() false
        // and read as 0.
        if (!scan.intDigits.empty() || !fraction.empty()) {
            scan.fracDigits = std::move(fraction);
            i = j;
        }
    }
    if (!scan.found())
        return scan;
    // An 'e' without digits after it is left unread, so "1e" and "1e+" both read as 1.
    if (i < size && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        bool negative = false;
        if (j < size && (text[j] == u'+' || text[j] == u'-')) {
            negative = text[j] == u'-';
            ++j;
        }
        std::string digits;
        while (j < size && isAsciiDigit(text[j]))
            digits.push_back(char(text[j++].unicode()));
        if (!digits.empty()) {
            scan.hasExponent = true;
            scan.exponentNegative = negative;
            scan.exponentDigits = std::move(digits);
        }
    }
    return scan;
}

double scanToDouble(const NumberScan& scan)
{
    if (!scan.found())
        return 0.0;
    // The sign stays out of this text and is applied on return, so from_chars only sees an
    // unsigned number: "-.5" becomes "0.5" here and -0.5 at the end.
    std::string ascii = scan.intDigits.empty() ? std::string("0") : scan.intDigits;
    if (!scan.fracDigits.empty())
        ascii += '.' + scan.fracDigits;
    if (scan.hasExponent)
        ascii += std::string(scan.exponentNegative ? "e-" : "e") + scan.exponentDigits;
    double value = 0.0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value,
                                              std::chars_format::general);
    (void)end;
    // Example: "1e400" has intDigits "1", so the magnitude is 0, plus 400, which is positive and
    // gives infinity. "0.001e-400" has its first nonzero fraction digit at index 2, so the
    // magnitude is -3, minus 400, which gives 0.
    if (error == std::errc::result_out_of_range) {
        // Too large or too small for a double: decide by the decimal magnitude of the number.
        const auto firstNonZero = [](const std::string& digits) { return digits.find_first_not_of('0'); };
        long long magnitude = 0;
        const auto intStart = firstNonZero(scan.intDigits);
        if (intStart != std::string::npos) {
            magnitude = static_cast<long long>(scan.intDigits.size() - intStart) - 1;
        } else {
            const auto fracStart = firstNonZero(scan.fracDigits);
            magnitude = fracStart == std::string::npos ? std::numeric_limits<long long>::min() / 2
                                                      : -static_cast<long long>(fracStart) - 1;
        }
        long long exponent = 0;
        for (char digit : scan.exponentDigits) {
            exponent = exponent * 10 + (digit - '0');
            // The cap keeps exponent * 10 well inside long long, however many exponent digits
            // there are.
            if (exponent > 1'000'000'000LL)
                break; // far beyond any double: the sign is all that matters
        }
        magnitude += scan.exponentNegative ? -exponent : exponent;
        // A positive decimal magnitude means the number was too large, giving infinity; any other
        // means too small, giving 0.
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc()) {
        value = 0.0;
    }
    return scan.negative ? -value : value;
}

qint64 saturatedFromDouble(double value)
{
    // NaN has no integer value; mapping it to 0 keeps the cast below defined.
    if (std::isnan(value))
        return 0;
    // 2^63 is exactly representable; every double below it and at or above -2^63 fits after truncation.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    // -2^63 itself is not caught here: it reaches the cast and becomes the qint64 minimum exactly.
    if (value < -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::trunc(value));
}

std::optional<int>& yearOverride()
{
    // One override for the whole process, shared by currentYear and setCurrentYearForTesting.
    static std::optional<int> year;
    return year;
}

} // namespace

// Example: " -2.5e1x" skips the space and reads -, 2, .5 and e1, ignores the x, and gives -25.
double toNumber(const QString& text) { return scanToDouble(scanNumber(text)); }

qint64 toInt64(const QString& text)
{
    const NumberScan scan = scanNumber(text);
    if (!scan.found())
        return 0;
    // With an exponent the value goes through double: "1e3" gives 1000, and "1e30" saturates at
    // the qint64 maximum.
    if (scan.hasExponent)
        return saturatedFromDouble(scanToDouble(scan));
    // No exponent: truncation toward zero keeps the integer digits, taken exactly.
    if (scan.intDigits.empty())
        return 0;
    // unsigned long long holds up to 2^64-1, so 2^63, the magnitude of the qint64 minimum, still
    // parses exactly.
    unsigned long long magnitude = 0;
    const auto [end, error] = std::from_chars(scan.intDigits.data(),
                                              scan.intDigits.data() + scan.intDigits.size(), magnitude);
    (void)end;
    constexpr unsigned long long maxPositive = static_cast<unsigned long long>(std::numeric_limits<qint64>::max());
    // Digits beyond 2^64-1, or any magnitude above 2^63, saturate at the end that matches the
    // sign.
    if (error == std::errc::result_out_of_range || magnitude > maxPositive + 1)
        return scan.negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    if (scan.negative)
        return magnitude == maxPositive + 1 ? std::numeric_limits<qint64>::min() : -static_cast<qint64>(magnitude);
    // A positive 2^63 is one past the maximum and saturates.
    return magnitude > maxPositive ? std::numeric_limits<qint64>::max() : static_cast<qint64>(magnitude);
}

int toInt(const QString& text)
{
    const qint64 value = toInt64(text);
    // Example: "3000000000" reads as a 64-bit value above INT_MAX and gives INT_MAX.
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

QString numberText(qint64 value) { return QString::number(value); }

QString field(const QString& text, const QString& separator, int n)
{
    if (n < 1)
        return {};
    // With nothing to cut at, only field 1 exists.
    if (separator.isEmpty())
        return n == 1 ? text : QString();
    qsizetype start = 0;
    // Each pass skips one separator. Example: field("a,b,c", ",", 3) finds the commas at 1 and 3,
    // starts at index 4, and returns "c".
    for (int k = 1; k < n; ++k) {
        const qsizetype at = text.indexOf(separator, start);
        if (at < 0)
            return {};
        start = at + separator.size();
    }
    const qsizetype end = text.indexOf(separator, start);
    // When no separator follows, the field runs to the end of the text.
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

QString field(const QString& text, QChar separator, int n) { return field(text, QString(separator), n); }

int countFields(const QString& text, const QString& separator)
{
    if (text.isEmpty())
        return 0;
    if (separator.isEmpty())
        return 1;
    // Separators are found left to right without overlap, as field() finds them: "888" cut at "88" is
    // "" and "8", two fields.
    qsizetype separators = 0;
    for (qsizetype at = text.indexOf(separator); at >= 0; at = text.indexOf(separator, at + separator.size()))
        ++separators;
    // The count is capped so that adding one cannot overflow int.
    return separators >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                         : static_cast<int>(separators) + 1;
}

int countFields(const QString& text, QChar separator) { return countFields(text, QString(separator)); }

QString platformKeyName(const QString& text)
{
    // \b keeps words such as "Commander" unchanged; the expression is compiled once, as a static.
    static const QRegularExpression commandKey(QStringLiteral("\\b(?:Command|Cmd)\\b"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    QString result = text;
    result.replace(commandKey, QStringLiteral("Ctrl"));
    return result;
}

int currentYear()
{
    // Once an override is set, it wins over the clock.
    if (yearOverride())
        return *yearOverride();
    return QDate::currentDate().year();
}

void setCurrentYearForTesting(std::optional<int> year) { yearOverride() = year; }

} // namespace fw
