#include "picturelist/rotation.h"

#include "framework/errors.h"

#include <QPainter>
#include <algorithm>

namespace Module1 {


fw::PicturePtr rotate90cw4(const fw::PicturePtr& source)
{
    fw::require(source, "The picture to turn");
    const int width = source->Width();
    const int height = source->Height();

    // Pixels are read from the source as drawn into an opaque 32-bit picture. An opaque 32-bit source
    // already is that picture, so it is read directly (and only read).
    QImage drawn;
    if (source->image().format() != QImage::Format_RGB32) {
        drawn = fw::newImage(width, height);
        drawn.fill(Qt::white);
        QPainter painter(&drawn);
        painter.drawImage(0, 0, source->image());
    }
    const QImage& from = drawn.isNull() ? source->image() : drawn;

    // Every pixel of the result is set exactly once below, so it needs no filling.
    QImage turned = fw::newImage(height, width);
    const uchar* const fromBits = from.constBits();
    const qsizetype fromStride = from.bytesPerLine();
    uchar* const toBits = turned.bits();
    const qsizetype toStride = turned.bytesPerLine();

    // Tiles of 8 x 8 pixels, clipped at the edges: a walks the result's columns (the source's rows from
    // the bottom up), b the result's rows (the source's columns).
    for (int a = 0; a <= height - 1; a += 8) {
        const int kEnd = std::min(8, height - a);
        for (int b = 0; b <= width - 1; b += 8) {
            const int jEnd = std::min(8, width - b);
            for (int k = 0; k < kEnd; ++k) {
                const auto* fromRow =
                    reinterpret_cast<const QRgb*>(fromBits + qsizetype(height - 1 - (a + k)) * fromStride);
                const int x = a + k;
                for (int j = 0; j < jEnd; ++j)
                    reinterpret_cast<QRgb*>(toBits + qsizetype(b + j) * toStride)[x] = fromRow[b + j];
            }
        }
    }
    return std::make_shared<fw::Picture>(std::move(turned));
}

fw::PicturePtr applyQuarterTurns(const fw::PicturePtr& source, qint64 turns)
{
    fw::require(source, "The picture to turn");
    fw::PicturePtr result = source;
    if (turns <= 0)
        return result;
    for (qint64 turn = 0; turn < turns % 4; ++turn)
        result = rotate90cw4(result);
    return result;
}

} // namespace Module1
