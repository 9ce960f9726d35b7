#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace fw {

// Text-to-number conversion as the application uses it everywhere: reads the decimal number that the text begins with and
// answers 0 when it begins with none. Leading blanks (spaces and TABs) are skipped; then an optional sign,
// ASCII digits, an optional fraction (".5" and "5." are numbers) and an optional exponent ("e" or "E", an
// optional sign and at least one digit; "1e" reads as 1). Everything after the number is ignored. The C
// locale is always used, whatever QLocale or setlocale say ("1,8" reads as 1). A number too large for a
// double gives plus or minus infinity.
double toNumber(const QString& text);

// The number that the text begins with (as toNumber reads it), truncated toward zero into a signed 64-bit
// integer. Values beyond the range saturate at its ends; never undefined behaviour. A number written without
// fraction or exponent is taken exactly (no detour through double), so every 64-bit integer that
// numberText writes reads back unchanged.
qint64 toInt64(const QString& text);

// toInt64, saturated to the range of int.
int toInt(const QString& text);

// Plain decimal text of an integer: a minus sign for a negative value, no grouping, no leading zeros.
QString numberText(qint64 value);

// Shortest decimal text of a number that reads back as the same number: no decimal point when it is
// whole ("20", not "20.0"), its digits otherwise ("12.5"); an exponent only where fixed notation would
// be longer. Infinities read back as 0, so they are written as "0".
QString decimalText(double value);

// Field n (counted from 1) of a text cut at every occurrence of the separator; empty text when the text has
// fewer fields or n is below 1. With an empty separator the whole text is field 1.
QString field(const QString& text, const QString& separator, int n);
QString field(const QString& text, QChar separator, int n);

// The number of fields of a text cut at the separator: one more than the number of separators, and 0 for an
// empty text.
int countFields(const QString& text, const QString& separator);
int countFields(const QString& text, QChar separator);

// The one mapping from the key names in the application's texts to this platform's: every whole word "Command" or "Cmd"
// (as written, capitalised) in the text becomes "Ctrl"; the rest of the text is kept. "Press Command + "."
// to stop." gives "Press Ctrl + "." to stop.", "Cmd+Shift+H" gives "Ctrl+Shift+H". A lower-case "command"
// (a menu command) is not a key name and stays.
QString platformKeyName(const QString& text);

// The current year in the local time zone. Tests can fix it; std::nullopt returns to the clock.
int currentYear();
void setCurrentYearForTesting(std::optional<int> year);

} // namespace fw
