/*
 * Computes a size that keeps a picture's aspect ratio and scales the picture to it. ResizePic
 * checks the source, takes its size from fittedSize, and scales smoothly. An opaque result is
 * returned as it is; one with alpha is drawn over a new white picture, so the result has no
 * transparency.
 */
#include "framework/resizepic.h"

#include "framework/errors.h"

#include <QPainter>
#include <algorithm>

namespace FSResizePic {

QSize fittedSize(int sourceWidth, int sourceHeight, int width, int height)
{
    if (sourceWidth < 1 || sourceHeight < 1 || width < 1 || height < 1)
        throw fw::OutOfBoundsError(QStringLiteral("A picture of %1 x %2 pixels cannot be fitted into %3 x %4.")
                                       .arg(sourceWidth)
                                       .arg(sourceHeight)
                                       .arg(width)
                                       .arg(height));
    // The computed side never exceeds the given one: width / ratio < width for a landscape picture,
    // ratio * height <= height for any other.
    const double ratio = static_cast<double>(sourceWidth) / static_cast<double>(sourceHeight);
    // For a 4000 x 3000 photo fitted into 800 x 800 the ratio is 1.333, so the size is 800 x
    // int(800 / 1.333) = 800 x 600. A 3000 x 4000 photo gives int(0.75 * 800) = 600 x 800.
    if (sourceHeight < sourceWidth)
        return QSize(width, std::max(1, static_cast<int>(width / ratio)));
    return QSize(std::max(1, static_cast<int>(ratio * height)), height);
}

fw::PicturePtr ResizePic(const fw::PicturePtr& source, int width, int height)
{
    fw::require(source, "The picture to resize");
    const QSize size = fittedSize(source->Width(), source->Height(), width, height);
    QImage scaled = source->image().scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // A null result from scaled() means the pixels could not be allocated.
    if (scaled.isNull())
        throw fw::Error(QStringLiteral("Not enough memory for a picture of %1 x %2 pixels.")
                            .arg(size.width())
                            .arg(size.height()));
    if (!scaled.hasAlphaChannel())
        return std::make_shared<fw::Picture>(std::move(scaled));

    auto result = std::make_shared<fw::Picture>(size.width(), size.height());
    QPainter painter(&result->image());
    painter.drawImage(0, 0, scaled);
    return result;
}

} // namespace FSResizePic
