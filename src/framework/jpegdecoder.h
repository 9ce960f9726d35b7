#pragma once

#include "framework/jpegcheck.h"

#include <QImage>

namespace fw {

// Decodes a JPEG of sound structure (see jpegcheck.h) with grey or YCbCr samples at 1/2, 1/4 or 1/8 of
// its size (`denominator` 2, 4 or 8), on up to `threads` threads. The picture has the size divided by
// the denominator, rounded down (at least 1 x 1).
//
// Most photos hold their compressed data as one stream without restart markers, which cannot be split
// where its blocks start, because nothing tells where that is. So each thread decodes its own stretch
// of the stream from a guess, and the stretches are joined where the decode of the stretch before
// reaches a block start that the guess also reached: from there on both decode the same. Huffman codes
// fall back into step within a few blocks, so the guesses cost little, and the result is always the
// one a single thread would give. Files with restart markers are split at them instead.
//
// A null picture when the file is not one this decodes (another colour space, a transform, damaged
// data: a code no table has, or a stream that ends early), or, on threads, when its stretches would
// not join soon (components that share their Huffman tables with more than one block of one in a
// unit, or a stretch that decodes far past its own without joining): the usual decoder takes such a
// file, and its way with damage stays the one the user sees.
QImage decodeJpegReduced(const uchar* data, qint64 length, int denominator, int threads);
// The same for a file whose layout was read already.
QImage decodeJpegReduced(const uchar* data, const JpegLayout& layout, int denominator, int threads);

} // namespace fw
