#pragma once

#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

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

// What a decoder needs of a sound JPEG: its frame, the tables its scan uses and where the scan's
// compressed data starts.
struct JpegLayout {
    struct Component {
        int id = 0, h = 1, v = 1, quant = 0, dcTable = 0, acTable = 0;
    };
    struct HuffmanTable {
        std::array<uint8_t, 17> counts{}; // codes of each length 1..16
        std::array<uint8_t, 256> symbols{};
    };

    int width = 0, height = 0;
    int componentCount = 0, maxH = 1, maxV = 1;
    std::array<Component, 3> components{}; // in the frame's order, which is the scan's
    std::array<std::array<uint16_t, 64>, 4> quant{}; // in the file's zigzag order
    std::array<HuffmanTable, 4> dc{}, ac{};
    int restartInterval = 0; // units between restart markers; 0 without
    int adobeTransform = -1; // the colour transform an Adobe segment names; -1 without one
    qint64 scanStart = 0; // the first byte of the compressed data
    qint64 scanEnd = 0; // the byte after the end marker that closes it
};

// The layout of a sound JPEG; none when the structure is unsure.
std::optional<JpegLayout> readJpegLayout(const uchar* data, qint64 length);

} // namespace fw
