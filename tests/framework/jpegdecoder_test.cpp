#include "framework/jpegdecoder.h"
#include "support/libjpeg_files.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A photo-like picture: smooth gradients, edges and noise of the given strength, with sides that are no
// multiple of a unit.
QImage photo(int width, int height, bool grey = false, int noiseStrength = 32)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 seed = 99;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int noise = int(seed >> 24) % noiseStrength - noiseStrength / 2;
            const int r = int(128 + 100 * std::sin(x / 11.0)) + noise;
            const int g = y * 200 / height + 20 + noise;
            const int b = ((x / 23 + y / 17) % 2 ? 190 : 50) + noise;
            image.setPixel(x, y, qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255)));
        }
    return grey ? image.convertToFormat(QImage::Format_Grayscale8) : image;
}

// A JPEG as the usual writer makes it: 4:2:0 for colour.
QByteArray jpeg(const QImage& image, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image))
        throw std::runtime_error("cannot write a JPEG fixture");
    return bytes;
}

QByteArray dataFile(const char* name)
{
    QFile file(QStringLiteral(PICTAVO_TEST_DATA "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing test data");
    return file.readAll();
}

QImage decode(const QByteArray& bytes, int denominator, int threads)
{
    return fw::decodeJpegReduced(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size(), denominator, threads);
}

// The usual decoder's picture at the same reduced size.
QImage reference(const QByteArray& bytes, int denominator)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "jpeg");
    const QSize size = reader.size();
    reader.setScaledSize(size / denominator);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

// The mean difference of the channels of two pictures of one size, seen from afar: the usual decoder
// keeps more of the finest detail at a reduced size, which is noise here.
double meanDifference(const QImage& near, const QImage& other)
{
    const QSize far(std::max(1, near.width() / 4), std::max(1, near.height() / 4));
    const QImage a = near.scaled(far, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage b = other.scaled(far, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

struct Kind {
    const char* name;
    QByteArray bytes;
};

std::vector<Kind> kinds()
{
    const QImage picture = photo(200, 136); // whole 8 x 8 blocks, but not whole units of 16 x 16
    return {{"4:2:0", jpeg(picture)},
            {"4:2:2", dataFile("sampled-2x1.jpg")},
            {"4:4:4", dataFile("sampled-1x1.jpg")},
            {"4:4:0", dataFile("sampled-1x2.jpg")},
            {"grey", jpeg(photo(200, 136, true))},
            {"restart markers every 3 units", dataFile("restarts-420.jpg")},
            {"grey with restart markers every line", dataFile("restarts-grey.jpg")}};
}

TEST(JpegDecoder, DecodesLikeTheUsualDecoderAtEveryScale)
{
    for (const Kind& kind : kinds())
        for (const int denominator : {2, 4, 8}) {
            SCOPED_TRACE(testing::Message() << kind.name << " at 1/" << denominator);
            const QImage expected = reference(kind.bytes, denominator);
            const QImage image = decode(kind.bytes, denominator, 1);
            ASSERT_FALSE(image.isNull());
            ASSERT_EQ(image.size(), expected.size());
            EXPECT_LT(meanDifference(image, expected), 2.0);
        }
}

// Whatever the threads start from, the picture is the one a single thread decodes: many threads on a
// small file start most stretches at no block start, and some inside a stretch of a few bytes.
TEST(JpegDecoder, ThreadsGiveTheSinglePicture)
{
    std::vector<Kind> all = kinds();
    all.push_back({"odd sides", jpeg(photo(517, 389))});
    all.push_back({"3 x 2", jpeg(photo(3, 2))});
    for (const Kind& kind : all)
        for (const int denominator : {2, 8}) {
            const QImage single = decode(kind.bytes, denominator, 1);
            QBuffer buffer;
            buffer.setData(kind.bytes);
            const QSize size = QImageReader(&buffer, "jpeg").size();
            EXPECT_EQ(single.size(), QSize(std::max(1, size.width() / denominator), std::max(1, size.height() / denominator)))
                << kind.name;

            for (const int threads : {2, 3, 7, 16, 61, 200}) {
                SCOPED_TRACE(testing::Message() << kind.name << " at 1/" << denominator << " on " << threads);
                EXPECT_EQ(decode(kind.bytes, denominator, threads), single);
            }
        }
}

// Some encoders code every component with one pair of Huffman tables. Then a block's code does not tell
// its component, and a thread's stretch may fall into step on a block it counts as another component's:
// the picture is still the one a single thread decodes, or, where the stretches cannot be joined, none
// (the usual decoder takes the file).
TEST(JpegDecoder, ComponentsSharingTheirTablesGiveTheSinglePicture)
{
    const QImage picture = photo(1208, 808); // whole blocks, but not whole units of 4:2:0
    const struct {
        const char* name;
        int chromaStep;
        bool threadsJoin;
    } cases[] = {{"4:4:4", 1, true}, {"4:2:0", 2, false}};
    for (const auto& c : cases) {
        const QByteArray bytes = testing_support::libjpegFile(picture, 90, c.chromaStep, true);
        for (const int denominator : {2, 4, 8}) {
            SCOPED_TRACE(testing::Message() << c.name << " at 1/" << denominator);
            const QImage single = decode(bytes, denominator, 1);
            ASSERT_FALSE(single.isNull());
            EXPECT_LT(meanDifference(single, reference(bytes, denominator)), 2.0);
            for (const int threads : {2, 3, 8, 16, 61}) {
                SCOPED_TRACE(testing::Message() << "on " << threads);
                const QImage image = decode(bytes, denominator, threads);
                if (c.threadsJoin || !image.isNull()) {
                    EXPECT_EQ(image, single);
                }
            }
        }
    }
}

TEST(JpegDecoder, LeavesOtherFilesToTheUsualDecoder)
{
    const QByteArray sound = jpeg(photo(64, 48));
    const qsizetype sos = sound.indexOf("\xFF\xDA");
    const qsizetype scan = sos + 2 + ((uchar(sound[sos + 2]) << 8) | uchar(sound[sos + 3]));
    QByteArray cut = sound;
    cut.truncate(scan + 40);
    cut.append("\xFF\xD9");
    QByteArray badCode = sound;
    badCode.replace(scan, 6, QByteArray("\xFF\x00\xFF\x00\xFF\x00", 6)); // ones: no code of the writer's tables
    QByteArray rgb = sound; // an Adobe segment naming no colour transform: the samples are RGB
    rgb.insert(2, QByteArray("\xFF\xEE\x00\x0E" "Adobe\x00\x64\x00\x00\x00\x00\x00", 16));
    const struct {
        const char* name;
        QByteArray bytes;
        int denominator;
    } cases[] = {{"progressive", jpeg(photo(64, 48), true), 8},
                 {"data that ends early", cut, 8},
                 {"a code no table has", badCode, 8},
                 {"RGB samples", rgb, 4},
                 {"no JPEG", QByteArray("not a picture"), 8},
                 {"full size", sound, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const int threads : {1, 4})
            EXPECT_TRUE(decode(c.bytes, c.denominator, threads).isNull());
    }
    ASSERT_FALSE(decode(sound, 8, 4).isNull());
}

} // namespace
