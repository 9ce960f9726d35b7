// The picture opener on any file: no crash, a picture within the allocation limit or none, quickly (the
// runs set a per-input time limit and a memory cap), and the quick test agrees with opening. A working
// copy at a reduced scale is no larger than the file's picture.
#include "framework/picture.h"
#include "fuzz_support.h"

#include <QImageReader>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::ensureApplication();
    return 0;
}

// Like libjpeg-turbo's own targets, inputs that claim a picture larger than this are not decoded: a
// decoder that fills a large picture takes long under the sanitizers whatever the input, and finds
// nothing new that a smaller one does not.
constexpr qint64 MaxPixels = qint64(1) << 24;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::writeScratch(QStringLiteral("input"), data, size);
    const QSize claimed = QImageReader(path).size();
    if (claimed.isValid() && qint64(claimed.width()) * claimed.height() > MaxPixels)
        return 0;
    const fw::PicturePtr picture = fw::Picture::open(path);
    if (picture) {
        FUZZ_CHECK(picture->Width() > 0 && picture->Height() > 0);
        FUZZ_CHECK(qint64(picture->Width()) * picture->Height() * 4
                   <= qint64(fw::Picture::allocationLimitMiB) * 1024 * 1024);
    }
    FUZZ_CHECK(fw::Picture::opensAsPicture(path) == (picture != nullptr));
    // A working copy at a reduced scale takes the JPEG decoder's own path.
    if (const fw::PicturePtr reduced = fw::Picture::open(path, 48)) {
        FUZZ_CHECK(reduced->Width() > 0 && reduced->Height() > 0);
        FUZZ_CHECK(reduced->Width() <= reduced->fileSize().width() && reduced->Height() <= reduced->fileSize().height());
    }
    return 0;
}
