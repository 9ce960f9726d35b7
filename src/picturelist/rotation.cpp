#include "picturelist/rotation.h"

#include "framework/errors.h"

#include <QPainter>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Row k of `to` gets pixel k of each of the four rows of `from`, four pixels each.
inline void transpose4x4(const QRgb* const from[4], QRgb* const to[4])
{
#if defined(__SSE2__)
    const auto load = [](const QRgb* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    const __m128i r0 = load(from[0]), r1 = load(from[1]), r2 = load(from[2]), r3 = load(from[3]);
    const __m128i low01 = _mm_unpacklo_epi32(r0, r1), low23 = _mm_unpacklo_epi32(r2, r3);
    const __m128i high01 = _mm_unpackhi_epi32(r0, r1), high23 = _mm_unpackhi_epi32(r2, r3);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to[0]), _mm_unpacklo_epi64(low01, low23));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to[1]), _mm_unpackhi_epi64(low01, low23));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to[2]), _mm_unpacklo_epi64(high01, high23));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to[3]), _mm_unpackhi_epi64(high01, high23));
#else
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 4; ++i)
            to[k][i] = from[i][k];
#endif
}

// A turn of one picture into another: the bits of both, their row lengths in bytes and the source's size.
struct Turn {
    const uchar* fromBits;
    qsizetype fromStride;
    int width, height; // of the source
    uchar* toBits;
    qsizetype toStride;
    int turns; // 1, 2 or 3
};

// Writes the result's rows [first, last). The turn is passed by value: the loops read only locals,
// which the pixels they write cannot alias.
void turnRows(const Turn turn, int first, int last)
{
    // plain locals rather than a structured binding, which not every compiler lets a lambda capture
    const uchar* const fromBits = turn.fromBits;
    const qsizetype fromStride = turn.fromStride;
    const int width = turn.width;
    const int height = turn.height;
    uchar* const toBits = turn.toBits;
    const qsizetype toStride = turn.toStride;
    const int turns = turn.turns;
    const auto resultRow = [&](int y) { return reinterpret_cast<QRgb*>(toBits + qsizetype(y) * toStride); };
    if (turns == 2) { // the rows from the bottom up, each read from right to left
        for (int y = first; y < last; ++y) {
            const auto* fromRow = reinterpret_cast<const QRgb*>(fromBits + qsizetype(height - 1 - y) * fromStride);
            QRgb* toRow = resultRow(y);
            for (int x = 0; x < width; ++x)
                toRow[x] = fromRow[width - 1 - x];
        }
        return;
    }
    // The source pixel that lands at the result's (x, y): a clockwise turn takes the source's rows from
    // the bottom up and its columns from the left, three turns take the rows from the top and the
    // columns from the right.
    const bool clockwise = turns == 1;
    const auto sourcePixel = [&](int x, int y) {
        const int row = clockwise ? height - 1 - x : x;
        return reinterpret_cast<const QRgb*>(fromBits + qsizetype(row) * fromStride) + (clockwise ? y : width - 1 - y);
    };
    // Tiles of 32 x 32 pixels, small enough for the source lines they read to stay in the cache, turned
    // in blocks of 4 x 4: the result's columns x to x + 3 of rows y to y + 3 are four pixels along each
    // of four source rows, transposed (and, turning counterclockwise, taken bottom up). The pixels at
    // the edges that fill no block are copied one by one.
    constexpr int tile = 32;
    const int columns = height;
    for (int y0 = first; y0 < last; y0 += tile) {
        const int yEnd = std::min(last, y0 + tile);
        for (int x0 = 0; x0 < columns; x0 += tile) {
            const int xEnd = std::min(columns, x0 + tile);
            int y = y0;
            for (; y + 4 <= yEnd; y += 4) {
                int x = x0;
                for (; x + 4 <= xEnd; x += 4) {
                    const int along = clockwise ? y : y + 3; // the first source column of the block
                    const QRgb* from[4] = {sourcePixel(x, along), sourcePixel(x + 1, along),
                                           sourcePixel(x + 2, along), sourcePixel(x + 3, along)};
                    QRgb* to[4] = {resultRow(y) + x, resultRow(y + 1) + x, resultRow(y + 2) + x,
                                   resultRow(y + 3) + x};
                    if (!clockwise)
                        std::swap(to[0], to[3]), std::swap(to[1], to[2]);
                    transpose4x4(from, to);
                }
                for (; x < xEnd; ++x)
                    for (int j = 0; j < 4; ++j)
                        resultRow(y + j)[x] = *sourcePixel(x, y + j);
            }
            for (; y < yEnd; ++y)
                for (int x = x0; x < xEnd; ++x)
                    resultRow(y)[x] = *sourcePixel(x, y);
        }
    }
}

// The source turned clockwise by 1, 2 or 3 quarter turns in one pass over its pixels.
fw::PicturePtr turned(const fw::PicturePtr& source, int turns)
{
    fw::require(source, "The picture to turn");
    const QImage from = opaqueSource(*source);
    const int width = from.width();
    const int height = from.height();
    // Every pixel of the result is set exactly once, so it needs no filling.
    QImage result = turns == 2 ? fw::newImage(width, height) : fw::newImage(height, width);
    const Turn turn{from.constBits(), from.bytesPerLine(), width, height, result.bits(), result.bytesPerLine(), turns};

    // A large picture is turned on several threads, the turn being bound by memory latency more than by
    // its bandwidth: this one and the pool's free ones, each taking the next band of the result's rows
    // until none is left. A pool thread that starts late (or not at all, all of them busy) leaves its
    // share to the others, and this thread waits only for the bands to be done.
    struct Bands {
        Bands(const Turn& bandsTurn, int bandsRows) : turn(bandsTurn), rows(bandsRows) {}
        Turn turn;
        int rows;
        std::atomic<int> next{0};
        std::atomic<int> done{0};
        std::mutex lock;
        std::condition_variable finished;
    };
    const auto bands = std::make_shared<Bands>(turn, result.height());
    const auto turnBands = [bands] {
        constexpr int bandRows = 128;
        const int rows = bands->rows;
        for (int first; (first = bands->next.fetch_add(bandRows)) < rows;) {
            const int last = std::min(rows, first + bandRows);
            turnRows(bands->turn, first, last);
            if (bands->done.fetch_add(last - first) + (last - first) == rows) {
                const std::lock_guard<std::mutex> hold(bands->lock);
                bands->finished.notify_one();
            }
        }
    };
    if (qsizetype(width) * height >= (qsizetype(1) << 20)) {
        QThreadPool* const pool = QThreadPool::globalInstance();
        for (int helper = 1; helper < pool->maxThreadCount(); ++helper)
            pool->tryStart(turnBands);
    }
    turnBands();
    std::unique_lock<std::mutex> waiting(bands->lock);
    bands->finished.wait(waiting, [&] { return bands->done == bands->rows; });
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
