#pragma once

#include "framework/picture.h"

#include <QtGlobal>

namespace Module1 {

// The working picture: the selected row's picture with its quarter turns applied; none until a row's
// picture was first built. Replaced as a whole, never drawn into.
inline fw::PicturePtr bgPix;

// A new opaque 32-bit picture: the source turned a quarter turn clockwise (the source's pixel (x, y) lands
// at (height - 1 - y, x)). The source is not changed. Throws fw::NilObjectError for none.
fw::PicturePtr rotate90cw4(const fw::PicturePtr& source);

// The source turned clockwise by a number of quarter turns: the source itself for 0 or less or a
// multiple of 4, otherwise turns mod 4 in one pass, which gives the same pixels as turning that many
// times.
// Throws fw::NilObjectError for none.
fw::PicturePtr applyQuarterTurns(const fw::PicturePtr& source, qint64 turns);

} // namespace Module1
