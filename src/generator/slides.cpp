/*
 * Turns a gallery's picture rows into fitted thumbnails and slides and their JPEG bytes, and names
 * the files they go to. makeRowPictures opens a row at a reduced scale, fits both sizes with
 * fitted (a Lanczos-3 reduction when an opaque picture shrinks) and encodes them with jpegBytes.
 * RowPipeline runs makeRowPictures on pool threads: workers claim rows in order, start each once
 * its estimate fits the budget or nothing else holds memory, stage the files, and park the result
 * in the row's slot until take hands it to the caller in row order. One mutex guards the slots and
 * the counters, and changed_ wakes both workers and the caller.
 */
#include "generator/slides.h"

#include "framework/errors.h"
#include "framework/resizepic.h"
#include "framework/savefile.h"
#include "framework/text.h"
#include "picturelist/workingpicture.h"

#include <QBuffer>
#include <QFile>
#include <QDir>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <array>
#include <emmintrin.h>
#include <cmath>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace Gallery {

QString pictureNumber(qint64 row)
{
    // Pads to three digits by prefixing zeros and keeping the last three: row 7 gives "0007", then
    // "007"; row 1234 keeps its four digits.
    const QString digits = fw::numberText(row);
    return digits.size() >= 3 ? digits : (QStringLiteral("000") + digits).right(3);
}

QString pictureFileName(qint64 row) { return QStringLiteral("picture_") + pictureNumber(row) + QStringLiteral(".jpg"); }

int jpegQuality(const QString& level)
{
    // The six levels, from the smallest file to lossless, and the encoder's quality for each.
    static constexpr std::array<std::pair<qint64, int>, 6> steps{
        {{0, 20}, {256, 45}, {512, 70}, {768, 85}, {1023, 95}, {1024, 100}}};
    const qint64 value = fw::toInt64(level);
    // At or below the first level, negative numbers included, the quality is 20.
    if (value <= steps.front().first)
        return steps.front().second;
    // The first step whose level is not below the value bounds it, and the quality is interpolated
    // from the step before with integer division: "384" lies between 256 (45) and 512 (70), so 45
    // + 128 × 25 / 256 = 45 + 12 = 57.
    for (std::size_t i = 1; i < steps.size(); ++i) {
        const auto [upper, upperQuality] = steps[i];
        if (value > upper)
            continue;
        const auto [lower, lowerQuality] = steps[i - 1];
        return lowerQuality + static_cast<int>((value - lower) * (upperQuality - lowerQuality) / (upper - lower));
    }
    // Above 1024 the quality stays at 100.
    return steps.back().second;
}

namespace {

// The taps of a Lanczos-3 filter that reduces `from` samples to `to` (fewer): for each output sample its
// first input sample and the weights of the following ones, in 1/16384, summing to 16384.
struct Taps {
    // Per output sample: the index of its first input sample and the number of taps used, which
    // drops below width where the window meets an edge.
    std::vector<int> first, count;
    std::vector<int16_t> weights; // `width` per output sample
    int width = 0;
};

Taps lanczosTaps(int from, int to)
{
    // Input samples per output sample; the filter is stretched by it, so it reaches 3 × scale
    // input samples to each side.
    const double scale = double(from) / to;
    const double support = 3 * scale;
    const auto sinc = [](double x) { return x == 0 ? 1.0 : std::sin(M_PI * x) / (M_PI * x); };
    Taps taps;
    // Room for every tap the stretched window can cover: reducing 4000 to 1000 gives scale 4,
    // support 12 and 25 weights per output sample.
    taps.width = int(std::ceil(2 * support)) + 1;
    taps.first.resize(std::size_t(to));
    taps.count.resize(std::size_t(to));
    taps.weights.assign(std::size_t(to) * std::size_t(taps.width), 0);
    std::vector<double> w(std::size_t(taps.width));
    for (int out = 0; out < to; ++out) {
        // The output sample's centre in input coordinates; with scale 4, output 0 centres at 2.0
        // and output 1 at 6.0.
        const double centre = (out + 0.5) * scale;
        // Taps are clipped to the input: for output 0 above, first = max(0, floor(2 − 12 + 0.5)) =
        // 0 and last = floor(2 + 12 − 0.5) = 13, so 14 taps.
        const int first = std::max(0, int(std::floor(centre - support + 0.5)));
        const int last = std::min(from - 1, int(std::floor(centre + support - 0.5)));
        const int count = std::min(taps.width, last - first + 1);
        double sum = 0;
        for (int k = 0; k < count; ++k) {
            // Distance between the tap's centre and the sample's centre in output units, so the
            // window always spans ±3 there whatever the scale.
            const double d = (first + k + 0.5 - centre) / scale;
            w[std::size_t(k)] = std::abs(d) < 3 ? sinc(d) * sinc(d / 3) : 0;
            sum += w[std::size_t(k)];
        }
        int total = 0, largest = 0;
        int16_t* row = &taps.weights[std::size_t(out) * std::size_t(taps.width)];
        for (int k = 0; k < count; ++k) {
            // Dividing by the sum before rounding keeps each row's weights near 16384 even where
            // an edge cut taps away; 16384 is 1.0 in the 14-bit fixed point that scaledSums
            // undoes.
            row[k] = int16_t(std::lround(w[std::size_t(k)] / sum * 16384));
            total += row[k];
            // The largest weight is found here to absorb the rounding remainder below.
            if (row[k] > row[largest])
                largest = k;
        }
        row[largest] = int16_t(row[largest] + 16384 - total); // the weights keep the light as it was
        taps.first[std::size_t(out)] = first;
        taps.count[std::size_t(out)] = count;
    }
    return taps;
}

// The weights of taps k and k + 1 for _mm_madd_epi16 against pairs of 16-bit samples, for each pair of
// each output sample (an odd last tap paired with a weight of 0).
std::vector<int32_t> weightPairs(const Taps& taps)
{
    // Two taps per 32-bit word: a width of 25 gives 13 pairs, the last with a zero high half.
    const int pairs = (taps.width + 1) / 2;
    std::vector<int32_t> paired(taps.first.size() * std::size_t(pairs), 0);
    for (std::size_t out = 0; out < taps.first.size(); ++out) {
        const int16_t* w = &taps.weights[out * std::size_t(taps.width)];
        for (int k = 0; k < taps.count[out]; k += 2) {
            const int16_t second = k + 1 < taps.count[out] ? w[k + 1] : int16_t(0);
            // Tap k's weight goes in the low 16 bits and tap k + 1's in the high ones, matching
            // samples interleaved as (tap k, tap k + 1), so each _mm_madd_epi16 lane yields a·w[k]
            // + b·w[k+1]; the cast through uint16_t keeps a negative weight out of the other half.
            paired[out * std::size_t(pairs) + std::size_t(k / 2)] =
                int32_t((uint32_t(uint16_t(second)) << 16) | uint16_t(w[k]));
        }
    }
    return paired;
}

// Divides 14-bit fixed-point sums by 16384 with rounding: 255 × 16384 + 8191 still gives 255.
inline __m128i scaledSums(__m128i sums) { return _mm_srai_epi32(_mm_add_epi32(sums, _mm_set1_epi32(8192)), 14); }

// The opaque picture reduced to the size with a Lanczos-3 filter, columns first (on whole rows at once),
// then rows: as sharp as a reduction gets without ringing that shows.
QImage lanczosReduced(const QImage& source, QSize size)
{
    // In Format_RGB32 each pixel is four bytes, so both passes treat every byte as one sample and
    // filter all four channels alike.
    const QImage image = source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    const __m128i zero = _mm_setzero_si128();
    const auto load4 = [](const uchar* at) { return _mm_cvtsi32_si128(*reinterpret_cast<const int*>(at)); };

    // Down: each row of the result a weighted sum of rows of the picture, sixteen samples at a time.
    const int samples = 4 * image.width();
    const Taps down = lanczosTaps(image.height(), size.height());
    const std::vector<int32_t> downPairs = weightPairs(down);
    const std::size_t downWidth = std::size_t(down.width + 1) / 2;
    QImage low = fw::newImage(image.width(), size.height());
    // Input row addresses gathered once, so the tap loop indexes rows by number.
    std::vector<const uchar*> lines(std::size_t(image.height()));
    for (int y = 0; y < image.height(); ++y)
        lines[std::size_t(y)] = image.constScanLine(y);
    for (int y = 0; y < size.height(); ++y) {
        const int first = down.first[std::size_t(y)], count = down.count[std::size_t(y)];
        const int32_t* pairs = &downPairs[std::size_t(y) * downWidth];
        uchar* out = low.scanLine(y);
        int i = 0;
        // Sixteen bytes are four pixels; widening to 16 bits and interleaving lines a and b fills
        // four registers of four 32-bit sums, s0 to s3 in byte order.
        for (; i + 16 <= samples; i += 16) {
            __m128i s0 = zero, s1 = zero, s2 = zero, s3 = zero;
            for (int k = 0; k < count; k += 2) {
                const __m128i weights = _mm_set1_epi32(pairs[k / 2]);
                const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lines[std::size_t(first + k)] + i));
                const __m128i b = _mm_loadu_si128(
                    reinterpret_cast<const __m128i*>(lines[std::size_t(first + std::min(k + 1, count - 1))] + i));
                const __m128i aLow = _mm_unpacklo_epi8(a, zero), bLow = _mm_unpacklo_epi8(b, zero);
                const __m128i aHigh = _mm_unpackhi_epi8(a, zero), bHigh = _mm_unpackhi_epi8(b, zero);
                s0 = _mm_add_epi32(s0, _mm_madd_epi16(_mm_unpacklo_epi16(aLow, bLow), weights));
                s1 = _mm_add_epi32(s1, _mm_madd_epi16(_mm_unpackhi_epi16(aLow, bLow), weights));
                s2 = _mm_add_epi32(s2, _mm_madd_epi16(_mm_unpacklo_epi16(aHigh, bHigh), weights));
                s3 = _mm_add_epi32(s3, _mm_madd_epi16(_mm_unpackhi_epi16(aHigh, bHigh), weights));
            }
            // Packing saturates: a negative lobe pushing a sample below 0 clips to 0, and
            // overshoot clips to 255.
            const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(scaledSums(s0), scaledSums(s1)),
                                                   _mm_packs_epi32(scaledSums(s2), scaledSums(s3)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), bytes);
        }
        // Rows whose byte count is not a multiple of 16 finish here with the same arithmetic.
        for (; i < samples; i += 4) { // the last pixels of a row, one at a time
            __m128i sums = zero;
            for (int k = 0; k < count; k += 2) {
                const __m128i a = _mm_unpacklo_epi8(load4(lines[std::size_t(first + k)] + i), zero);
                const __m128i b = _mm_unpacklo_epi8(load4(lines[std::size_t(first + std::min(k + 1, count - 1))] + i), zero);
                sums = _mm_add_epi32(sums, _mm_madd_epi16(_mm_unpacklo_epi16(a, b), _mm_set1_epi32(pairs[k / 2])));
            }
            const __m128i scaled = scaledSums(sums);
            *reinterpret_cast<int*>(out + i) = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(scaled, scaled), scaled));
        }
    }

    // Across: each pixel a weighted sum of pixels of its row, two at a time.
    const Taps across = lanczosTaps(image.width(), size.width());
    const std::vector<int32_t> acrossPairs = weightPairs(across);
    const std::size_t acrossWidth = std::size_t(across.width + 1) / 2;
    QImage reduced = fw::newImage(size.width(), size.height());
    // The horizontal pass runs on the already reduced rows, so it touches size.height() rows
    // rather than the picture's height.
    for (int y = 0; y < size.height(); ++y) {
        const uchar* in = low.constScanLine(y);
        auto* out = reinterpret_cast<quint32*>(reduced.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const uchar* p = in + 4 * across.first[std::size_t(x)];
            const int32_t* pairs = &acrossPairs[std::size_t(x) * acrossWidth];
            const int count = across.count[std::size_t(x)];
            __m128i sums = zero;
            for (int k = 0; k < count; k += 2) {
                // Two neighbouring pixels per step, their channels interleaved so one madd weights
                // both.
                const __m128i a = _mm_unpacklo_epi8(load4(p + 4 * k), zero);
                const __m128i b = _mm_unpacklo_epi8(load4(p + 4 * std::min(k + 1, count - 1)), zero);
                sums = _mm_add_epi32(sums, _mm_madd_epi16(_mm_unpacklo_epi16(a, b), _mm_set1_epi32(pairs[k / 2])));
            }
            const __m128i scaled = scaledSums(sums);
            // The alpha byte is set to 0xFF whatever the filter gave it.
            out[x] = quint32(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(scaled, scaled), scaled))) | 0xFF000000u;
        }
    }
    return reduced;
}

} // namespace

fw::PicturePtr fitted(const fw::PicturePtr& picture, QSize fullSize, int side)
{
    fw::require(picture, "The picture to resize");
    const QImage& image = picture->image();
    // Pictures with alpha keep the generic resize and ignore fullSize.
    if (image.hasAlphaChannel())
        return FSResizePic::ResizePic(picture, side, side);
    // A picture decoded at a reduced scale (only opaque JPEGs are) gets the size of the full picture.
    const QSize size = FSResizePic::fittedSize(fullSize.width(), fullSize.height(), side, side);
    // Only a reduction in both directions takes the Lanczos path, as lanczosTaps expects fewer
    // outputs than inputs.
    if (size.width() < image.width() && size.height() < image.height())
        return std::make_shared<fw::Picture>(lanczosReduced(image, size));
    // A full-scale picture that is not reduced gets the generic resize.
    if (image.size() == fullSize)
        return FSResizePic::ResizePic(picture, side, side);
    // A reduced decode that does not shrink to the target is scaled to the size computed from
    // fullSize, ignoring its own aspect ratio so it comes out exactly that size.
    return std::make_shared<fw::Picture>(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QByteArray jpegBytes(const fw::Picture& picture, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The writer encodes straight into bytes through the buffer, with no file in between.
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(picture.image()))
        throw fw::IOError(QStringLiteral("The picture cannot be encoded as JPEG: ") + writer.errorString());
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    fw::writeWholeFile(path, bytes, fw::AtTarget::ReplaceLink);
}

QString pictureAmongGalleryFiles(const QString& galleryFolder, const std::vector<PictureRow>& rows)
{
    // Files are compared by device and inode, so a symbolic link (stat follows it) or a hard link
    // to a picture matches; missing paths and anything but a regular file have no identity.
    const auto identity = [](const QString& path) -> std::optional<std::pair<dev_t, ino_t>> {
        struct stat info {};
        if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
            return std::nullopt;
        return std::pair(info.st_dev, info.st_ino);
    };
    std::set<std::pair<dev_t, ino_t>> pictures;
    for (const PictureRow& row : rows)
        if (const auto id = identity(row.path))
            pictures.insert(*id);
    // With no row picture on disk nothing can collide, so the gallery files are not looked up.
    if (pictures.empty())
        return {};

    const QDir folder(galleryFolder);
    // Every file a run writes: the index and the style sheet, then per row the thumbnail, the
    // slide and the slide page under the same picture number.
    QStringList targets{folder.filePath(QStringLiteral("index.html")), folder.filePath(QStringLiteral("styles.css"))};
    for (qint64 row = 0; row < static_cast<qint64>(rows.size()); ++row) {
        const QString name = pictureFileName(row);
        targets << folder.filePath(QStringLiteral("thumbs/") + name) << folder.filePath(QStringLiteral("images/") + name)
                << folder.filePath(QStringLiteral("pages/picture_") + pictureNumber(row) + QStringLiteral(".html"));
    }
    // The first match in that order is the one reported.
    for (const QString& target : targets)
        if (const auto id = identity(target); id && pictures.count(*id))
            return QDir::toNativeSeparators(target);
    return {};
}

int decodedSide(Sizes sizes)
{
    // A reduced decode at (or just above) the size is softer than the picture filtered down from its
    // full size: one scale larger, the filter has room to work. (Leaving it 1.5 times the size gains a
    // tenth of a dB more, for a larger decode of most photos.)
    const int side = std::max(sizes.slide, sizes.thumbnail);
    // 15% above the larger size, with integer division: slide 1280 and thumbnail 200 give 1280 +
    // 192 = 1472.
    return side + side * 15 / 100;
}

RowPictures makeRowPictures(const PictureRow& row, Sizes sizes, int quality)
{
    RowPictures made;
    try {
        QSize fullSize;
        // workingPicture reports the full-scale size and the opened picture through the pointers.
        made.picture = workingPicture(row, decodedSide(sizes), &fullSize, &made.opened);
        // A picture that cannot be opened is not an error: the row comes back with no pictures and
        // no error.
        if (!made.picture)
            return made;
        made.slide = fitted(made.picture, fullSize, sizes.slide);
        // A thumbnail well below the slide is as sharp made from the slide, at a fraction of the cost.
        const bool fromSlide = sizes.thumbnail * 3 <= sizes.slide && made.slide->Width() < made.picture->Width();
        // With the default sizes 200 × 3 = 600 ≤ 1280, so the thumbnail comes from the slide
        // whenever the slide was actually reduced.
        made.thumbnail = fitted(fromSlide ? made.slide : made.picture, fullSize, sizes.thumbnail);
        made.thumbnailJPEG = jpegBytes(*made.thumbnail, quality);
        made.slideJPEG = jpegBytes(*made.slide, quality);
    } catch (...) {
        made.error = std::current_exception();
        made.thumbnail.reset();
        made.slide.reset();
    }
    return made;
}

namespace {

// What a JPEG file's frame header tells: its size, whether it is progressive, and the bytes of the
// coefficients of all its blocks (which a decoder keeps whole for a progressive file).
struct JpegFrame {
    QSize size;
    bool progressive = false;
    qint64 coefficientBytes = 0;
};

std::optional<JpegFrame> readJpegFrame(const QString& path)
{
    QFile file(path);
    // Only files starting with the marker bytes FF D8 are walked; anything else takes the other
    // estimate.
    if (!file.open(QIODevice::ReadOnly) || file.read(2) != QByteArray("\xFF\xD8", 2))
        return std::nullopt;
    // At most 1000 segments are walked looking for the frame header.
    for (int segments = 0; segments < 1000; ++segments) {
        const QByteArray head = file.read(4);
        if (head.size() < 4 || uchar(head[0]) != 0xFF)
            return std::nullopt;
        const int marker = uchar(head[1]);
        const int length = (uchar(head[2]) << 8) | uchar(head[3]);
        // The start-of-frame markers C0 to CF, leaving out C4, C8 and CC, which share the range
        // but are not frames.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (!frame) {
            // The big-endian length counts its own two bytes, already read, hence the skip of
            // length − 2.
            if (length < 2 || !file.seek(file.pos() + length - 2))
                return std::nullopt;
            continue;
        }
        const QByteArray body = file.read(6);
        if (body.size() < 6)
            return std::nullopt;
        const auto at = [&body](int i) { return int(uchar(body[i])); };
        // After a precision byte the header gives height, width and component count.
        const int height = (at(1) << 8) | at(2), width = (at(3) << 8) | at(4), count = at(5);
        const QByteArray components = file.read(3 * count);
        if (count < 1 || components.size() < 3 * count || width < 1 || height < 1)
            return std::nullopt;
        int maxH = 1, maxV = 1;
        for (int c = 0; c < count; ++c) {
            // A component's sampling byte holds its horizontal factor in the high nibble and its
            // vertical one in the low nibble; the largest set the full-resolution grid.
            maxH = std::max(maxH, uchar(components[3 * c + 1]) >> 4);
            maxV = std::max(maxV, uchar(components[3 * c + 1]) & 15);
        }
        // C2, C6, CA and CE are the progressive frames.
        JpegFrame result{{width, height}, marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE, 0};
        for (int c = 0; c < count; ++c) {
            const int h = std::max(1, uchar(components[3 * c + 1]) >> 4), v = std::max(1, uchar(components[3 * c + 1]) & 15);
            // Whole 8×8 blocks per component, 64 coefficients of 2 bytes each: a 4000×3000 file
            // with 2×2 luma sampling has 500 × 375 luma blocks and 250 × 188 per chroma component,
            // 36,032,000 bytes in all.
            const qint64 columns = (qint64(width) * h / maxH + 7) / 8, lines = (qint64(height) * v / maxV + 7) / 8;
            result.coefficientBytes += columns * lines * 64 * 2;
        }
        return result;
    }
    return std::nullopt;
}

// Writes the row's files into the folders, to be committed by the caller. The slide is not written
// when the thumbnail could not be, as the caller stops at the thumbnail.
void stageFiles(RowPictures& made, const RowPipeline::Folders& folders, int row)
{
    // A row that failed or did not open has nothing to stage.
    if (!made.thumbnail || !made.slide)
        return;
    const QString name = pictureFileName(row);
    const auto stage = [&name](const QString& folder, QByteArray& bytes, std::optional<fw::StagedFile>& file,
                               std::exception_ptr& error) {
        // An empty folder means the pipeline does not write that kind of file, and its bytes stay
        // in the row.
        if (folder.isEmpty())
            return true;
        try {
            file.emplace(QDir(folder).filePath(name), bytes, fw::AtTarget::ReplaceLink);
            // Once staged on disk the bytes are let go, so heldBytes no longer counts them.
            bytes = QByteArray();
            return true;
        } catch (...) {
            error = std::current_exception();
            return false;
        }
    };
    if (stage(folders.thumbnails, made.thumbnailJPEG, made.thumbnailFile, made.thumbnailFileError))
        stage(folders.slides, made.slideJPEG, made.slideFile, made.slideFileError);
}

qint64 pictureBytes(const fw::PicturePtr& picture) { return picture ? picture->image().sizeInBytes() : 0; }

// What a made row holds against the budget.
qint64 heldBytes(const RowPictures& made)
{
    qint64 bytes = pictureBytes(made.picture) + pictureBytes(made.thumbnail) + pictureBytes(made.slide)
        + made.thumbnailJPEG.size() + made.slideJPEG.size();
    // The opened picture counts only when it is a different object from the working picture, so a
    // shared one counts once.
    if (made.opened.picture != made.picture)
        bytes += pictureBytes(made.opened.picture);
    return bytes;
}

} // namespace

qint64 estimatedRowBytes(const PictureRow& row, Sizes sizes)
{
    // Both fitted sizes as square 4-byte images, an upper bound: the defaults give 4 × (1280² +
    // 200²) = 6,713,600 bytes.
    const qint64 fitted = 4 * (qint64(sizes.slide) * sizes.slide + qint64(sizes.thumbnail) * sizes.thumbnail);
    const int longer = decodedSide(sizes);
    // A turned picture is held twice while it turns.
    const int copies = row.quarterTurns() > 0 ? 2 : 1;
    if (const std::optional<JpegFrame> frame = readJpegFrame(row.path)) {
        const QSize reduced = fw::Picture::reducedSize(frame->size, longer);
        const qint64 decoded = 4 * qint64(reduced.width()) * reduced.height();
        // A progressive file adds all its coefficients, which the decoder keeps whole.
        return (frame->progressive ? frame->coefficientBytes : 0) + copies * decoded + fitted;
    }
    // Any other picture is decoded whole, and may be converted once.
    const QSize size = QImageReader(row.path).size();
    // A size that cannot be read counts as 0, leaving only the fitted sizes.
    return (size.isValid() ? 4 * qint64(size.width()) * size.height() * (copies + 1) : 0) + fitted;
}

qint64 RowPipeline::defaultBudget()
{
    constexpr qint64 megabyte = qint64(1) << 20;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    // Physical memory from sysconf; when it cannot be read, 4 GB is assumed, giving 512 MB.
    const qint64 memory = pages > 0 && pageSize > 0 ? qint64(pages) * pageSize : 4096 * megabyte;
    // An eighth, clamped: 16 GB gives 2 GB, capped to 1 GB; 1 GB gives 128 MB, raised to 256 MB.
    return std::clamp(memory / 8, 256 * megabyte, 1024 * megabyte);
}

RowPipeline::RowPipeline(std::vector<PictureRow> rows, Sizes sizes, int quality, int threads, qint64 budgetBytes,
                         Folders folders)
    : rows_(std::move(rows)), sizes_(sizes), quality_(quality), budget_(budgetBytes), folders_(std::move(folders)),
      slots_(rows_.size())
{
    // Fewer than one thread asked means Qt's ideal count.
    if (threads < 1)
        threads = std::max(1, QThread::idealThreadCount());
    // No more threads than rows, and one even for an empty list.
    threads = std::min<int>(threads, std::max<int>(1, int(rows_.size())));
    pool_.setMaxThreadCount(threads);
    for (int i = 0; i < threads; ++i)
        pool_.start([this] { work(); });
}

RowPipeline::~RowPipeline()
{
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so a worker cannot check the flag and then miss the notification.
        dropped_ = true;
    }
    changed_.notify_all();
    // Waiting here keeps workers from touching members once they are destroyed.
    pool_.waitForDone();
}

void RowPipeline::work()
{
    const int count = int(rows_.size());
    std::unique_lock lock(mutex_);
    while (!dropped_ && claimed_ < count) {
        // Claiming under the lock gives each row exactly one worker.
        const int row = claimed_++;
        // The estimate reads the file's header, so the lock is not held meanwhile.
        lock.unlock();
        const qint64 estimate = estimatedRowBytes(rows_[std::size_t(row)], sizes_);
        lock.lock();
        // Rows start in their order, each once the memory for it is free (or nothing else holds any).
        changed_.wait(lock, [&] {
            // Only the worker holding row started_ passes, which keeps the start order; with a 512
            // MB budget and 200 MB per row, rows 0 and 1 start and row 2 waits until a take or a
            // finished row frees enough.
            return dropped_ || (started_ == row && (inUse_ == 0 || inUse_ + estimate <= budget_));
        });
        if (dropped_)
            break;
        ++started_;
        inUse_ += estimate;
        peak_ = std::max(peak_, inUse_);
        // Wakes the worker of the next row, which may now start.
        changed_.notify_all();
        lock.unlock();
        // The slow work runs unlocked, alongside other rows.
        RowPictures made = makeRowPictures(rows_[std::size_t(row)], sizes_, quality_);
        stageFiles(made, folders_, row);
        const qint64 held = heldBytes(made);
        lock.lock();
        Slot& slot = slots_[std::size_t(row)];
        slot.pictures = std::move(made);
        slot.bytes = held;
        slot.done = true;
        // The estimate gives way to what the row really holds, which stays counted until take
        // releases it.
        inUse_ += held - estimate;
        peak_ = std::max(peak_, inUse_);
        // Wakes take waiting on this row and workers waiting for memory.
        changed_.notify_all();
    }
}

RowPictures RowPipeline::take(int row)
{
    std::unique_lock lock(mutex_);
    // An out-of-order, repeated or out-of-range row is refused with fw::OutOfBoundsError.
    if (row != taken_ || row >= int(rows_.size()))
        throw fw::OutOfBoundsError(QStringLiteral("The row %1 is not the next one of the gallery.").arg(row));
    Slot& slot = slots_[std::size_t(row)];
    changed_.wait(lock, [&slot] { return slot.done; });
    ++taken_;
    // The row's memory leaves the budget as the caller takes it, letting waiting rows start.
    inUse_ -= slot.bytes;
    slot.bytes = 0;
    changed_.notify_all();
    // The slot keeps a moved-from RowPictures; taken_ has moved past the row, so it cannot be
    // taken again.
    return std::move(slot.pictures);
}

qint64 RowPipeline::peakBytes() const
{
    std::lock_guard lock(mutex_);
    return peak_;
}

} // namespace Gallery
