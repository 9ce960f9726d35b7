#include "framework/jpegread.h"
#include "framework/picture.h"
#include "support/fixtures.h"
#include "support/libjpeg_files.h"

#include <QBuffer>
#include <QImageWriter>
#include <gtest/gtest.h>

using testing_support::libjpegDecode;
using testing_support::libjpegFile;

namespace {

// Detail at every scale and in every channel, so that a wrong coefficient or a wrong row shows.
QImage detailed(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 seed = 7;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            image.setPixel(x, y, qRgb((x * 3 + int(seed >> 28)) % 256, (y * 2 + x / 7) % 256, ((x ^ y) + int(seed >> 26)) % 256));
        }
    return image;
}

std::optional<QImage> decode(const QByteArray& bytes, int eighths, QSize* seen = nullptr)
{
    return fw::decodeJpegEighths(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size(), [&](QSize size) {
        if (seen)
            *seen = size;
        return eighths;
    });
}

} // namespace

// Every coding at every scale gives exactly libjpeg's own picture: baseline and progressive (whose
// coefficients live in the memory this decoder hands the library, below and above a huge page), 4:4:4
// and 4:2:0, and grey, at sizes that are no multiple of a block.
TEST(JpegRead, EveryCodingAtEveryScaleIsLibjpegsOwnPicture)
{
    QImage grey = detailed(301, 203).convertToFormat(QImage::Format_Grayscale8);
    QByteArray greyFile;
    {
        QBuffer buffer(&greyFile);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(QImageWriter(&buffer, "jpeg").write(grey));
    }
    struct Case {
        const char* name;
        QByteArray bytes;
        QSize size;
    };
    const Case cases[] = {
        {"baseline 4:4:4", libjpegFile(detailed(301, 203), 90, 1), QSize(301, 203)},
        {"baseline 4:2:0", libjpegFile(detailed(301, 203), 90, 2), QSize(301, 203)},
        {"progressive 4:4:4, small", libjpegFile(detailed(301, 203), 90, 1, false, true), QSize(301, 203)},
        {"progressive 4:2:0, small", libjpegFile(detailed(301, 203), 90, 2, false, true), QSize(301, 203)},
        {"progressive 4:4:4, over a huge page", libjpegFile(detailed(1205, 903), 92, 1, false, true), QSize(1205, 903)},
        {"progressive 4:2:0, over a huge page", libjpegFile(detailed(1603, 1201), 92, 2, false, true), QSize(1603, 1201)},
        {"grey", greyFile, QSize(301, 203)},
    };
    for (const Case& c : cases)
        for (int eighths = 1; eighths <= 8; ++eighths) {
            QSize seen;
            const std::optional<QImage> image = decode(c.bytes, eighths, &seen);
            ASSERT_TRUE(image && !image->isNull()) << c.name << " at " << eighths << "/8";
            EXPECT_EQ(seen, c.size) << c.name;
            EXPECT_EQ(image->format(), QImage::Format_RGB32);
            EXPECT_EQ(image->size(), fw::jpegEighthsSize(c.size, eighths)) << c.name << " at " << eighths << "/8";
            EXPECT_TRUE(*image == libjpegDecode(c.bytes, 8, eighths)) << c.name << " at " << eighths << "/8";
        }
}

// What this decoder does not take is left to another (CMYK), what it is told to refuse or cannot decode
// is a null picture, and a scan with damage inside still decodes.
TEST(JpegRead, OtherCodingsRefusalsAndDamage)
{
    const QByteArray cmyk = testing_support::libjpegCmykFile(detailed(96, 64));
    EXPECT_FALSE(decode(cmyk, 4).has_value());

    const QByteArray photo = libjpegFile(detailed(640, 480), 90, 2, false, true);
    const std::optional<QImage> refused =
        fw::decodeJpegEighths(reinterpret_cast<const uchar*>(photo.constData()), photo.size(), [](QSize) { return 0; });
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->isNull());

    for (const QByteArray& broken : {QByteArray("\xFF\xD8\xFF\xC0\x00\x11\x08\x00\x00\x00\x00\x03", 12),
                                     QByteArray("not a picture"), photo.left(200)}) {
        const std::optional<QImage> image = decode(broken, 8);
        EXPECT_TRUE(!image || image->isNull());
    }

    QByteArray damaged = photo;
    for (qsizetype at = photo.size() / 3; at < photo.size() * 2 / 3; at += 997)
        damaged[at] = char(damaged[at] ^ 0x5A);
    const std::optional<QImage> image = decode(damaged, 2);
    ASSERT_TRUE(image.has_value()); // damage costs pixels, or the picture when the decoder gives up
    if (!image->isNull()) {
        EXPECT_EQ(image->size(), QSize(160, 120));
    }
}

// Through the picture opener: a large JPEG's working copy comes at the eighth that just covers the side
// asked for (up to a half, else the whole), and a CMYK one still opens (by Qt's reader) at the same size.
TEST(JpegRead, WorkingCopiesOpenAtTheEighthThatCoversTheSideOrWhole)
{
    const testing_support::TempFolder folder;
    const QString progressive =
        folder.write(QStringLiteral("progressive.jpg"), libjpegFile(detailed(1600, 1000), 90, 2, false, true));
    const QString cmyk = folder.write(QStringLiteral("cmyk.jpg"), testing_support::libjpegCmykFile(detailed(800, 500)));
    struct Case {
        QString path;
        int side;
        QSize decoded, file;
    };
    const Case cases[] = {
        {progressive, 1472, QSize(1600, 1000), QSize(1600, 1000)},
        {progressive, 1000, QSize(1600, 1000), QSize(1600, 1000)}, // never 5/8 to 7/8
        {progressive, 800, QSize(800, 500), QSize(1600, 1000)},
        {progressive, 600, QSize(600, 375), QSize(1600, 1000)},
        {progressive, 1, QSize(200, 125), QSize(1600, 1000)},
        {cmyk, 300, QSize(300, 188), QSize(800, 500)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fw::Picture::reducedSize(c.file, c.side), c.decoded);
        const fw::PicturePtr picture = fw::Picture::open(c.path, c.side);
        ASSERT_NE(picture, nullptr) << c.path.toStdString();
        EXPECT_EQ(picture->image().size(), c.decoded) << c.path.toStdString() << " " << c.side;
        EXPECT_EQ(picture->fileSize(), c.file);
    }
}
