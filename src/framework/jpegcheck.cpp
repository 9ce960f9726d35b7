#include "framework/jpegcheck.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cstring>

namespace fw {

namespace {

// Marker codes (the byte after 0xFF).
constexpr int SOF0 = 0xC0, SOF1 = 0xC1, DHT = 0xC4, RST0 = 0xD0, RST7 = 0xD7, SOI = 0xD8, EOI = 0xD9,
              SOS = 0xDA, DQT = 0xDB, DRI = 0xDD, APP0 = 0xE0, APP15 = 0xEF, COM = 0xFE;

struct Component {
    int id = 0, h = 0, v = 0, quant = 0;
};

// The checks of one file, in the order its bytes come.
class Checker {
public:
    Checker(const uchar* data, qint64 length) : data_(data), end_(data + length) {}

    bool run(QSize* size)
    {
        if (end_ - data_ < 4 || data_[0] != 0xFF || data_[1] != SOI)
            return false;
        const uchar* at = data_ + 2;
        for (;;) {
            // Between segments: exactly one marker, no fill bytes, no stray data.
            if (end_ - at < 4 || at[0] != 0xFF)
                return false;
            const int marker = at[1];
            const int length = (at[2] << 8) | at[3];
            const uchar* body = at + 4;
            if (length < 2 || end_ - body < length - 2)
                return false;
            const uchar* next = body + (length - 2);
            bool ok = false;
            if (marker == SOS) {
                if (!scanHeader(body, next) || !scanData(next))
                    return false;
                if (size)
                    *size = QSize(width_, height_);
                return true;
            }
            if (marker == SOF0 || marker == SOF1)
                ok = frame(body, next);
            else if (marker == DHT)
                ok = huffmanTables(body, next);
            else if (marker == DQT)
                ok = quantTables(body, next);
            else if (marker == DRI)
                ok = length == 4 && (restartInterval_ = (body[0] << 8) | body[1], true);
            else if ((marker >= APP0 && marker <= APP15) || marker == COM)
                ok = true;
            if (!ok)
                return false;
            at = next;
        }
    }

private:
    bool frame(const uchar* at, const uchar* end)
    {
        if (componentCount_ > 0 || end - at < 6)
            return false;
        height_ = (at[1] << 8) | at[2];
        width_ = (at[3] << 8) | at[4];
        componentCount_ = at[5];
        constexpr int largestSide = 65500; // the decoder's own limit
        if (at[0] != 8 || height_ == 0 || width_ == 0 || height_ > largestSide || width_ > largestSide
            || (componentCount_ != 1 && componentCount_ != 3)
            || end - at != 6 + 3 * componentCount_)
            return false;
        for (int i = 0; i < componentCount_; ++i) {
            const uchar* c = at + 6 + 3 * i;
            Component& component = components_[i];
            component = {c[0], c[1] >> 4, c[1] & 15, c[2]};
            if (component.h < 1 || component.h > 4 || component.v < 1 || component.v > 4 || component.quant > 3)
                return false;
            for (int j = 0; j < i; ++j)
                if (components_[j].id == component.id)
                    return false;
            maxH_ = std::max(maxH_, component.h);
            maxV_ = std::max(maxV_, component.v);
        }
        // Only whole sampling ratios: the decoder refuses to upsample by fractions.
        for (int i = 0; i < componentCount_; ++i)
            if (maxH_ % components_[i].h != 0 || maxV_ % components_[i].v != 0)
                return false;
        return true;
    }

    // The tables as the decoder builds them: at most 256 codes, codes that fit their lengths, and DC
    // symbols no larger than 15.
    bool huffmanTables(const uchar* at, const uchar* end)
    {
        while (at < end) {
            if (end - at < 17)
                return false;
            const int tableClass = at[0] >> 4;
            const int slot = at[0] & 15;
            if (tableClass > 1 || slot > 3)
                return false;
            int count = 0;
            long code = 0;
            for (int bits = 1; bits <= 16; ++bits) {
                const int codes = at[bits];
                count += codes;
                code += codes;
                if (code >= (1L << bits)) // the decoder refuses a length whose codes run out
                    return false;
                code <<= 1;
            }
            if (count == 0 || count > 256 || end - at < 17 + count)
                return false;
            if (tableClass == 0)
                for (int i = 0; i < count; ++i)
                    if (at[17 + i] > 15)
                        return false;
            (tableClass == 0 ? dcDefined_ : acDefined_)[slot] = true;
            at += 17 + count;
        }
        return true;
    }

    bool quantTables(const uchar* at, const uchar* end)
    {
        while (at < end) {
            const int precision = at[0] >> 4;
            const int slot = at[0] & 15;
            const int bytes = 1 + 64 * (precision + 1);
            if (precision > 1 || slot > 3 || end - at < bytes)
                return false;
            for (int i = 0; i < 64; ++i)
                if ((precision ? (at[1 + 2 * i] << 8) | at[2 + 2 * i] : at[1 + i]) == 0)
                    return false;
            quantDefined_[slot] = true;
            at += bytes;
        }
        return true;
    }

    // One scan of every component, in the frame's order, with tables defined and full spectral range.
    bool scanHeader(const uchar* at, const uchar* end)
    {
        if (componentCount_ == 0 || end - at < 1 || at[0] != componentCount_ || end - at != 4 + 2 * componentCount_)
            return false;
        int blocks = 0;
        for (int i = 0; i < componentCount_; ++i) {
            const uchar* c = at + 1 + 2 * i;
            const Component& component = components_[i];
            const int dc = c[1] >> 4;
            const int ac = c[1] & 15;
            if (c[0] != component.id || dc > 3 || ac > 3 || !dcDefined_[dc] || !acDefined_[ac]
                || !quantDefined_[component.quant])
                return false;
            blocks += component.h * component.v;
        }
        if (componentCount_ > 1 && blocks > 10)
            return false; // more blocks in a unit than the decoder takes
        const uchar* spectral = at + 1 + 2 * componentCount_;
        return spectral[0] == 0 && spectral[1] == 63 && spectral[2] == 0;
    }

    // The compressed data: stuffed 0xFF bytes, the restart markers in their order and number, then the
    // end marker.
    bool scanData(const uchar* at) const
    {
        long units = 0;
        if (componentCount_ == 1)
            units = long((width_ + 7) / 8) * ((height_ + 7) / 8);
        else
            units = long((width_ + 8 * maxH_ - 1) / (8 * maxH_)) * ((height_ + 8 * maxV_ - 1) / (8 * maxV_));
        const long restarts = restartInterval_ > 0 ? (units + restartInterval_ - 1) / restartInterval_ - 1 : 0;
        long seen = 0;
        for (;;) {
            const auto* ff = static_cast<const uchar*>(std::memchr(at, 0xFF, size_t(end_ - at)));
            if (!ff || end_ - ff < 2)
                return false;
            const int marker = ff[1];
            at = ff + 2;
            if (marker == 0x00)
                continue;
            if (marker >= RST0 && marker <= RST7) {
                if (seen >= restarts || marker != RST0 + int(seen % 8))
                    return false;
                ++seen;
                continue;
            }
            return marker == EOI && seen == restarts;
        }
    }

    const uchar* data_;
    const uchar* end_;
    int width_ = 0, height_ = 0, componentCount_ = 0, maxH_ = 1, maxV_ = 1, restartInterval_ = 0;
    std::array<Component, 3> components_{};
    std::array<bool, 4> dcDefined_{}, acDefined_{}, quantDefined_{};
};

} // namespace

JpegStructure checkJpegStructure(const uchar* data, qint64 length, QSize* size)
{
    return data && Checker(data, length).run(size) ? JpegStructure::Sound : JpegStructure::Unsure;
}

JpegStructure checkJpegStructure(const QString& path, QSize* size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0)
        return JpegStructure::Unsure;
    const uchar* data = file.map(0, file.size());
    return checkJpegStructure(data, data ? file.size() : 0, size);
}

} // namespace fw
