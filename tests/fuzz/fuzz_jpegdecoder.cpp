// The threaded reduced JPEG decoder on any bytes: no crash, and the picture of several threads is always
// the one a single thread decodes, whatever stretch of the data each thread guesses at, or none (threads
// whose stretches do not join hand the file to the usual decoder).
#include "framework/jpegdecoder.h"
#include "fuzz_support.h"

#include <QBuffer>
#include <QImageReader>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::ensureApplication();
    return 0;
}

// As for the picture opener: inputs that claim a larger picture are not decoded.
constexpr qint64 MaxPixels = qint64(1) << 24;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer;
    buffer.setData(bytes);
    const QSize claimed = QImageReader(&buffer, "jpeg").size();
    if (claimed.isValid() && qint64(claimed.width()) * claimed.height() > MaxPixels)
        return 0;
    const int denominator = 2 << (size % 3);
    const QImage single = fw::decodeJpegReduced(data, qint64(size), denominator, 1);
    if (!single.isNull())
        FUZZ_CHECK(single.width() >= 1 && single.height() >= 1);
    for (const int threads : {3, 16}) {
        const QImage threaded = fw::decodeJpegReduced(data, qint64(size), denominator, threads);
        FUZZ_CHECK(threaded.isNull() || threaded == single);
    }
    return 0;
}
