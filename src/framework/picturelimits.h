#pragma once

#include <QByteArray>
#include <QSize>
#include <QtGlobal>

namespace fw {

// The most scans a JPEG file may hold. Cameras and encoders write one to about a dozen (a progressive file
// ten or so); a file with hundreds repeats scans only to make the decoder work, each one a pass over the
// whole picture.
inline constexpr int jpegScanLimit = 500;

// The most pixels a picture file may hold for each byte of its size. The best compression any real file
// reaches is a few thousand (a blank page in one bit per pixel, squeezed by deflate or fax coding); a
// header that claims more describes a canvas that the file's few bytes cannot fill, only make the decoder
// allocate and clear.
inline constexpr qint64 pixelsPerFileByteLimit = qint64(1) << 15;

// Whether a picture of that size may come from a file of that many bytes.
bool pixelsFitFileSize(QSize size, qint64 fileBytes);

// What one pass over a JPEG file's segments and scan data finds: the scans it holds up to its end marker,
// and whether it reaches that marker. The usual decoder pads a file that was cut short with grey and
// reports success, and decodes every scan over the whole picture, so the decode takes a file only when it
// reaches its end with at most jpegScanLimit scans. The segments are followed by their lengths (an
// embedded thumbnail's end marker sits inside one) and the compressed data is searched for the next
// marker (0xFF is stuffed as 0xFF00 in it).
struct JpegMarkers {
    int scans = 0;
    bool reachesEnd = false;
};
JpegMarkers walkJpegMarkers(const uchar* data, qint64 size);

// Whether every chunk of a PNG file's bytes fits in the file: a chunk that claims more than the rest of
// the file would have the reader allocate what it claims.
bool pngChunksFitFile(const QByteArray& bytes);

// Whether the logical screen of a GIF (the size of the picture the reader makes, whatever the size of the
// frames in it), read from the file's first bytes, fits the file's size.
bool gifScreenFitsFile(const QByteArray& head, qint64 fileBytes);

// The size that other formats claim is checked with pixelsFitFileSize once the reader has read it.

} // namespace fw
