/*
 * Walks a JPEG's segments in file order and accepts only the single-scan sequential Huffman form
 * the header calls Sound, filling a JpegLayout on the way. Frame, table and restart segments go
 * into the layout and into per-slot defined flags, which scanHeader then requires, so every table
 * a scan uses must come before it. At the first SOS the scan header and the compressed data up to
 * the end marker are checked, and the walk stops. readJpegLayout turns a failed check into none,
 * which checkJpegStructure reports as Unsure.
 */
#include "framework/jpegcheck.h"

#include "framework/filebytes.h"
#include "framework/picture.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cstring>

namespace fw {

namespace {

// Marker codes (the byte after 0xFF).
constexpr int SOF0 = 0xC0, SOF1 = 0xC1, DHT = 0xC4, RST0 = 0xD0, RST7 = 0xD7, SOI = 0xD8, EOI = 0xD9,
              SOS = 0xDA, DQT = 0xDB, DRI = 0xDD, APP0 = 0xE0, APP14 = 0xEE, APP15 = 0xEF, COM = 0xFE;

// The checks of one file, in the order its bytes come.
class Checker {
public:
    Checker(const uchar* data, qint64 length) : data_(data), end_(data + length) {}

    // Whether the file is sound; its layout is then in `layout()`.
    bool run()
    {
        if (end_ - data_ < 4 || data_[0] != 0xFF || data_[1] != SOI)
            return false;
        const uchar* at = data_ + 2;
        for (;;) {
            // Between segments: exactly one marker, no fill bytes, no stray data.
            if (end_ - at < 4 || at[0] != 0xFF)
                return false;
            const int marker = at[1];
            // The big-endian length counts its own two bytes but not the marker: length 2 is an
            // empty body.
            const int length = (at[2] << 8) | at[3];
            const uchar* body = at + 4;
            if (length < 2 || end_ - body < length - 2)
                return false;
            const uchar* next = body + (length - 2);
            bool ok = false;
            // Only one scan is accepted, so the walk ends here either way; scanStart is the first
            // byte after the scan header.
            if (marker == SOS) {
                if (!scanHeader(body, next) || !scanData(next))
                    return false;
                layout_.scanStart = next - data_;
                return true;
            }
            // Any marker not listed, including the progressive and arithmetic frame types, leaves
            // ok false and makes the file Unsure.
            if (marker == SOF0 || marker == SOF1)
                ok = frame(body, next);
            else if (marker == DHT)
                ok = huffmanTables(body, next);
            else if (marker == DQT)
                ok = quantTables(body, next);
            else if (marker == DRI)
                ok = length == 4 && (layout_.restartInterval = (body[0] << 8) | body[1], true);
            else if (marker == APP14) {
                adobe(body, next);
                ok = true;
            } else if ((marker >= APP0 && marker <= APP15) || marker == COM)
                ok = true;
            if (!ok)
                return false;
            at = next;
        }
    }

    const JpegLayout& layout() const { return layout_; }

private:
    void adobe(const uchar* at, const uchar* end)
    {
        if (end - at >= 12 && std::memcmp(at, "Adobe", 5) == 0)
            layout_.adobeTransform = at[11];
    }

    bool frame(const uchar* at, const uchar* end)
    {
        JpegLayout& f = layout_;
        if (f.componentCount > 0 || end - at < 6)
            return false;
        f.height = (at[1] << 8) | at[2];
        f.width = (at[3] << 8) | at[4];
        f.componentCount = at[5];
        constexpr int largestSide = 65500; // the decoder's own limit
        // Only 8-bit samples; the body must hold exactly three bytes per component, e.g. 15 for
        // three components.
        if (at[0] != 8 || f.height == 0 || f.width == 0 || f.height > largestSide || f.width > largestSide
            || (f.componentCount != 1 && f.componentCount != 3) || end - at != 6 + 3 * f.componentCount)
            return false;
        for (int i = 0; i < f.componentCount; ++i) {
            const uchar* c = at + 6 + 3 * i;
            JpegLayout::Component& component = f.components[i];
            // Id, sampling factors in the high and low nibble, quantisation slot; table slots stay
            // 0 until scanHeader.
            component = {c[0], c[1] >> 4, c[1] & 15, c[2], 0, 0};
            if (component.h < 1 || component.h > 4 || component.v < 1 || component.v > 4 || component.quant > 3)
                return false;
            for (int j = 0; j < i; ++j)
                if (f.components[j].id == component.id)
                    return false;
            f.maxH = std::max(f.maxH, component.h);
            // E.g. factors 2x2, 1x1, 1x1 give maxH = maxV = 2, which both divide; factors 3 and 2
            // would give maxH 3, and 3 % 2 is refused below.
            f.maxV = std::max(f.maxV, component.v);
        }
        // Only whole sampling ratios: the decoder refuses to upsample by fractions.
        for (int i = 0; i < f.componentCount; ++i)
            if (f.maxH % f.components[i].h != 0 || f.maxV % f.components[i].v != 0)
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
            // code counts the code values used so far, scaled to the current length, and must stay
            // below 2^bits: 1 code of length 1 then 1 of length 2 give 1, then 3 below 4,
            // accepted; 2 codes of length 1 give 2, refused.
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
            // A later table in the same slot replaces the earlier one; symbol entries past count
            // keep what they held.
            JpegLayout::HuffmanTable& table = (tableClass == 0 ? layout_.dc : layout_.ac)[slot];
            std::copy(at + 1, at + 17, table.counts.begin() + 1);
            std::copy(at + 17, at + 17 + count, table.symbols.begin());
            at += 17 + count;
        }
        return true;
    }

    bool quantTables(const uchar* at, const uchar* end)
    {
        while (at < end) {
            const int precision = at[0] >> 4;
            const int slot = at[0] & 15;
            // Precision 0 holds 64 single bytes, 1 holds 64 big-endian pairs: 65 or 129 bytes with
            // the leading byte.
            const int bytes = 1 + 64 * (precision + 1);
            if (precision > 1 || slot > 3 || end - at < bytes)
                return false;
            for (int i = 0; i < 64; ++i) {
                const int value = precision ? (at[1 + 2 * i] << 8) | at[2 + 2 * i] : at[1 + i];
                if (value == 0)
                    return false;
                layout_.quant[slot][i] = uint16_t(value);
            }
            quantDefined_[slot] = true;
            at += bytes;
        }
        return true;
    }

    // One scan of every component, in the frame's order, with tables defined and full spectral range.
    bool scanHeader(const uchar* at, const uchar* end)
    {
        const int count = layout_.componentCount;
        // A count of 0 means no frame came before the scan. The header must list every frame
        // component, e.g. 10 bytes for three.
        if (count == 0 || end - at < 1 || at[0] != count || end - at != 4 + 2 * count)
            return false;
        int blocks = 0;
        for (int i = 0; i < count; ++i) {
            const uchar* c = at + 1 + 2 * i;
            JpegLayout::Component& component = layout_.components[i];
            const int dc = c[1] >> 4;
            const int ac = c[1] & 15;
            // Components must come in the frame's order and use only tables and quantisation
            // defined before the scan.
            if (c[0] != component.id || dc > 3 || ac > 3 || !dcDefined_[dc] || !acDefined_[ac]
                || !quantDefined_[component.quant])
                return false;
            component.dcTable = dc;
            component.acTable = ac;
            blocks += component.h * component.v;
        }
        // E.g. 2x2, 1x1, 1x1 sampling gives 6 blocks a unit; a single component is not interleaved
        // and has no limit.
        if (count > 1 && blocks > 10)
            return false; // more blocks in a unit than the decoder takes
        const uchar* spectral = at + 1 + 2 * count;
        return spectral[0] == 0 && spectral[1] == 63 && spectral[2] == 0;
    }

    // The compressed data: stuffed 0xFF bytes, the restart markers in their order and number, then the
    // end marker.
    bool scanData(const uchar* at)
    {
        const JpegLayout& f = layout_;
        long units = 0;
        // With one component each unit is one 8x8 block whatever its factors, e.g. 100x50 gives 13
        // x 7 = 91; otherwise 640x480 at 2x2 gives 40 x 30.
        if (f.componentCount == 1)
            units = long((f.width + 7) / 8) * ((f.height + 7) / 8);
        else
            units = long((f.width + 8 * f.maxH - 1) / (8 * f.maxH)) * ((f.height + 8 * f.maxV - 1) / (8 * f.maxV));
        // One marker between consecutive intervals: 91 units at interval 10 make 10 intervals and
        // 9 markers.
        const long restarts = f.restartInterval > 0 ? (units + f.restartInterval - 1) / f.restartInterval - 1 : 0;
        long seen = 0;
        for (;;) {
            const auto* ff = static_cast<const uchar*>(std::memchr(at, 0xFF, size_t(end_ - at)));
            // No 0xFF left, or one as the last byte, means the data is cut short before the end
            // marker.
            if (!ff || end_ - ff < 2)
                return false;
            const int marker = ff[1];
            at = ff + 2;
            if (marker == 0x00)
                continue;
            if (marker >= RST0 && marker <= RST7) {
                // Markers cycle RST0 to RST7, so the 9th is RST0 again; one more than expected is
                // refused.
                if (seen >= restarts || marker != RST0 + int(seen % 8))
                    return false;
                ++seen;
                continue;
            }
            // Any marker other than a stuffed byte or a restart closes the data; only EOI with
            // every expected restart counts as sound.
            layout_.scanEnd = at - data_;
            return marker == EOI && seen == restarts;
        }
    }

    const uchar* data_;
    const uchar* end_;
    JpegLayout layout_;
    std::array<bool, 4> dcDefined_{}, acDefined_{}, quantDefined_{};
};

} // namespace

std::optional<JpegLayout> readJpegLayout(const uchar* data, qint64 length)
{
    if (!data)
        return std::nullopt;
    Checker checker(data, length);
    if (!checker.run())
        return std::nullopt;
    return checker.layout();
}

JpegStructure checkJpegStructure(const uchar* data, qint64 length, QSize* size)
{
    const std::optional<JpegLayout> layout = readJpegLayout(data, length);
    if (!layout)
        return JpegStructure::Unsure;
    if (size)
        *size = QSize(layout->width, layout->height);
    return JpegStructure::Sound;
}

JpegStructure checkJpegStructure(const QString& path, QSize* size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return JpegStructure::Unsure;
    // At most the pictures' allocation limit in MiB is read; when readFileBytes gives none, the
    // file is Unsure.
    const std::optional<QByteArray> bytes = readFileBytes(file, qint64(Picture::allocationLimitMiB) * 1024 * 1024);
    if (!bytes)
        return JpegStructure::Unsure;
    return checkJpegStructure(reinterpret_cast<const uchar*>(bytes->constData()), bytes->size(), size);
}

} // namespace fw
