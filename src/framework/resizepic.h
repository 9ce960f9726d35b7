#pragma once

#include "framework/picture.h"

#include <QSize>

namespace FSResizePic {

// The size of a sourceWidth x sourceHeight picture fitted with its aspect ratio kept: a landscape picture
// (height below width) gets the given width, any other the given height; the other side follows from the
// ratio width / height and is cut to whole pixels, but is never below 1 pixel. Throws
// fw::OutOfBoundsError when a size is below 1.
QSize fittedSize(int sourceWidth, int sourceHeight, int width, int height);

// A new opaque 32-bit picture of fittedSize(), the source scaled smoothly into it (reduced or enlarged;
// transparent parts on white). The source is not changed. Throws fw::NilObjectError for none.
fw::PicturePtr ResizePic(const fw::PicturePtr& source, int width, int height);

} // namespace FSResizePic
