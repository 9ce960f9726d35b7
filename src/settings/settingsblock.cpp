/*
 * Turns a settings record into the 40 lines of the settings block and back again. A static table
 * of 19 pairs ties each comment line to the record members its value line holds, given as pointers
 * to members of three kinds. The writer and the reader both walk that table in order, so the table
 * alone fixes the line layout. Values are escaped reversibly on the way out and decoded on the way
 * in. The reader draws its lines from a callable, so a stream and a list of lines share one
 * reading loop.
 */
#include "settings/settingsblock.h"

#include "framework/text.h"
#include "framework/textstream.h"

#include <algorithm>
#include <array>
#include <variant>
#include <vector>

namespace settings {

namespace {

// The escape mark U+001F: every escape written begins with it, and it is the only character the
// decoder reacts to.
constexpr QChar Escape = u'\x1F';

using TextSetting = QString SettingsRecord::*;
using ColourSetting = QColor SettingsRecord::*; // three fields: red, green, blue
using IntSetting = qint64 SettingsRecord::*;
using Setting = std::variant<TextSetting, ColourSetting, IntSetting>;

// One table row: the comment line, written as it stands, and the settings of its value line in
// field order, where a colour setting takes three fields.
struct Pair {
    const char* comment;
    std::vector<Setting> settings;
};

// The pair number counted from 1 of the row holding lastSizeImage and lastSizeThumb, whose value
// line the gallery list file replaces with slider values.
constexpr int SlidersPair = 18;

const std::array<Pair, 19>& pairs()
{
    using R = SettingsRecord;
    static const std::array<Pair, 19> table{{
        {"// JPEG compression", {&R::jpgQuality}},
        {"// Browser", {&R::theBrowser}},
        {"// Gallery page footer text and is a TAG)", {&R::footerText, &R::isTAG}},
        {"// Font-family", {&R::pageFonts}},
        {"// Gallery background color (hex and RGB)", {&R::index_bgColor, &R::index_bgColorRGB}},
        {"// Gallery index title color (hex and RGB)", {&R::index_titleColor, &R::index_titleColorRGB}},
        {"// Gallery index title size", {&R::index_titleSize}},
        {"// Thumbs per line, thumbs spacing and show file description home and pages",
         {&R::thumbsPerLine, &R::cellSpacing, &R::descrText, &R::descrText1}},
        {"// Gallery page title color (hex and RGB)", {&R::page_titleColor, &R::page_titleColorRGB}},
        {"// Gallery page title size", {&R::page_titleSize}},
        {"// Gallery page text color (hex and RGB)", {&R::page_textColor, &R::page_textColorRGB}},
        {"// Gallery page text size", {&R::page_textSize}},
        {"// Slide duration in seconds", {&R::slideTempo}},
        {"// Link text color (hex and RGB)", {&R::link_color, &R::link_colorRGB}},
        {"// Link text hover color (hex and RGB)", {&R::link_hoverColor, &R::link_hoverColorRGB}},
        {"// Link background color (hex and RGB)", {&R::link_bkgnd, &R::link_bkgndRGB}},
        {"// Window size (width, height) and position (top, left)", {&R::WWidth, &R::WHeight, &R::WTop, &R::WLeft}},
        {"// last size for image and thumb", {&R::lastSizeImage, &R::lastSizeThumb}},
        {"// links text (start, prev, menu, next, firstSpace and secondSpace)",
         {&R::linkStart, &R::linkPrev, &R::linkMenu, &R::linkNext, &R::linkSpace1, &R::linkSpace2}},
    }};
    return table;
}

// A row with a single text setting is written and read as the whole line and is never split at the
// separator, so its text may hold the separator unescaped; the JPEG compression and font family
// rows are of this kind.
bool isSingleValue(const Pair& pair)
{
    return pair.settings.size() == 1 && std::holds_alternative<TextSetting>(pair.settings.front());
}

// Only characters that encode marks as special arrive here. A separator other than ";" or TAB
// falls to the last case, so a "," separator is written as US, "u" and "002c", with the lower-case
// digits that arg gives for base 16.
QString escaped(QChar c)
{
    switch (c.unicode()) {
    case u'\t': return QString(Escape) + QChar(u'T');
    case u'\n': return QString(Escape) + QChar(u'N');
    case u'\r': return QString(Escape) + QChar(u'R');
    case u';': return QString(Escape) + QChar(u'S');
    case u'\x1F': return QString(Escape) + QChar(u'E');
    default:
        return QString(Escape) + u'u' + QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
}

// Without a separator only CR, LF and US are special, which is the whole-line case; a value
// holding none of the special characters comes back unchanged, so ordinary values keep the plain
// format.
QString encode(const QString& value, std::optional<QChar> separator)
{
    const auto special = [&](QChar c) {
        return c == u'\r' || c == u'\n' || c == Escape || (separator && c == *separator);
    };
    if (std::none_of(value.cbegin(), value.cend(), special))
        return value;
    QString out;
    out.reserve(value.size() + 8);
    for (QChar c : value) {
        if (special(c))
            out += escaped(c);
        else
            out += c;
    }
    return out;
}

// Builds one value line, where a colour twin becomes three decimal fields after its text; a black
// background therefore writes "#000000;0;0;0" in a ";" block.
QString valueLine(const SettingsRecord& record, const Pair& pair, QChar separator)
{
    if (isSingleValue(pair))
        return encodeWholeLine(record.*std::get<TextSetting>(pair.settings.front()));
    QStringList fields;
    for (const Setting& setting : pair.settings) {
        if (const auto* text = std::get_if<TextSetting>(&setting)) {
            fields << encodeField(record.**text, separator);
        } else if (const auto* colour = std::get_if<ColourSetting>(&setting)) {
            const QColor& c = record.**colour;
            fields << fw::numberText(c.red()) << fw::numberText(c.green()) << fw::numberText(c.blue());
        } else {
            fields << fw::numberText(record.*std::get<IntSetting>(setting));
        }
    }
    return fields.join(separator);
}

// n counts fields from 1 across the whole line and advances once per field, three times for a
// colour, so fields are taken in table order. Components go through colorFromComponents, so a
// stored 300 becomes 255.
void assignValueLine(SettingsRecord& record, const Pair& pair, const QString& line, QChar separator)
{
    if (isSingleValue(pair)) {
        record.*std::get<TextSetting>(pair.settings.front()) = decodeValue(line);
        return;
    }
    int n = 1;
    for (const Setting& setting : pair.settings) {
        if (const auto* text = std::get_if<TextSetting>(&setting)) {
            record.**text = decodeValue(fw::field(line, separator, n++));
        } else if (const auto* colour = std::get_if<ColourSetting>(&setting)) {
            const qint64 red = fw::toInt64(fw::field(line, separator, n++));
            const qint64 green = fw::toInt64(fw::field(line, separator, n++));
            const qint64 blue = fw::toInt64(fw::field(line, separator, n++));
            record.**colour = SettingsRecord::colorFromComponents(red, green, blue);
        } else {
            record.*std::get<IntSetting>(setting) = fw::toInt64(fw::field(line, separator, n++));
        }
    }
}

} // namespace

QString encodeField(const QString& value, QChar separator) { return encode(value, separator); }

QString encodeWholeLine(const QString& value) { return encode(value, std::nullopt); }

// Text without a US is returned as it is.
QString decodeValue(const QString& text)
{
    if (!text.contains(Escape))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A US in the last position has no letter after it and is copied as it stands.
        if (c != Escape || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        switch (text[i + 1].unicode()) {
        case u'T': out += u'\t'; ++i; continue;
        case u'N': out += u'\n'; ++i; continue;
        case u'R': out += u'\r'; ++i; continue;
        case u'S': out += u';'; ++i; continue;
        case u'E': out += Escape; ++i; continue;
        case u'u':
            // The "u" form needs four more characters, at i + 2 to i + 5. When all four are
            // hexadecimal the sequence becomes one character and i skips past them, so US "u002c"
            // gives ",". A shorter or non-hexadecimal tail falls through and keeps the US, and
            // later turns of the loop copy the letters after it.
            if (i + 5 < text.size()) {
                const QString digits = text.mid(i + 2, 4);
                const bool hex = std::all_of(digits.cbegin(), digits.cend(), [](QChar d) {
                    return (d >= u'0' && d <= u'9') || (d >= u'a' && d <= u'f') || (d >= u'A' && d <= u'F');
                });
                if (hex) {
                    out += QChar(static_cast<char16_t>(digits.toUInt(nullptr, 16)));
                    i += 5;
                    continue;
                }
            }
            break;
        default:
            break;
        }
        out += c; // not an escape we wrote: keep it as it stands
    }
    return out;
}

// k counts rows from 1 so it can be matched with SlidersPair. When slider values are given, row 18
// becomes "slide", separator, "thumb" instead of the record's two sizes, and the record is not
// read for that row.
QStringList settingsBlockLines(const SettingsRecord& record, QChar separator, std::optional<SliderValues> pair18)
{
    QStringList lines;
    lines.reserve(40);
    int k = 0;
    for (const Pair& pair : pairs()) {
        ++k;
        lines << QString::fromLatin1(pair.comment);
        if (k == SlidersPair && pair18)
            lines << fw::numberText(pair18->slide) + separator + fw::numberText(pair18->thumb);
        else
            lines << valueLine(record, pair, separator);
    }
    // These two closing lines bring the count to 40: 19 pairs of two lines, plus these two.
    lines << QStringLiteral("//") << QStringLiteral("// EOF");
    return lines;
}

void writeSettingsBlock(fw::TextOutputStream& stream, const SettingsRecord& record, QChar separator,
                        std::optional<SliderValues> pair18)
{
    for (const QString& line : settingsBlockLines(record, separator, pair18))
        stream.WriteLine(line);
}

// Each pair takes exactly two calls, comment then value, so a source that skipped or repeated a
// line would shift every pair after it.
void readSettingsBlock(const LineSource& nextLine, SettingsRecord& record, QChar separator)
{
    for (const Pair& pair : pairs()) {
        (void)nextLine(); // the comment line, never looked at
        assignValueLine(record, pair, nextLine(), separator);
    }
}

void readSettingsBlock(fw::TextInputStream& stream, SettingsRecord& record, QChar separator)
{
    // Each call takes the next line of the stream; the closing "//" and "// EOF" are left unread
    // in it.
    readSettingsBlock([&stream] { return stream.ReadLine(); }, record, separator);
}

void readSettingsBlock(const QStringList& lines, qsizetype first, SettingsRecord& record, QChar separator)
{
    // A negative start counts as 0; the lambda advances next by reference, and once it passes the
    // end every call gives empty text.
    qsizetype next = std::max<qsizetype>(first, 0);
    readSettingsBlock([&] { return next < lines.size() ? lines.at(next++) : QString(); }, record, separator);
}

} // namespace settings
