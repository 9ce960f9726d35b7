/*
 * Checks fw::Picture: blank new pictures, opening files by their content through open and
 * opensAsPicture, reduced decoding for working copies, JPEG saving and pictures from resources.
 * Helpers build images in memory and encode them with QImageWriter, and TempFolder writes the
 * bytes to disk, sometimes cut short or with an edited header, so each case controls exactly what
 * the reader gets. expectRefused requires open and opensAsPicture to agree that a file is no whole
 * picture. One test rewrites a large JPEG from another thread while every reading path runs, and
 * accepts only the old picture, the new one or null.
 */
#include "framework/errors.h"
#include "framework/jpegcheck.h"
#include "framework/picture.h"
#include "support/fixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>
#include <atomic>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

using fw::Picture;
using testing_support::TempFolder;

namespace {

// A picture with detail everywhere, so that a cut-short file loses real data.
QImage photoLike(int width, int height)
{
    // Each channel mixes x and y differently, so neighbouring pixels differ; pixel (1, 1) is (10,
    // 1, 6).
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7 + y * 3) % 256, (x * y) % 256, (y * 5 + x * x) % 256));
    return image;
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // A failed encode is reported as a test failure, yet the bytes, possibly empty, are still
    // returned.
    EXPECT_TRUE(writer.write(image)) << format;
    return bytes;
}

// A JPEG whose EXIF orientation tag says "turn a quarter turn clockwise to show" (value 6).
QByteArray jpegTaggedAsTurned(const QImage& image)
{
    const QByteArray exif = QByteArray::fromHex("ffe10022" "457869660000" "49492a0008000000" "0100"
                                                "120103000100000006000000" "00000000");
    // The segment goes in at offset 2, right after the two-byte start-of-image marker every JPEG
    // begins with, so it comes before the encoder's own segments.
    return encoded(image, "JPEG").insert(2, exif);
}

QByteArray jpegClaimingSize(int width, int height)
{
    QByteArray bytes = encoded(photoLike(64, 48), "JPEG");
    // After the frame marker come two length bytes and one precision byte, then height and width
    // as big-endian 16-bit values at offsets 5 to 8; only the header changes, the data still
    // describes 64x48.
    const qsizetype frame = bytes.indexOf("\xFF\xC0");
    EXPECT_GT(frame, 0);
    bytes[frame + 5] = char(height >> 8);
    bytes[frame + 6] = char(height & 0xFF);
    bytes[frame + 7] = char(width >> 8);
    bytes[frame + 8] = char(width & 0xFF);
    return bytes;
}

// Compares red, green and blue within the tolerance and ignores alpha, since lossy formats shift
// colours slightly.
bool near(QRgb a, QRgb b, int tolerance = 12)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Both entry points must refuse the same file.
void expectRefused(const QString& path)
{
    EXPECT_EQ(Picture::open(path), nullptr) << path.toStdString();
    EXPECT_FALSE(Picture::opensAsPicture(path)) << path.toStdString();
}

} // namespace

TEST(Picture, NewPictureIsOpaqueWhite32Bit)
{
    const Picture picture(5, 3);
    EXPECT_EQ(picture.Width(), 5);
    EXPECT_EQ(picture.Height(), 3);
    EXPECT_EQ(picture.image().format(), QImage::Format_RGB32);
    EXPECT_EQ(picture.image().pixel(4, 2), qRgb(255, 255, 255));
    // A zero side and a null image are rejected with different error types.
    EXPECT_THROW(Picture(0, 3), fw::OutOfBoundsError);
    EXPECT_THROW(Picture{QImage()}, fw::NilObjectError);
}

TEST(Picture, RefusesWhatIsNoWholePicture)
{
    const TempFolder folder;
    const QByteArray jpeg = encoded(photoLike(320, 240), "JPEG");
    const QByteArray bmp = encoded(photoLike(120, 80), "BMP");
    QFile gifResource(QStringLiteral(":/paypal.gif")); // Qt writes no GIF
    ASSERT_TRUE(gifResource.open(QIODevice::ReadOnly));
    const QByteArray gif = gifResource.readAll();

    // Each case writes or names one bad file and returns its path; the JPEG without its end lacks
    // only its last two bytes, the end-of-image marker.
    const std::vector<std::pair<const char*, std::function<QString()>>> cases = {
        {"text named .jpg", [&] { return folder.write("notes.jpg", "These are not pixels.\n"); }},
        {"empty file", [&] { return folder.write("empty.jpg", {}); }},
        {"folder named x.jpg", [&] { return folder.makeFolder("x.jpg"); }},
        {"missing file", [&] { return folder.file("missing.jpg"); }},
        {"cut-short JPEG", [&] { return folder.write("cut.jpg", jpeg.left(jpeg.size() / 2)); }},
        {"JPEG without its end", [&] { return folder.write("noend.jpg", jpeg.left(jpeg.size() - 2)); }},
        {"JPEG header only", [&] { return folder.write("head.jpg", jpeg.left(300)); }},
        {"cut-short PNG", [&] {
             const QByteArray png = encoded(photoLike(200, 150), "PNG");
             return folder.write("cut.png", png.left(png.size() / 2));
         }},
        {"cut-short BMP", [&] { return folder.write("cut.bmp", bmp.left(bmp.size() / 2)); }},
        {"cut-short GIF", [&] { return folder.write("cut.gif", gif.left(gif.size() * 2 / 3)); }},
        {"Photoshop signature, no content", [&] { return folder.write("fake.psd", "8BPS\0\1garbage garbage"); }},
        {"PICT signature, no content", [&] {
             QByteArray pict(530, '\0');
             pict.replace(522, 4, QByteArray::fromHex("001102ff"));
             return folder.write("fake.pict", pict);
         }},
        {"huge dimensions in the header", [&] { return folder.write("huge.jpg", jpegClaimingSize(60000, 60000)); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        expectRefused(make());
    }
    // QImageReader's process-wide limit must be the one Picture declares, and it must hold a
    // 100-million-pixel image at 4 bytes a pixel: 400,000,000 bytes is about 381.5 MiB, so at
    // least 382.
    EXPECT_EQ(QImageReader::allocationLimit(), Picture::allocationLimitMiB);
    EXPECT_GE(qint64(Picture::allocationLimitMiB) * 1024 * 1024, qint64(100'000'000) * 4);
}

TEST(Picture, OpensTheUsualFormatsAs32Bit)
{
    const TempFolder folder;
    // Each format is written as a 40x30 picture of one colour; opening must give depth 32 and that
    // colour at the centre within the default tolerance.
    for (const char* format : {"JPEG", "PNG", "BMP", "TIFF", "WEBP"}) {
        SCOPED_TRACE(format);
        const QString path = folder.writePicture(QStringLiteral("p.") + QString::fromLatin1(format).toLower(),
                                                 QSize(40, 30), format, QColor(200, 60, 40));
        const fw::PicturePtr picture = Picture::open(path);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->image().size(), QSize(40, 30));
        EXPECT_EQ(picture->image().depth(), 32);
        EXPECT_TRUE(near(picture->image().pixel(20, 15), qRgb(200, 60, 40)));
        EXPECT_TRUE(Picture::opensAsPicture(path));
    }
    // A PNG with a misleading name opens by its content.
    const fw::PicturePtr misnamed =
        Picture::open(folder.write(QStringLiteral("really-a-png.jpg"), encoded(photoLike(8, 6), "PNG")));
    ASSERT_NE(misnamed, nullptr);
    EXPECT_EQ(misnamed->Width(), 8);
}

TEST(Picture, IsNotTurnedByItsOrientationTag)
{
    const TempFolder folder;
    const QString path = folder.write(QStringLiteral("tagged.jpg"), jpegTaggedAsTurned(photoLike(40, 20)));
    QImageReader tagged(path);
    // The assertion proves Qt's reader sees the quarter-turn tag, so a 40x20 result, not 20x40,
    // shows open() leaves the tag unapplied.
    ASSERT_EQ(tagged.transformation(), QImageIOHandler::TransformationRotate90);
    const fw::PicturePtr picture = Picture::open(path);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->image().size(), QSize(40, 20));
}

TEST(Picture, OpensPhotoshopAndPictBySignature)
{
    // Skipped where the convert tool is not on the path, as it makes the PSD and PICT files.
    const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
    if (convert.isEmpty())
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    const TempFolder folder;
    // Brackets in the name would select frames if ImageMagick were handed the file name.
    const std::vector<std::pair<QString, QString>> files = {
        {folder.file(QStringLiteral("layers[1].psd")), QStringLiteral("PSD:")},
        {folder.file(QStringLiteral("old picture.pict")), QStringLiteral("PICT:")},
        {folder.file(QStringLiteral("no-extension")), QStringLiteral("PSD:")},
    };
    for (const auto& [path, coder] : files) {
        SCOPED_TRACE(path.toStdString());
        // Writes a solid 48x32 canvas of #3366cc; the coder prefix names the output format, which
        // the file without an extension needs.
        ASSERT_EQ(QProcess::execute(convert, {QStringLiteral("-size"), QStringLiteral("48x32"),
                                              QStringLiteral("xc:#3366cc"), coder + path}),
                  0);
        const fw::PicturePtr picture = Picture::open(path);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->image().size(), QSize(48, 32));
        EXPECT_EQ(picture->image().depth(), 32);
        EXPECT_TRUE(near(picture->image().pixel(10, 10), qRgb(0x33, 0x66, 0xcc), 2));
        EXPECT_TRUE(Picture::opensAsPicture(path));
    }
    // The first PSD, cut to three quarters of its bytes, must be refused like the other cut-short
    // files.
    QFile whole(files.front().first);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray psd = whole.readAll();
    expectRefused(folder.write(QStringLiteral("cut.psd"), psd.left(psd.size() * 3 / 4)));
}

TEST(Picture, ReducedTestAgreesWithOpen)
{
    const TempFolder folder;
    const QString path = folder.write(QStringLiteral("big.jpg"), encoded(photoLike(1203, 797), "JPEG"));
    EXPECT_TRUE(Picture::opensAsPicture(path));
    const fw::PicturePtr picture = Picture::open(path);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->image().size(), QSize(1203, 797)); // open() always gives the full size
}

// Another program (a photo manager, a sync client, an editor saving) cuts a photo short and writes it anew,
// again and again, while every way of opening or checking it reads it: each gives the old photo, the new
// one or none, and the process lives on.
TEST(Picture, FileRewrittenWhileReadIsTheOldOrTheNewPictureOrNone)
{
    const TempFolder folder;
    // Quality 95 keeps the files large; the first must exceed 2,000,000 bytes.
    const auto quality95 = [](const QImage& image) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(95);
        EXPECT_TRUE(writer.write(image));
        return bytes;
    };
    // The two versions differ in size, so a decoded picture shows which one it came from.
    const QByteArray versions[] = {quality95(photoLike(2400, 1600)), quality95(photoLike(2000, 1500))};
    ASSERT_GT(versions[0].size(), 2'000'000); // a photo of real size: its pages are read while it changes
    const QString path = folder.write(QStringLiteral("photo.jpg"), versions[0]);

    std::atomic<bool> done{false};
    std::thread rewriter([&] {
        // Opened without truncation; each round empties the file, writes it anew in 256 KiB pwrite
        // chunks, leaves it whole for 2 ms and then cuts it at a varying length.
        const int fd = ::open(path.toLocal8Bit().constData(), O_WRONLY);
        ASSERT_GE(fd, 0);
        quint32 seed = 5;
        for (int round = 0; !done; ++round) {
            const QByteArray& bytes = versions[round % 2];
            EXPECT_EQ(::ftruncate(fd, 0), 0);
            for (qsizetype at = 0; at < bytes.size(); at += 256 * 1024) {
                const auto chunk = size_t(std::min<qsizetype>(256 * 1024, bytes.size() - at));
                EXPECT_EQ(::pwrite(fd, bytes.constData() + at, chunk, at), ssize_t(chunk));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2)); // whole for a moment
            // A linear congruential step from seed 5 varies the cut point from round to round
            // while staying the same between runs.
            seed = seed * 1664525u + 1013904223u;
            EXPECT_EQ(::ftruncate(fd, off_t(seed % quint32(bytes.size()))), 0); // cut short somewhere
        }
        ::close(fd);
    });
    const QSize sizes[] = {QSize(2400, 1600), QSize(2000, 1500)};
    // A null result is accepted. Otherwise fileSize must name one version and the decoded size
    // must be that version divided by the denominator: at least 1000 gives 1200x800 or 1000x750,
    // both halves; at 500 the quarters 600x400 and 500x375 still reach 500.
    const auto expectOldOrNew = [&](const fw::PicturePtr& picture, int denominator) {
        if (!picture)
            return;
        const QSize size = picture->image().size();
        EXPECT_TRUE((picture->fileSize() == sizes[0] && size == sizes[0] / denominator)
                    || (picture->fileSize() == sizes[1] && size == sizes[1] / denominator))
            << size.width() << " x " << size.height();
    };
    // Forty rounds through every way of reading: full open, reduced opens with 1 and 8 threads,
    // and the two checks, whose answers are ignored since only returning matters.
    for (int round = 0; round < 40; ++round) {
        expectOldOrNew(Picture::open(path), 1);
        expectOldOrNew(Picture::open(path, 1000), 2);
        for (const int threads : {1, 8})
            expectOldOrNew(Picture::open(path, 500, threads), 4);
        Picture::opensAsPicture(path);
        fw::checkJpegStructure(path);
    }
    // Stops the rewriter; join waits until it has closed the file before the test returns.
    done = true;
    rewriter.join();
}

TEST(Picture, WorkingCopyOfAJpegMayDecodeSmallerButKnowsItsFileSize)
{
    const TempFolder folder;
    const QString jpeg = folder.writePicture(QStringLiteral("photo.jpg"), QSize(800, 600));
    const QString png = folder.writePicture(QStringLiteral("photo.png"), QSize(800, 600), "PNG");
    struct Case {
        QString path;
        int longerSideAtLeast;
        QSize decoded;
    };
    // For the 800x600 JPEG the decoded longer side equals the asked minimum when that is below
    // 800, keeping the aspect: 300 gives 300x225. 0 and 801 give full size, the PNG is never
    // reduced, and fileSize always reports 800x600.
    const Case cases[] = {
        {jpeg, 0, QSize(800, 600)},   {jpeg, 801, QSize(800, 600)}, {jpeg, 400, QSize(400, 300)},
        {jpeg, 300, QSize(300, 225)}, {jpeg, 100, QSize(100, 75)},  {png, 100, QSize(800, 600)},
    };
    for (const Case& c : cases) {
        const fw::PicturePtr picture = fw::Picture::open(c.path, c.longerSideAtLeast);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->image().size(), c.decoded) << c.path << " " << c.longerSideAtLeast;
        EXPECT_EQ(picture->fileSize(), QSize(800, 600));
    }
}

TEST(Picture, SavesAsJpegWithTheQualityAsked)
{
    const TempFolder folder;
    const Picture picture(photoLike(160, 120));
    // Quality 5 must give a smaller file than 95; -1 is accepted and gives a file that opens.
    picture.saveAsJPEG(folder.file(QStringLiteral("low.jpg")), 5);
    picture.saveAsJPEG(folder.file(QStringLiteral("high.jpg")), 95);
    picture.saveAsJPEG(folder.file(QStringLiteral("default.jpg")), -1);
    EXPECT_LT(QFile(folder.file(QStringLiteral("low.jpg"))).size(),
              QFile(folder.file(QStringLiteral("high.jpg"))).size());

    // A smooth gradient saved at 95 must read back within 6 per channel at two corners and the
    // centre.
    QImage gradient(160, 120, QImage::Format_RGB32);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            gradient.setPixel(x, y, qRgb(x, y * 2, 128));
    Picture(gradient).saveAsJPEG(folder.file(QStringLiteral("gradient.jpg")), 95);
    const fw::PicturePtr back = Picture::open(folder.file(QStringLiteral("gradient.jpg")));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->image().size(), QSize(160, 120));
    for (const QPoint at : {QPoint(0, 0), QPoint(80, 60), QPoint(159, 119)})
        EXPECT_TRUE(near(back->image().pixel(at), gradient.pixel(at), 6));
    ASSERT_NE(Picture::open(folder.file(QStringLiteral("default.jpg"))), nullptr);

    // Saving again replaces the file.
    Picture(8, 8).saveAsJPEG(folder.file(QStringLiteral("high.jpg")), 90);
    EXPECT_EQ(Picture::open(folder.file(QStringLiteral("high.jpg")))->Width(), 8);
}

TEST(Picture, FailedSaveThrows)
{
    const TempFolder folder;
    const Picture picture(16, 16);
    // A missing parent folder and a path that is a folder both give IOError; quality 101 is out of
    // range, and that refused save must leave no file behind.
    EXPECT_THROW(picture.saveAsJPEG(folder.file(QStringLiteral("no/such/folder/p.jpg")), 80), fw::IOError);
    EXPECT_THROW(picture.saveAsJPEG(folder.makeFolder(QStringLiteral("a-folder")), 80), fw::IOError);
    EXPECT_THROW(picture.saveAsJPEG(folder.file(QStringLiteral("p.jpg")), 101), fw::OutOfBoundsError);
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("p.jpg"))));
}

TEST(Picture, TransparentPartsAreSavedOnWhite)
{
    const TempFolder folder;
    // A fully transparent ARGB image must read back near white, as JPEG stores no alpha.
    QImage clear(8, 8, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    Picture(clear).saveAsJPEG(folder.file(QStringLiteral("clear.jpg")), 90);
    EXPECT_TRUE(near(Picture::open(folder.file(QStringLiteral("clear.jpg")))->image().pixel(4, 4), qRgb(255, 255, 255)));
}

TEST(Picture, ResourcePicturesOpenByName)
{
    // fromResource finds a picture by name and gives null for an unknown name.
    EXPECT_NE(Picture::fromResource(QStringLiteral("empty.png")), nullptr);
    EXPECT_EQ(Picture::fromResource(QStringLiteral("no-such-picture.png")), nullptr);
}
