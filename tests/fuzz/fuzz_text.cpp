// The number and text helpers on any text: no crash, and the field helpers agree with QString::split.
// The first byte tells how many of the following characters form the separator (0 to 3).
#include "framework/text.h"
#include "fuzz_support.h"

#include <QStringList>
#include <algorithm>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int separatorLength = data[0] % 4;
    const QString all = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const QString separator = all.left(separatorLength);
    const QString text = all.mid(separatorLength);

    const int count = fw::countFields(text, separator);
    if (text.isEmpty()) {
        FUZZ_CHECK(count == 0);
    } else if (separator.isEmpty()) {
        FUZZ_CHECK(count == 1);
        FUZZ_CHECK(fw::field(text, separator, 1) == text);
    } else {
        const QStringList parts = text.split(separator);
        FUZZ_CHECK(count == parts.size());
        for (int n = 1; n <= std::min<int>(count, 64); ++n)
            FUZZ_CHECK(fw::field(text, separator, n) == parts[n - 1]);
        FUZZ_CHECK(fw::field(text, separator, count + 1).isEmpty());
        if (separator.size() == 1) {
            FUZZ_CHECK(fw::countFields(text, separator.at(0)) == count);
            FUZZ_CHECK(fw::field(text, separator.at(0), count) == parts.last());
        }
    }
    FUZZ_CHECK(fw::field(text, separator, 0).isEmpty());

    (void)fw::toNumber(text);
    const qint64 integer = fw::toInt64(text);
    FUZZ_CHECK(fw::toInt64(fw::numberText(integer)) == integer);
    const qint64 clamped = std::clamp<qint64>(integer, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    FUZZ_CHECK(fw::toInt(text) == clamped);
    (void)fw::platformKeyName(text);
    return 0;
}
