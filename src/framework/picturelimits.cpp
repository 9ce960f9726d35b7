#include "framework/picturelimits.h"

#include <algorithm>
#include <cstring>

namespace fw {

namespace {

quint32 bigEndian32(const uchar* at)
{
    return (quint32(at[0]) << 24) | (quint32(at[1]) << 16) | (quint32(at[2]) << 8) | quint32(at[3]);
}

} // namespace

bool pixelsFitFileSize(QSize size, qint64 fileBytes)
{
    const qint64 pixels = qint64(std::max(size.width(), 0)) * std::max(size.height(), 0);
    return fileBytes > 0 && pixels / fileBytes < pixelsPerFileByteLimit;
}

JpegMarkers walkJpegMarkers(const uchar* data, qint64 size)
{
    JpegMarkers found;
    if (size < 2 || data[0] != 0xFF || data[1] != 0xD8)
        return found;
    qint64 pos = 2; // past the start-of-image marker
    for (;;) {
        const void* hit = std::memchr(data + pos, 0xFF, static_cast<size_t>(size - pos));
        if (!hit)
            return found;
        pos = static_cast<const uchar*>(hit) - data + 1;
        while (pos < size && data[pos] == 0xFF)
            ++pos;
        if (pos >= size)
            return found;
        const uchar marker = data[pos++];
        if (marker == 0xD9) {
            found.reachesEnd = true;
            return found;
        }
        if (marker == 0x00 || marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // stuffed byte, restart marker or another marker without a length
        if (marker == 0xDA)
            ++found.scans;
        if (size - pos < 2)
            return found;
        const qint64 length = (qint64(data[pos]) << 8) | data[pos + 1];
        if (length < 2 || length > size - pos)
            return found; // cut short or damaged
        pos += length;
    }
}

// Follows the chunks by their lengths up to the end chunk: each must fit in the rest of the file (lengths
// above 2^31 - 1 are invalid in any case).
bool pngChunksFitFile(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const qint64 size = bytes.size();
    qint64 pos = 8; // past the signature
    while (size - pos >= 8) {
        const quint32 length = bigEndian32(data + pos);
        if (length > 0x7FFFFFFFu || qint64(length) + 12 > size - pos)
            return false;
        if (std::memcmp(data + pos + 4, "IEND", 4) == 0)
            return true;
        pos += qint64(length) + 12;
    }
    return true;
}

bool gifScreenFitsFile(const QByteArray& head, qint64 fileBytes)
{
    if (head.size() < 10)
        return true;
    const auto at = [&head](int i) { return int(uchar(head[i])); };
    return pixelsFitFileSize(QSize(at(6) | at(7) << 8, at(8) | at(9) << 8), fileBytes);
}

} // namespace fw
