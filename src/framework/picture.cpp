#include "framework/picture.h"

#include "framework/errors.h"
#include "framework/filebytes.h"
#include "framework/jpegcheck.h"
#include "framework/jpegdecoder.h"
#include "framework/jpegread.h"
#include "framework/picturelimits.h"
#include "framework/picturememory.h"
#include "framework/savefile.h"

#include <Magick++.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <utility>
#include <vector>

namespace fw {

namespace {

constexpr qint64 allocationLimitBytes = qint64(Picture::allocationLimitMiB) * 1024 * 1024;

// The one place where the decoders' limits are set: Qt's readers refuse any picture whose pixels need
// more than the limit, and ImageMagick gets the same budget in pixels.
void configureImageReaders()
{
    static std::once_flag once;
    std::call_once(once, [] { QImageReader::setAllocationLimit(Picture::allocationLimitMiB); });
}

void initialiseMagick()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Magick::InitializeMagick(nullptr);
        Magick::ResourceLimits::area(MagickCore::MagickSizeType(allocationLimitBytes / 4));
        Magick::ResourceLimits::listLength(64);
        // A picture that does not fit in memory is refused, never cached on disk: a few bytes claiming a
        // huge picture had it write gigabytes.
        Magick::ResourceLimits::disk(0);
    });
}

bool exceedsAllocationLimit(qint64 width, qint64 height)
{
    return width <= 0 || height <= 0 || width > allocationLimitBytes / 4 / height;
}

QString nativePath(const QString& path) { return QDir::toNativeSeparators(path); }

QImage to32Bit(QImage image)
{
    if (image.isNull() || image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32)
        return image;
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// ---- Signatures ---------------------------------------------------------------------------------

constexpr qint64 signatureLength = 526;

bool isPSD(const QByteArray& head) { return head.startsWith("8BPS"); }

// A PICT file: 512 bytes of application header, the picture size and frame, then the version opcode,
// 0x0011 0x02FF for version 2 or 0x11 0x01 for version 1.
bool isPICT(const QByteArray& head)
{
    if (head.size() < signatureLength)
        return false;
    const auto at = [&head](int i) { return static_cast<unsigned char>(head.at(i)); };
    return (at(522) == 0x00 && at(523) == 0x11 && at(524) == 0x02 && at(525) == 0xFF)
        || (at(522) == 0x11 && at(523) == 0x01);
}

bool isJPEG(const QByteArray& head)
{
    return head.size() >= 2 && static_cast<unsigned char>(head.at(0)) == 0xFF
        && static_cast<unsigned char>(head.at(1)) == 0xD8;
}

bool isPNG(const QByteArray& head) { return head.startsWith(QByteArray("\x89PNG\r\n\x1A\n", 8)); }

// ---- Completeness -------------------------------------------------------------------------------

// Reads a device in large blocks, for a quick pass over a file's bytes.
class ByteScanner {
public:
    explicit ByteScanner(QIODevice& device) : device_(device), buffer_(1 << 20) {}

    int next()
    {
        if (!fill())
            return -1;
        return static_cast<unsigned char>(buffer_[pos_++]);
    }

    bool skip(qint64 count)
    {
        while (count > 0) {
            if (!fill())
                return false;
            const qint64 step = std::min<qint64>(count, end_ - pos_);
            pos_ += step;
            count -= step;
        }
        return true;
    }

private:
    bool fill()
    {
        if (pos_ < end_)
            return true;
        const qint64 got = device_.read(buffer_.data(), static_cast<qint64>(buffer_.size()));
        pos_ = 0;
        end_ = got > 0 ? got : 0;
        return end_ > 0;
    }

    QIODevice& device_;
    std::vector<char> buffer_;
    qint64 pos_ = 0;
    qint64 end_ = 0;
};

// Whether a GIF file holds its first picture whole: the decoder shows a GIF that was cut short with its
// missing part blank. The blocks are followed up to the end of the first picture's data.
bool gifFirstFrameComplete(QIODevice& device)
{
    ByteScanner in(device);
    const auto colourTableBytes = [](int flags) { return (flags & 0x80) ? 3 * (2 << (flags & 7)) : 0; };
    const auto skipSubBlocks = [&in] {
        for (;;) {
            const int length = in.next();
            if (length < 0)
                return false;
            if (length == 0)
                return true;
            if (!in.skip(length))
                return false;
        }
    };
    if (!in.skip(10))
        return false;
    const int screenFlags = in.next();
    if (screenFlags < 0 || !in.skip(2 + colourTableBytes(screenFlags)))
        return false;
    for (;;) {
        const int block = in.next();
        if (block == 0x21) { // extension: label, then data blocks
            if (in.next() < 0 || !skipSubBlocks())
                return false;
        } else if (block == 0x2C) { // picture: position and size, flags, colour table, code size, data
            if (!in.skip(8))
                return false;
            const int flags = in.next();
            if (flags < 0 || !in.skip(colourTableBytes(flags) + 1))
                return false;
            return skipSubBlocks();
        } else {
            return false; // trailer before any picture, or not a block
        }
    }
}

quint32 littleEndian(const QByteArray& bytes, int at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

// Whether an uncompressed BMP file holds all its rows: the decoder shows the missing rows of a file that
// was cut short as black. Compressed and old-style files are left to the decoder.
bool bmpRowsComplete(const QByteArray& head, qint64 fileSize)
{
    if (head.size() < 34 || !head.startsWith("BM") || littleEndian(head, 14, 4) < 40)
        return true;
    const quint32 compression = littleEndian(head, 30, 4);
    if (compression != 0 && compression != 3 && compression != 6)
        return true;
    const qint64 width = std::abs(static_cast<qint64>(static_cast<qint32>(littleEndian(head, 18, 4))));
    const qint64 height = std::abs(static_cast<qint64>(static_cast<qint32>(littleEndian(head, 22, 4))));
    const qint64 bitsPerPixel = littleEndian(head, 28, 2);
    if (exceedsAllocationLimit(width, height) || bitsPerPixel > 64)
        return false;
    const qint64 rowBytes = (bitsPerPixel * width + 31) / 32 * 4;
    return fileSize >= qint64(littleEndian(head, 10, 4)) + rowBytes * height;
}

// ---- Decoders -----------------------------------------------------------------------------------

// Whether a Photoshop file holds its whole merged picture: ImageMagick shows a file that was cut short
// without a word. The sections are followed by their lengths up to the end of the picture data.
bool psdComplete(const QByteArray& bytes)
{
    qint64 at = 0;
    const auto bigEndian = [&bytes, &at](int size) -> qint64 {
        if (at < 0 || at + size > bytes.size()) {
            at = -1;
            return 0;
        }
        quint64 value = 0;
        for (int i = 0; i < size; ++i)
            value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
        at += size;
        if (value > quint64(std::numeric_limits<qint32>::max()) * 4) { // beyond any file we read
            at = -1;
            return 0;
        }
        return static_cast<qint64>(value);
    };
    at = 4;
    const qint64 version = bigEndian(2);
    if (version != 1 && version != 2)
        return false;
    at = 12;
    const qint64 channels = bigEndian(2);
    const qint64 height = bigEndian(4);
    const qint64 width = bigEndian(4);
    const qint64 depth = bigEndian(2);
    at = 26;
    at += bigEndian(4);                      // colour mode data
    at = at < 0 ? -1 : at + bigEndian(4);    // image resources
    at = at < 0 ? -1 : at + bigEndian(version == 1 ? 4 : 8); // layers and masks
    const qint64 compression = bigEndian(2);
    if (at < 0 || channels < 1 || exceedsAllocationLimit(width, height) || depth < 1 || depth > 32)
        return false;
    const qint64 rows = channels * height;
    if (compression == 0)
        return bytes.size() - at >= rows * ((width * depth + 7) / 8);
    if (compression == 1) { // a table of the packed rows' lengths, then the rows
        qint64 packed = 0;
        for (qint64 row = 0; row < rows && at >= 0; ++row)
            packed += bigEndian(version == 1 ? 2 : 4);
        return at >= 0 && bytes.size() - at >= packed;
    }
    return at < bytes.size(); // zipped: only its presence can be told here
}

// Photoshop and PICT through ImageMagick, always with the coder named, from the file's bytes (so that
// nothing in the file name is read as an ImageMagick option).
QImage decodeWithMagick(QFile& file, const char* coder)
{
    initialiseMagick();
    if (file.size() > allocationLimitBytes || !file.seek(0))
        return {};
    const QByteArray bytes = file.readAll();
    if (bytes.size() != file.size() || (std::strcmp(coder, "PSD") == 0 && !psdComplete(bytes)))
        return {};
    try {
        Magick::Image image;
        image.quiet(true);
        image.subImage(0);
        image.subRange(1);
        image.magick(coder);
        image.ping(Magick::Blob(bytes.constData(), static_cast<size_t>(bytes.size())));
        if (!pixelsFitFileSize(QSize(int(std::min<size_t>(image.columns(), std::numeric_limits<int>::max())), int(std::min<size_t>(image.rows(), std::numeric_limits<int>::max()))),
                               bytes.size()))
            return {};
        image.read(Magick::Blob(bytes.constData(), static_cast<size_t>(bytes.size())), Magick::Geometry(),
                   coder);
        const size_t width = image.columns();
        const size_t height = image.rows();
        if (exceedsAllocationLimit(static_cast<qint64>(width), static_cast<qint64>(height)))
            return {};
        if (image.colorSpace() != Magick::sRGBColorspace)
            image.colorSpace(Magick::sRGBColorspace);
        QImage pixels(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGBA8888);
        if (pixels.isNull())
            return {};
        image.write(0, 0, width, height, "RGBA", Magick::CharPixel, pixels.bits());
        return pixels.convertToFormat(image.matte() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    } catch (const std::exception&) {
        return {};
    }
}

// The scale in eighths at which a JPEG of that size decodes for `longerSideAtLeast`: the smallest whose
// longer side is still at least that long, among 1/8 to 4/8 and the whole. The decoder reduces each block
// of 8 x 8 pixels on its own, which garbles fine detail at its edges; halved or less, a picture filtered
// down further hides that, but 5/8 to 7/8 leave too little to filter (fine stripes fitted from 5/8 are
// as far from the whole picture filtered down as when fitted from 1/2).
int reducedEighths(QSize size, int longerSideAtLeast)
{
    const auto longer = [size](int eighths) {
        const QSize scaled = jpegEighthsSize(size, eighths);
        return std::max(scaled.width(), scaled.height());
    };
    int eighths = 1;
    while (eighths < 8 && longer(eighths) < longerSideAtLeast)
        ++eighths;
    return eighths <= 4 ? eighths : 8;
}

// The DCT scale denominator (2, 4 or 8; 1 for the whole size) at which the threads decode a JPEG of that
// size: the smallest picture whose longer side is still at least that long.
int reducedDenominator(QSize size, int longerSideAtLeast)
{
    const int longer = std::max(size.width(), size.height());
    int denominator = 8;
    while (denominator > 1 && longer / denominator < longerSideAtLeast)
        denominator /= 2;
    return denominator;
}

// The picture a reader makes, unless the size it claims is beyond the limits. With `longerSideAtLeast`
// above 0 a JPEG decodes at the reduced scale of Picture::reducedSize() (done by the decoder itself).
// `fileSize` receives the picture's size in the file.
QImage readPicture(QImageReader& reader, qint64 fileBytes, bool jpeg, int longerSideAtLeast, QSize* fileSize)
{
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (size.isValid() && (exceedsAllocationLimit(size.width(), size.height()) || !pixelsFitFileSize(size, fileBytes)))
        return {};
    if (longerSideAtLeast > 0 && jpeg && reader.format() == "jpeg" && size.isValid()) {
        // DCT scaling: the whole stream is still decoded, at a fraction of the cost.
        const QSize reduced = Picture::reducedSize(size, longerSideAtLeast);
        if (reduced != size)
            reader.setScaledSize(reduced);
    }
    // A decoder that fills a given image of its own format and size writes into our memory, which
    // costs far fewer page faults for a large photo than the decoder's own allocation.
    QImage image;
    const QSize target = reader.scaledSize().isValid() ? reader.scaledSize() : size;
    const QImage::Format format = reader.imageFormat();
    if (target.isValid() && (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32)) {
        try {
            image = newImage(target.width(), target.height(), format);
        } catch (const Error&) {
            // short of memory: the decoder tries on its own and refuses the picture if it cannot
        }
    }
    if (!reader.read(&image))
        return {};
    // The size a reader claims before decoding may not be the picture's (a GIF's screen may be smaller
    // than its picture): it stands only for a picture decoded at a reduced scale.
    if (fileSize)
        *fileSize = reader.scaledSize().isValid() && size.isValid() ? size : image.size();
    return to32Bit(std::move(image));
}

// The picture a reader makes of bytes in memory.
QImage readPicture(const QByteArray& bytes, bool jpeg, int longerSideAtLeast, QSize* fileSize)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    return readPicture(reader, bytes.size(), jpeg, longerSideAtLeast, fileSize);
}

// Whether the threads decode a sound JPEG faster than the usual decoder: where every component has a
// sample for every pixel. Where the colour has fewer samples (4:2:0, 4:2:2), the usual decoder's
// upsampling is so fast that the threads gain nothing at any scale, and lose on a busy machine.
bool threadsGain(const JpegLayout& layout)
{
    for (int c = 0; c < layout.componentCount; ++c)
        if (layout.components[c].h != layout.maxH || layout.components[c].v != layout.maxV)
            return false;
    return true;
}

// A sound JPEG decoded at a reduced scale on several threads; none when it is not worth the threads or
// refused by the limits.
QImage decodeOnThreads(const QByteArray& bytes, const JpegLayout& layout, int longerSideAtLeast, int threads,
                       QSize* fileSize)
{
    const QSize size(layout.width, layout.height);
    const int denominator = reducedDenominator(size, longerSideAtLeast);
    if (denominator == 1 || !threadsGain(layout) || exceedsAllocationLimit(size.width(), size.height())
        || !pixelsFitFileSize(size, bytes.size()))
        return {};
    QImage image = decodeJpegReduced(reinterpret_cast<const uchar*>(bytes.constData()), layout, denominator, threads);
    if (!image.isNull() && fileSize)
        *fileSize = size;
    return image;
}

// A JPEG file's bytes decoded, after one pass over its structure: on threads, the layout of a sound file
// shows it whole with one scan; any other file is walked for its scans and its end marker.
QImage decodeJpeg(const QByteArray& bytes, int longerSideAtLeast, int threads, QSize* fileSize)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    // A thread's stretch of data gains from about a megabyte on: below that, starting the threads for
    // each pass and falling into step cost what the threads save.
    const int parts = int(std::min<qint64>(threads, bytes.size() / (1024 * 1024)));
    std::optional<JpegLayout> layout;
    if (longerSideAtLeast > 0 && parts > 1)
        layout = readJpegLayout(data, bytes.size());
    if (layout) {
        if (QImage image = decodeOnThreads(bytes, *layout, longerSideAtLeast, parts, fileSize); !image.isNull())
            return image;
    } else if (const JpegMarkers markers = walkJpegMarkers(data, bytes.size());
               markers.scans > jpegScanLimit || !markers.reachesEnd) {
        return {};
    }
    if (longerSideAtLeast > 0) {
        QSize size;
        const auto eighthsFor = [&](QSize claimed) {
            size = claimed;
            if (exceedsAllocationLimit(claimed.width(), claimed.height()) || !pixelsFitFileSize(claimed, bytes.size()))
                return 0;
            return reducedEighths(claimed, longerSideAtLeast);
        };
        if (std::optional<QImage> image = decodeJpegEighths(data, bytes.size(), eighthsFor)) {
            if (!image->isNull() && fileSize)
                *fileSize = size;
            return std::move(*image);
        }
    }
    return readPicture(bytes, true, longerSideAtLeast, fileSize);
}

// A whole file read into the memory of the last file this thread read: a photo's pages are in place
// already. A thread keeps no more than a large photo's file.
class ThreadFileBytes {
public:
    ThreadFileBytes() : bytes_(std::exchange(kept(), QByteArray())) {}
    ~ThreadFileBytes()
    {
        if (bytes_.capacity() <= keptBytes)
            kept() = std::move(bytes_);
    }
    ThreadFileBytes(const ThreadFileBytes&) = delete;
    ThreadFileBytes& operator=(const ThreadFileBytes&) = delete;

    // Reads the open file whole (see readFileBytesInto); false when it cannot be.
    bool read(QFile& file) { return readFileBytesInto(file, allocationLimitBytes, bytes_); }
    const QByteArray& bytes() const { return bytes_; }

private:
    static constexpr qsizetype keptBytes = qsizetype(32) << 20;
    static QByteArray& kept()
    {
        thread_local QByteArray memory;
        return memory;
    }
    QByteArray bytes_;
};

// Decodes an open file as a picture; `longerSideAtLeast` above 0 lets a JPEG decode at a reduced scale,
// on up to `threads` threads. JPEG and PNG files are read into memory once and checked and decoded there.
QImage decodeOpened(QFile& file, int longerSideAtLeast, int threads, QSize* fileSize)
{
    const QByteArray head = file.read(signatureLength);
    if (isPSD(head))
        return decodeWithMagick(file, "PSD");
    if (isPICT(head))
        return decodeWithMagick(file, "PICT");
    if (isJPEG(head) || isPNG(head)) {
        ThreadFileBytes read;
        if (!read.read(file))
            return {};
        const QByteArray& bytes = read.bytes();
        if (isJPEG(head))
            return decodeJpeg(bytes, longerSideAtLeast, threads, fileSize);
        return pngChunksFitFile(bytes) ? readPicture(bytes, false, longerSideAtLeast, fileSize) : QImage();
    }
    if (head.startsWith("GIF8")
        && (!gifScreenFitsFile(head, file.size()) || !file.seek(0) || !gifFirstFrameComplete(file)))
        return {};
    if (!bmpRowsComplete(head, file.size()) || !file.seek(0))
        return {};
    QImageReader reader(&file);
    return readPicture(reader, file.size(), false, longerSideAtLeast, fileSize);
}

// The same for a file by its path. A file that changed while it was read (its signature read from one
// version, its pixels from another) is none.
QImage decode(const QString& path, int longerSideAtLeast, int threads, QSize* fileSize = nullptr)
{
    configureImageReaders();
    const QFileInfo info(path);
    if (!info.isFile() || info.size() <= 0)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const std::optional<FileStamp> before = stampOf(file);
    QImage image = decodeOpened(file, longerSideAtLeast, threads, fileSize);
    if (image.isNull() || stampOf(file) != before)
        return {};
    return image;
}

} // namespace

QImage newImage(int width, int height, QImage::Format format)
{
    constexpr std::size_t hugePage = std::size_t(2) << 20;
    const auto failed = [&] {
        return Error(QStringLiteral("Not enough memory for a picture of %1 x %2 pixels.").arg(width).arg(height));
    };
    if (width < 1 || height < 1)
        throw failed();
    const qsizetype bytesPerLine = qsizetype(width) * 4; // every format used here has 32-bit pixels
    const auto bytes = static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(height);
    if (bytes < hugePage || bytes / static_cast<std::size_t>(height) != static_cast<std::size_t>(bytesPerLine)) {
        QImage image(width, height, format);
        if (image.isNull())
            throw failed();
        return image;
    }
    auto taken = std::make_unique<PictureMemory>();
    *taken = takePictureMemory(bytes);
    if (!taken->memory)
        throw failed();
    const auto giveBack = [](void* block) {
        givePictureMemoryBack(*static_cast<PictureMemory*>(block));
        delete static_cast<PictureMemory*>(block);
    };
    uchar* const bits = static_cast<uchar*>(taken->memory);
    return QImage(bits, width, height, bytesPerLine, format, giveBack, taken.release());
}

Picture::Picture(int width, int height)
{
    if (width < 1 || height < 1)
        throw OutOfBoundsError(QStringLiteral("A picture of %1 x %2 pixels cannot be made.").arg(width).arg(height));
    image_ = newImage(width, height);
    image_.fill(Qt::white);
}

Picture::Picture(QImage image)
{
    if (image.isNull())
        throw NilObjectError(QStringLiteral("The picture does not exist."));
    const QSize size = image.size();
    image_ = to32Bit(std::move(image));
    if (image_.isNull())
        throw Error(QStringLiteral("Not enough memory for a picture of %1 x %2 pixels.")
                        .arg(size.width())
                        .arg(size.height()));
}

QSize Picture::reducedSize(QSize size, int longerSideAtLeast)
{
    return jpegEighthsSize(size, reducedEighths(size, longerSideAtLeast));
}

PicturePtr Picture::open(const QString& path, int longerSideAtLeast, int threads)
{
    QSize fileSize;
    QImage image = decode(path, longerSideAtLeast, threads, &fileSize);
    if (image.isNull())
        return nullptr;
    auto picture = std::make_shared<Picture>(std::move(image));
    if (fileSize.isValid())
        picture->fileSize_ = fileSize;
    return picture;
}

bool Picture::opensAsPicture(const QString& path)
{
    // A JPEG file whose structure is sound decodes: its scan data need not be decoded to know it.
    QFile file(path);
    if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly)) {
        const QByteArray head = file.read(signatureLength);
        if (isJPEG(head) && !isPICT(head)) {
            configureImageReaders();
            ThreadFileBytes read;
            if (!read.read(file))
                return false;
            const QByteArray& bytes = read.bytes();
            const std::optional<JpegLayout> layout =
                readJpegLayout(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
            if (layout && !exceedsAllocationLimit(layout->width, layout->height)
                && pixelsFitFileSize(QSize(layout->width, layout->height), bytes.size()))
                return true;
            return !decodeJpeg(bytes, 1, 1, nullptr).isNull();
        }
    }
    return !decode(path, 1, 1).isNull();
}

PicturePtr Picture::fromResource(const QString& fileName)
{
    return open(QStringLiteral(":/") + fileName);
}

void Picture::saveAsJPEG(const QString& path, int quality) const
{
    if (quality < -1 || quality > 100)
        throw OutOfBoundsError(QStringLiteral("The JPEG quality %1 is out of range.").arg(quality));

    // JPEG has no transparency: transparent parts are shown on white, as when drawn into a new picture.
    QImage opaque = image_;
    if (opaque.hasAlphaChannel()) {
        opaque = QImage(image_.size(), QImage::Format_RGB32);
        if (opaque.isNull())
            throw IOError(QStringLiteral("Not enough memory to save \"%1\".").arg(nativePath(path)));
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image_);
    }

    // Encoded first, then written whole: a failed save leaves the old file as it was.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(opaque))
        throw IOError(QStringLiteral("The file \"%1\" cannot be written: %2").arg(nativePath(path), writer.errorString()));
    writeWholeFile(path, bytes, AtTarget::FollowLinkToFile);
}

} // namespace fw
