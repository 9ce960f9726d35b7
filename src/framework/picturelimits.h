#pragma once

#include <QSize>
#include <QtGlobal>

class QFile;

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

// Whether a picture file keeps within what a real one holds, checked on its bytes before any decoder reads
// it, so that a small hostile file cannot make a decoder work for seconds or allocate gigabytes:
//   - a JPEG has at most jpegScanLimit scans;
//   - every chunk of a PNG fits in the file (a chunk that claims more than the rest of the file would have
//     the reader allocate what it claims);
//   - the logical screen of a GIF (the size of the picture the reader makes) fits the file's size.
// The size that other formats claim is checked with pixelsFitFileSize once the reader has read it.
// Other files pass. Reads the open file from its start; its position afterwards is unspecified.
bool pictureWithinLimits(QFile& file);

} // namespace fw
