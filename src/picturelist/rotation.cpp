#include "picturelist/rotation.h"

#include "framework/errors.h"

#include <QPainter>
#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace Module1 {


namespace {

// The source as an opaque 32-bit picture to read pixels from. An opaque 32-bit source already is that
// picture, so it is read directly (and only read); any other is drawn into a new one.
QImage opaqueSource(const fw::Picture& source)
{
    if (source.image().format() == QImage::Format_RGB32)
        return source.image();
    QImage drawn = fw::newImage(source.Width(), source.Height());
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    painter.drawImage(0, 0, source.image());
    return drawn;
}

// The source turned clockwise by 1, 2 or 3 quarter turns in one pass over its pixels.
fw::PicturePtr turned(const fw::PicturePtr& source, int turns)
{
    fw::require(source, "The picture to turn");
    const QImage from = opaqueSource(*source);
    const int width = from.width();
    const int height = from.height();
    const bool half = turns == 2;
    // Every pixel of the result is set exactly once below, so it needs no filling.
    QImage result = half ? fw::newImage(width, height) : fw::newImage(height, width);
    const uchar* const fromBits = from.constBits();
    const qsizetype fromStride = from.bytesPerLine();
    uchar* const toBits = result.bits();
    const qsizetype toStride = result.bytesPerLine();

    const bool clockwise = turns == 1;
    // Writes the result's rows [first, last).
    const auto turnRows = [&](int first, int last) {
        if (half) { // the rows from the bottom up, each read from right to left
            for (int y = first; y < last; ++y) {
                const auto* fromRow = reinterpret_cast<const QRgb*>(fromBits + qsizetype(height - 1 - y) * fromStride);
                auto* toRow = reinterpret_cast<QRgb*>(toBits + qsizetype(y) * toStride);
                for (int x = 0; x < width; ++x)
                    toRow[x] = fromRow[width - 1 - x];
            }
            return;
        }
        // Tiles of 8 x 8 pixels, clipped at the edges: a walks the result's columns (the source's rows),
        // b the result's rows (the source's columns). A clockwise turn takes the source's rows from the
        // bottom up and its columns from the left; three turns take the rows from the top and the
        // columns from the right.
        for (int a = 0; a <= height - 1; a += 8) {
            const int kEnd = std::min(8, height - a);
            for (int b = first; b < last; b += 8) {
                const int jEnd = std::min(8, last - b);
                for (int k = 0; k < kEnd; ++k) {
                    const int x = a + k;
                    const int sourceRow = clockwise ? height - 1 - x : x;
                    const auto* fromRow = reinterpret_cast<const QRgb*>(fromBits + qsizetype(sourceRow) * fromStride);
                    for (int j = 0; j < jEnd; ++j) {
                        const int y = b + j;
                        const int sourceColumn = clockwise ? y : width - 1 - y;
                        reinterpret_cast<QRgb*>(toBits + qsizetype(y) * toStride)[x] = fromRow[sourceColumn];
                    }
                }
            }
        }
    };
    // A large picture is turned in bands of the result's rows on several threads: the turn is bound by
    // memory latency more than by its bandwidth, and each band writes its own rows.
    const int rows = result.height();
    const int bands = qsizetype(width) * height >= (qsizetype(1) << 20)
        ? static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u))
        : 1;
    const int bandRows = ((rows + bands - 1) / bands + 7) / 8 * 8;
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<size_t>(bands));
    for (int first = bandRows; first < rows; first += bandRows) {
        try {
            helpers.emplace_back(turnRows, first, std::min(rows, first + bandRows));
        } catch (const std::system_error&) {
            turnRows(first, std::min(rows, first + bandRows)); // no thread to spare: turned here
        }
    }
    turnRows(0, std::min(rows, bandRows));
    for (std::thread& helper : helpers)
        helper.join();
    return std::make_shared<fw::Picture>(std::move(result));
}

} // namespace

fw::PicturePtr rotate90cw4(const fw::PicturePtr& source) { return turned(source, 1); }

fw::PicturePtr applyQuarterTurns(const fw::PicturePtr& source, qint64 turns)
{
    fw::require(source, "The picture to turn");
    if (turns <= 0 || turns % 4 == 0)
        return source;
    return turned(source, static_cast<int>(turns % 4));
}

} // namespace Module1
