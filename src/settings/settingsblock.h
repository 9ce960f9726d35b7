#pragma once

#include "settings/settingsrecord.h"

#include <QChar>
#include <QStringList>
#include <functional>
#include <optional>

namespace fw {
class TextOutputStream;
class TextInputStream;
} // namespace fw

// The settings block, shared by the preferences file (separator ";") and the gallery list file
// (separator TAB): 19 pairs of a comment line and a value line, then "//" and "// EOF".
//
// Reversible encoding. The block's format has no escape of its own. Our files stay byte for byte in that
// format for every value that holds none of the characters below; only such values are written otherwise:
//   - In a field of a value line with several fields: the block's separator, CR, LF and U+001F.
//   - In a single-value line (read whole, never cut): CR, LF and U+001F.
// Each such character is written as U+001F (the ASCII unit separator, a control character that no one
// types and that the format never holds otherwise) followed by one letter:
//   TAB -> US 'T', LF -> US 'N', CR -> US 'R', ";" -> US 'S', US itself -> US 'E';
//   any other separator character c -> US 'u' and the four hexadecimal digits of c.
// The reader undoes it: US followed by one of those letters gives the character back; a US followed by
// anything else (only a hand-edited file can hold one) is kept as it stands. So every value survives a write
// and a read unchanged, the separator, TAB, CR and LF included. TAB needs no escape in a ";" block and ";"
// none in a TAB block: they are written as they stand there.
namespace settings {

inline constexpr QChar PreferencesSeparator = u';';
inline constexpr QChar GalleryListSeparator = u'\t';

// The pair-18 values of a gallery list file: the slide size and thumbnail size sliders.
struct SliderValues {
    qint64 slide = 0;
    qint64 thumb = 0;
};

// Encodes one field of a value line with several fields, and decodes a field or a whole line.
QString encodeField(const QString& value, QChar separator);
QString encodeWholeLine(const QString& value);
QString decodeValue(const QString& text);

// The 40 lines of the block, in order, each without line end. Pair 18 holds lastSizeImage and lastSizeThumb,
// or the slider values when they are given (the gallery list file).
QStringList settingsBlockLines(const SettingsRecord& record, QChar separator,
                               std::optional<SliderValues> pair18 = std::nullopt);
// Writes those 40 lines, one WriteLine each. Throws what the stream throws.
void writeSettingsBlock(fw::TextOutputStream& stream, const SettingsRecord& record, QChar separator,
                        std::optional<SliderValues> pair18 = std::nullopt);

// Reads the 19 pairs (38 lines, one call of nextLine each; the closing "//" and "// EOF" are not read):
// every comment line is discarded unread, every value line assigned to its settings. Pair 18 is read into
// lastSizeImage and lastSizeThumb in both files. A line past the end must come back as empty text, so
// missing settings become empty text, black twins and 0. Numbers are taken as read (guarded where
// they are used); only colour components are clamped to 0..255 when the twin is made.
using LineSource = std::function<QString()>;
void readSettingsBlock(const LineSource& nextLine, SettingsRecord& record, QChar separator);
void readSettingsBlock(fw::TextInputStream& stream, SettingsRecord& record, QChar separator);
// Reads the pairs from lines[first], lines[first + 1], ...; lines past the end of the list read as empty.
void readSettingsBlock(const QStringList& lines, qsizetype first, SettingsRecord& record, QChar separator);

} // namespace settings
