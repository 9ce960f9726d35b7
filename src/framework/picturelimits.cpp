#include "framework/picturelimits.h"

#include <QByteArray>
#include <QFile>
#include <algorithm>
#include <cstring>

namespace fw {

namespace {

// The bytes of a file: mapped when it can be, read otherwise (a file among the application's resources).
class FileBytes {
public:
    explicit FileBytes(QFile& file) : file_(file)
    {
        const qint64 size = file.size();
        if (size <= 0)
            return;
        mapped_ = file.map(0, size);
        if (mapped_) {
            data_ = mapped_;
            size_ = size;
            return;
        }
        if (!file.seek(0))
            return;
        copy_ = file.readAll();
        data_ = reinterpret_cast<const uchar*>(copy_.constData());
        size_ = copy_.size();
    }
    ~FileBytes()
    {
        if (mapped_)
            file_.unmap(mapped_);
    }
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    const uchar* data() const { return data_; }
    qint64 size() const { return size_; }

private:
    QFile& file_;
    uchar* mapped_ = nullptr;
    QByteArray copy_;
    const uchar* data_ = nullptr;
    qint64 size_ = 0;
};

quint32 bigEndian32(const uchar* at)
{
    return (quint32(at[0]) << 24) | (quint32(at[1]) << 16) | (quint32(at[2]) << 8) | quint32(at[3]);
}

// Counts the start-of-scan markers, following the segments by their lengths and searching the compressed
// data for the next marker (a 0xFF byte there is followed by 0x00 or is a restart marker).
bool jpegScansWithinLimit(const uchar* data, qint64 size)
{
    int scans = 0;
    qint64 pos = 2; // past the start-of-image marker
    for (;;) {
        const void* hit = std::memchr(data + pos, 0xFF, static_cast<size_t>(size - pos));
        if (!hit)
            return true;
        pos = static_cast<const uchar*>(hit) - data + 1;
        while (pos < size && data[pos] == 0xFF)
            ++pos;
        if (pos >= size)
            return true;
        const uchar marker = data[pos++];
        if (marker == 0xD9)
            return true; // end of image
        if (marker == 0x00 || marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // stuffed byte, restart marker or another marker without a length
        if (marker == 0xDA && ++scans > jpegScanLimit)
            return false;
        if (size - pos < 2)
            return true;
        const qint64 length = (qint64(data[pos]) << 8) | data[pos + 1];
        if (length < 2 || length > size - pos)
            return true; // cut short or damaged: the decoder's checks refuse it
        pos += length;
    }
}

// Follows the chunks by their lengths up to the end chunk: each must fit in the rest of the file (lengths
// above 2^31 - 1 are invalid in any case).
bool pngChunksFitFile(const uchar* data, qint64 size)
{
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

} // namespace

bool pixelsFitFileSize(QSize size, qint64 fileBytes)
{
    const qint64 pixels = qint64(std::max(size.width(), 0)) * std::max(size.height(), 0);
    return fileBytes > 0 && pixels / fileBytes < pixelsPerFileByteLimit;
}

bool pictureWithinLimits(QFile& file)
{
    if (!file.seek(0))
        return false;
    const QByteArray head = file.peek(8);
    const bool jpeg = head.size() >= 2 && uchar(head[0]) == 0xFF && uchar(head[1]) == 0xD8;
    const bool png = head == QByteArray("\x89PNG\r\n\x1A\n", 8);
    if (head.startsWith("GIF8")) {
        // The reader makes a picture of the logical screen, whatever the size of the frames in it.
        const QByteArray screen = file.peek(10);
        if (screen.size() < 10)
            return true;
        const auto at = [&screen](int i) { return int(uchar(screen[i])); };
        return pixelsFitFileSize(QSize(at(6) | at(7) << 8, at(8) | at(9) << 8), file.size());
    }
    if (!jpeg && !png)
        return true;
    const FileBytes bytes(file);
    if (!bytes.data())
        return false;
    return jpeg ? jpegScansWithinLimit(bytes.data(), bytes.size()) : pngChunksFitFile(bytes.data(), bytes.size());
}

} // namespace fw
