#pragma once

#include <QSize>
#include <QString>

namespace fw {

// What the structure of a JPEG file alone tells about decoding it, without decoding it.
//
// Sound: a sequential Huffman-coded JPEG of 8-bit samples with one or three components whose segments
// are all well formed (quantisation and Huffman tables the decoder accepts, every table a component
// uses defined before the scan), with a single scan of all components whose data holds nothing but
// stuffed bytes and, with a restart interval, exactly the restart markers in their order, followed by
// the end marker. The decoder decodes every such file: damage inside the scan data costs it pixels,
// never the picture. `size` receives the picture's size.
//
// Unsure: anything else (progressive or arithmetic coding, other markers, a marker inside the scan,
// a file cut short, a table the decoder would refuse, ...): only a decode can tell.
enum class JpegStructure { Sound, Unsure };

JpegStructure checkJpegStructure(const uchar* data, qint64 length, QSize* size = nullptr);
// The same for a file; Unsure when it cannot be read.
JpegStructure checkJpegStructure(const QString& path, QSize* size = nullptr);

} // namespace fw
