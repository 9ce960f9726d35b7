#include "framework/errors.h"
#include "framework/picture.h"
#include "framework/picturelimits.h"
#include "support/fixtures.h"
#include "support/full_disk.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <gtest/gtest.h>
#include <sys/resource.h>

using fw::Picture;
using testing_support::TempFolder;

namespace {

QByteArray encoded(const QImage& image, const char* format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image)) << format;
    return bytes;
}

QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x + y) % 256));
    return image;
}

int scanCount(const QByteArray& jpeg) { return int(jpeg.count(QByteArray("\xFF\xDA", 2))); }

// A progressive JPEG whose last scan is repeated until the file holds `scans` scans. The decoder warns of
// the repeated refinement and decodes every scan over the whole picture again.
QByteArray withLastScanRepeated(const QByteArray& jpeg, int scans)
{
    const qsizetype lastScan = jpeg.lastIndexOf(QByteArray("\xFF\xDA", 2));
    const QByteArray scan = jpeg.mid(lastScan, jpeg.size() - 2 - lastScan); // up to the end-of-image marker
    QByteArray result = jpeg.left(jpeg.size() - 2);
    for (int i = scanCount(jpeg); i < scans; ++i)
        result += scan;
    return result + QByteArray("\xFF\xD9", 2);
}

// Opening, the quick test and the limits agree on every file.
void expectOpens(const QString& path, bool opens)
{
    EXPECT_EQ(Picture::open(path) != nullptr, opens);
    EXPECT_EQ(Picture::opensAsPicture(path), opens);
}

TEST(PictureLimits, JpegWithMoreScansThanAnyRealFileIsNoPicture)
{
    const TempFolder folder;
    const QByteArray progressive = encoded(gradient(64, 48), "JPEG", true);
    ASSERT_GE(scanCount(progressive), 6); // a real progressive file: about ten scans
    ASSERT_LE(scanCount(progressive), 12);
    struct Case {
        const char* name;
        int scans;
        bool opens;
    };
    for (const Case& c : {Case{"as written", scanCount(progressive), true}, Case{"at the limit", fw::jpegScanLimit, true},
                          Case{"one more", fw::jpegScanLimit + 1, false}, Case{"the bomb", 5000, false}}) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = withLastScanRepeated(progressive, c.scans);
        ASSERT_EQ(scanCount(bytes), c.scans);
        expectOpens(folder.write(QString::fromLatin1(c.name) + QStringLiteral(".jpg"), bytes), c.opens);
    }
    // A baseline JPEG has one scan.
    expectOpens(folder.write(QStringLiteral("baseline.jpg"), encoded(gradient(64, 48), "JPEG")), true);
}

// The most memory this process has held so far, in MiB.
long peakMemoryMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// A PNG whose chunk claims more bytes than the file holds would have the reader allocate what it claims
// (and clear it: gigabytes for a file of a few bytes) before it finds the file too short.
TEST(PictureLimits, PngChunkLargerThanTheFileIsNoPicture)
{
    const long peakBefore = peakMemoryMiB();
    const TempFolder folder;
    const QByteArray png = encoded(gradient(1, 1), "PNG");
    ASSERT_TRUE(png.endsWith(QByteArray("IEND\xAE\x42\x60\x82", 8)));
    const QByteArray withoutEnd = png.left(png.size() - 12);
    const QByteArray bomb = withoutEnd + QByteArray("\x74\x40\x00\x00tEXt", 8); // 1.95 GB of text, claimed
    QByteArray text = QByteArray::fromHex("00000008") + QByteArray("tEXtkey\0word", 12) + QByteArray(4, '\0'); // CRC unchecked
    struct Case {
        const char* name;
        QByteArray bytes;
        bool opens;
    };
    for (const Case& c : {Case{"as written", png, true}, Case{"with a text chunk", withoutEnd + text + png.right(12), true},
                          Case{"chunk bomb", bomb, false},
                          Case{"length above 2^31", withoutEnd + QByteArray("\xFF\xFF\xFF\xF0tEXt", 8), false},
                          Case{"chunk cut short", withoutEnd + text.left(10), false}}) {
        SCOPED_TRACE(c.name);
        expectOpens(folder.write(QString::fromLatin1(c.name) + QStringLiteral(".png"), c.bytes), c.opens);
    }
    EXPECT_LT(bomb.size(), 100); // a few bytes
    EXPECT_LT(peakMemoryMiB() - peakBefore, 256) << "opening a few bytes took that much memory";
}

// A header that claims a canvas far larger than the file could fill: a GIF of 1.5 KB claiming 19789 x 10752
// pixels had the reader allocate and clear 850 MB. The most compressed real file still opens.
TEST(PictureLimits, CanvasThatTheFileCannotFillIsNoPicture)
{
    const TempFolder folder;
    QFile resource(QStringLiteral(":/paypal.gif"));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    QByteArray gif = resource.readAll();
    expectOpens(folder.write(QStringLiteral("as written.gif"), gif), true);
    gif.replace(6, 4, QByteArray("\x4D\x4D\x00\x2A", 4)); // the logical screen: 19789 x 10752
    const long peakBefore = peakMemoryMiB();
    expectOpens(folder.write(QStringLiteral("huge screen.gif"), gif), false);
    EXPECT_LT(peakMemoryMiB() - peakBefore, 256) << "opening 1.5 KB took that much memory";

    QImage blank(2000, 2000, QImage::Format_Mono); // a blank page in one bit per pixel
    blank.fill(0);
    const QByteArray png = encoded(blank, "PNG");
    ASSERT_GT(qint64(2000) * 2000 / png.size(), 1000); // thousands of pixels for each byte
    expectOpens(folder.write(QStringLiteral("blank page.png"), png), true);
}

// The same for a JPEG, whose structure alone answers the quick test: a sound file whose frame header
// claims a canvas its bytes cannot fill is no picture there either, nor one beyond any allocation.
TEST(PictureLimits, JpegClaimingACanvasTheFileCannotFillIsNoPicture)
{
    const TempFolder folder;
    const QByteArray jpeg = encoded(gradient(64, 48), "JPEG");
    const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(frame, 0);
    const auto claiming = [&](int width, int height) {
        QByteArray bytes = jpeg;
        const char size[] = {char(height >> 8), char(height & 0xFF), char(width >> 8), char(width & 0xFF)};
        bytes.replace(frame + 5, 4, QByteArray(size, 4));
        return bytes;
    };
    const int overFileSize = int(fw::pixelsPerFileByteLimit * jpeg.size() / 1000) + 1; // x 1000 rows
    ASSERT_LT(overFileSize, 65536);
    struct Case {
        const char* name;
        QByteArray bytes;
        bool opens;
    };
    const long peakBefore = peakMemoryMiB();
    for (const Case& c : {Case{"as written", claiming(64, 48), true},
                          Case{"more than its bytes fill", claiming(overFileSize, 1000), false},
                          Case{"the largest header", claiming(65535, 65535), false}}) {
        SCOPED_TRACE(c.name);
        expectOpens(folder.write(QString::fromLatin1(c.name) + QStringLiteral(".jpg"), c.bytes), c.opens);
    }
    EXPECT_LT(peakMemoryMiB() - peakBefore, 256) << "opening a few bytes took that much memory";
}

// A JPEG that did not reach the disk is an error, never a success that leaves an empty file, also when it
// is small enough to sit in Qt's write buffer until the commit.
TEST(PictureLimits, SaveOnAFullDiskThrowsAndKeepsTheOldFile)
{
    testing_support::FullFileSystem disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.reason().toStdString();
    ASSERT_TRUE(disk.write(QStringLiteral("old.jpg"), "old"));
    disk.fill();
    for (const char* name : {"old.jpg", "new.jpg"}) {
        SCOPED_TRACE(name);
        try {
            Picture(16, 16).saveAsJPEG(disk.file(QString::fromLatin1(name)), 80);
            ADD_FAILURE() << "a JPEG that did not reach the disk was reported as saved";
        } catch (const fw::IOError& error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("No space left on device"))) << error.what();
        }
    }
    QFile old(disk.file(QStringLiteral("old.jpg")));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    EXPECT_FALSE(QFile::exists(disk.file(QStringLiteral("new.jpg"))));
}

TEST(PictureLimits, SaveOverAFileSizeLimitThrowsAndLeavesNoFile)
{
    const TempFolder folder;
    const QString path = folder.file(QStringLiteral("p.jpg"));
    {
        testing_support::FileSizeLimit limit(100);
        EXPECT_THROW(Picture(16, 16).saveAsJPEG(path, 80), fw::IOError);
    }
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
    EXPECT_NO_THROW(Picture(16, 16).saveAsJPEG(path, 80));
}

} // namespace
