#include "framework/jpegcheck.h"
#include "framework/picture.h"
#include "support/fixtures.h"

#include <QBuffer>
#include <QImageWriter>
#include <gtest/gtest.h>

using testing_support::TempFolder;

namespace {

// A small noisy photo as a camera writes it; quality 90, with or without chroma subsampling.
QByteArray photoJpeg(bool subsampled)
{
    QImage image(97, 61, QImage::Format_RGB32); // sides that are no multiple of a unit
    quint32 seed = 7;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            image.setPixel(x, y, qRgb((x * 3 + int(seed >> 26)) & 255, (y * 4) & 255, int(seed >> 24)));
        }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setSubType(subsampled ? "" : "4:4:4");
    if (!writer.write(image))
        throw std::runtime_error("cannot write a JPEG fixture");
    return bytes;
}

qsizetype markerAt(const QByteArray& bytes, int marker, qsizetype from = 2)
{
    return bytes.indexOf(QByteArray("\xFF") + char(marker), from);
}

// The first byte of the scan data.
qsizetype scanStart(const QByteArray& bytes)
{
    const qsizetype sos = markerAt(bytes, 0xDA);
    return sos + 2 + ((uchar(bytes[sos + 2]) << 8) | uchar(bytes[sos + 3]));
}

struct Damaged {
    QString name;
    QByteArray bytes;
};

QByteArray with(QByteArray bytes, qsizetype at, const QByteArray& replacement, qsizetype removed = -1)
{
    return bytes.replace(at, removed < 0 ? replacement.size() : removed, replacement);
}

// Damaged files of every kind the review asked for, made from one sound file.
std::vector<Damaged> damagedFrom(const QByteArray& sound, const QString& kind)
{
    std::vector<Damaged> cases;
    const auto add = [&](const QString& name, const QByteArray& bytes) { cases.push_back({kind + name, bytes}); };
    const qsizetype scan = scanStart(sound);
    const qsizetype end = sound.size() - 2; // the end marker
    const qsizetype dht = markerAt(sound, 0xC4);
    const qsizetype sof = markerAt(sound, 0xC0);

    add(QStringLiteral(" as written"), sound);
    add(QStringLiteral(" with bytes after its end"), sound + QByteArray("trailing junk\xFF\xD8", 15));
    // Cut short anywhere, in the headers as in the scan.
    for (int part = 1; part < 24; ++part)
        add(QStringLiteral(" cut at %1/24").arg(part), sound.left(sound.size() * part / 24));
    add(QStringLiteral(" without its end marker"), sound.left(end));
    // Bytes changed inside the scan data: plain values, and 0xFF followed by every kind of marker.
    quint32 seed = 99;
    for (int i = 0; i < 24; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const qsizetype at = scan + qsizetype(seed % quint32(end - scan - 2));
        add(QStringLiteral(" with scan byte %1 changed").arg(at), with(sound, at, QByteArray(1, char(seed >> 24 | 1))));
    }
    for (int marker : {0x00, 0x01, 0x02, 0x4F, 0xBF, 0xC0, 0xC2, 0xC4, 0xC8, 0xCC, 0xD0, 0xD3, 0xD7, 0xD8, 0xD9, 0xDA,
                       0xDB, 0xDC, 0xDD, 0xDE, 0xE1, 0xF0, 0xFE, 0xFF})
        for (qsizetype at : {scan + 5, (scan + end) / 2, end - 3}) {
            add(QStringLiteral(" with FF %1 at %2 of the scan").arg(marker, 2, 16).arg(at - scan),
                with(sound, at, QByteArray("\xFF") + char(marker)));
            add(QStringLiteral(" with FF %1 inserted at %2 of the scan").arg(marker, 2, 16).arg(at - scan),
                with(sound, at, QByteArray("\xFF") + char(marker), 0));
        }
    // Broken Huffman tables: counts past 256, codes that overflow their length, DC symbols past 15, a
    // table slot or class out of range, a table the scan uses that is never defined.
    const qsizetype counts = dht + 5; // the first table's 16 counts
    add(QStringLiteral(" with a Huffman count of 255"), with(sound, counts + 15, QByteArray(1, char(255))));
    add(QStringLiteral(" with two codes of one bit and one more"), with(sound, counts, QByteArray("\x02\x01", 2)));
    add(QStringLiteral(" with three codes of one bit"), with(sound, counts, QByteArray("\x03", 1)));
    {
        // Two codes of one bit leave no room for longer codes: the table's symbols stay where they were.
        QByteArray bytes = sound;
        for (int length = 1; length < 16; ++length)
            if (uchar(bytes[counts + length]) >= 2) {
                bytes[counts] = char(uchar(bytes[counts]) + 2);
                bytes[counts + length] = char(uchar(bytes[counts + length]) - 2);
                break;
            }
        add(QStringLiteral(" with a Huffman table whose codes overflow"), bytes);
    }
    add(QStringLiteral(" with a DC symbol of 16"), with(sound, counts + 16, QByteArray("\x10", 1)));
    add(QStringLiteral(" with a DC symbol of 200"), with(sound, counts + 16, QByteArray("\xC8", 1)));
    add(QStringLiteral(" with Huffman slot 7"), with(sound, dht + 4, QByteArray("\x07", 1)));
    add(QStringLiteral(" with Huffman class 2"), with(sound, dht + 4, QByteArray("\x20", 1)));
    add(QStringLiteral(" with its first table in slot 2"), with(sound, dht + 4, QByteArray("\x02", 1)));
    add(QStringLiteral(" with an empty Huffman segment"), with(sound, dht + 2, QByteArray("\x00\x02", 2)));
    const qsizetype sos = markerAt(sound, 0xDA);
    add(QStringLiteral(" whose scan uses tables 3"), with(sound, sos + 6, QByteArray("\x33", 1)));
    add(QStringLiteral(" with every Huffman count zeroed"), with(sound, counts, QByteArray(16, '\0')));
    // Bogus markers and segments among the headers.
    add(QStringLiteral(" with a reserved marker before the frame"), with(sound, sof, QByteArray("\xFF\x02\x00\x04xy", 6), 0));
    add(QStringLiteral(" with a second frame header"),
        with(sound, sos, sound.mid(sof, 2 + ((uchar(sound[sof + 2]) << 8) | uchar(sound[sof + 3]))), 0));
    add(QStringLiteral(" with a progressive frame marker"), with(sound, sof + 1, QByteArray("\xC2", 1)));
    add(QStringLiteral(" with an arithmetic frame marker"), with(sound, sof + 1, QByteArray("\xC9", 1)));
    add(QStringLiteral(" with a 12-bit frame"), with(sound, sof + 4, QByteArray("\x0C", 1)));
    add(QStringLiteral(" with a frame height of zero"), with(sound, sof + 5, QByteArray("\x00\x00", 2)));
    add(QStringLiteral(" with a frame length too long"), with(sound, sof + 3, QByteArray(1, char(sound[sof + 3] + 3))));
    add(QStringLiteral(" with a sampling factor of 3"), with(sound, sof + 11, QByteArray("\x31", 1)));
    add(QStringLiteral(" with sampling factors 3 and 2"),
        with(with(sound, sof + 11, QByteArray("\x31", 1)), sof + 14, QByteArray("\x21", 1)));
    add(QStringLiteral(" with a sampling factor of 0"), with(sound, sof + 11, QByteArray("\x01", 1)));
    add(QStringLiteral(" with a quantisation table 3 never defined"), with(sound, sof + 12, QByteArray("\x03", 1)));
    add(QStringLiteral(" with its scan naming an unknown component"), with(sound, sos + 5, QByteArray("\x09", 1)));
    add(QStringLiteral(" with two scan headers"), with(sound, end, sound.mid(sos, scan - sos) + QByteArray(40, 'a'), 0));
    add(QStringLiteral(" with a restart interval but no restarts"), with(sound, sos, QByteArray("\xFF\xDD\x00\x04\x00\x01", 6), 0));
    add(QStringLiteral(" with fill bytes before a segment"), with(sound, sof, QByteArray("\xFF\xFF", 2), 0));
    add(QStringLiteral(" with junk between segments"), with(sound, sof, QByteArray("junk", 4), 0));
    add(QStringLiteral(" with a segment length of 1"), with(sound, dht + 2, QByteArray("\x00\x01", 2)));
    add(QStringLiteral(" with a segment longer than the file"), with(sound, dht + 2, QByteArray("\xFF\xF0", 2)));
    add(QStringLiteral(" with no start marker"), sound.mid(2));
    return cases;
}

// The structure check answers Sound only for files that the decoder opens: on every damaged file the
// quick test of a picture refuses exactly what a full decode refuses, and sound files are not decoded.
TEST(JpegCheck, TheQuickTestRefusesEveryFileThatAFullDecodeRefuses)
{
    TempFolder dir;
    int sound = 0;
    int refused = 0;
    int count = 0;
    for (bool subsampled : {true, false}) {
        const QByteArray photo = photoJpeg(subsampled);
        QSize size;
        ASSERT_EQ(fw::checkJpegStructure(reinterpret_cast<const uchar*>(photo.constData()), photo.size(), &size),
                  fw::JpegStructure::Sound);
        EXPECT_EQ(size, QSize(97, 61));
        for (const Damaged& c : damagedFrom(photo, subsampled ? QStringLiteral("4:2:0") : QStringLiteral("4:4:4"))) {
            SCOPED_TRACE(c.name.toStdString());
            const QString path = dir.write(QStringLiteral("case%1.jpg").arg(count++), c.bytes);
            const bool decodes = fw::Picture::open(path) != nullptr;
            const bool structureSound = fw::checkJpegStructure(path) == fw::JpegStructure::Sound;
            EXPECT_FALSE(structureSound && !decodes);
            EXPECT_EQ(fw::Picture::opensAsPicture(path), decodes);
            sound += structureSound ? 1 : 0;
            refused += decodes ? 0 : 1;
        }
    }
    // The table holds both kinds in numbers: sound files whose damage costs only pixels, and refusals.
    EXPECT_GE(sound, 40);
    EXPECT_GE(refused, 40);
}

} // namespace
