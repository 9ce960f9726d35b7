// The picture opener on any file: no crash, a picture within the allocation limit or none, quickly (the
// runs set a per-input time limit and a memory cap), and the quick test agrees with opening.
#include "framework/picture.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::writeScratch(QStringLiteral("input"), data, size);
    const fw::PicturePtr picture = fw::Picture::open(path);
    if (picture) {
        FUZZ_CHECK(picture->Width() > 0 && picture->Height() > 0);
        FUZZ_CHECK(qint64(picture->Width()) * picture->Height() * 4
                   <= qint64(fw::Picture::allocationLimitMiB) * 1024 * 1024);
    }
    FUZZ_CHECK(fw::Picture::opensAsPicture(path) == (picture != nullptr));
    return 0;
}
