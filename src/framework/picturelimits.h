#pragma once

class QFile;

namespace fw {

// The most scans a JPEG file may hold. Cameras and encoders write one to about a dozen (a progressive file
// ten or so); a file with hundreds repeats scans only to make the decoder work, each one a pass over the
// whole picture.
inline constexpr int jpegScanLimit = 500;

// Whether a picture file keeps within what a real one holds, checked on its bytes before any decoder reads
// it, so that a small hostile file cannot make a decoder work for seconds or allocate gigabytes:
//   - a JPEG has at most jpegScanLimit scans;
//   - every chunk of a PNG fits in the file (a chunk that claims more than the rest of the file would have
//     the reader allocate what it claims).
// Other files pass. Reads the open file from its start; its position afterwards is unspecified.
bool pictureWithinLimits(QFile& file);

} // namespace fw
