#pragma once

#include <QImage>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace fw {

// A JPEG file's bytes decoded by libjpeg at a scale of eighths (the decoder scales in its inverse DCT,
// so a smaller picture costs less), straight into a 32-bit picture. `eighthsFor` gets the picture's size
// in the file and answers the scale: 1 to 8 eighths, or 0 to refuse the picture. For one-component
// (grey) and three-component (YCbCr or RGB) files: none for any other, which another decoder takes.
// A null image when the file does not decode or is refused. Damage that the decoder gets past (corrupt
// data in a scan) costs pixels, not the picture, as with Qt's reader.
//
// A progressive file keeps all its coefficients while it is decoded: they go into memory that comes
// cleared and that the system may back with huge pages, which costs far fewer page faults than the
// decoder's own allocation and no second clearing.
std::optional<QImage> decodeJpegEighths(const uchar* data, qint64 length, const std::function<int(QSize)>& eighthsFor);

// The size of the picture decodeJpegEighths() makes of one of `size` at `eighths` / 8.
QSize jpegEighthsSize(QSize size, int eighths);

} // namespace fw
