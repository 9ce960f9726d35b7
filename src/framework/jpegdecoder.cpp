#include "framework/jpegdecoder.h"

#include "framework/errors.h"
#include "framework/jpegcheck.h"
#include "framework/picture.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <thread>
#include <vector>

namespace fw {

namespace {

// The compressed data is read through a 64-bit window that may start up to this many bytes past its
// end: a block takes at most 64 codes of 31 bits with their values.
constexpr std::size_t padding = 512;

constexpr int lookupBits = 12;

// Zigzag order: the position in the block of the k-th coefficient of the stream.
constexpr std::array<uint8_t, 64> natural = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// A Huffman table ready to decode with: codes of up to `lookupBits` bits are looked up at once, longer
// ones are found by their length.
class HuffmanDecoder {
public:
    explicit HuffmanDecoder(const JpegLayout::HuffmanTable& table) : symbols_(table.symbols)
    {
        int code = 0;
        int index = 0;
        for (int length = 1; length <= 16; ++length) {
            const int count = table.counts[length];
            offset_[length] = index - code;
            for (int i = 0; i < count; ++i, ++code, ++index)
                if (length <= lookupBits) {
                    const int spare = lookupBits - length;
                    for (int fill = 0; fill < (1 << spare); ++fill)
                        fast_[(code << spare) | fill] = uint16_t(length << 8 | symbols_[index]);
                }
            maxCode_[length] = count > 0 ? code - 1 : -1;
            code <<= 1;
        }
    }

    // The symbol whose code starts the window; `length` receives the code's length, 0 when no code of
    // the table starts it.
    int decode(uint64_t window, int& length) const
    {
        if (const int entry = fast_[window >> (64 - lookupBits)]) {
            length = entry >> 8;
            return entry & 255;
        }
        for (int bits = lookupBits + 1; bits <= 16; ++bits) {
            const auto code = int32_t(window >> (64 - bits));
            if (code <= maxCode_[bits]) {
                length = bits;
                return symbols_[code + offset_[bits]];
            }
        }
        length = 0;
        return 0;
    }

private:
    std::array<uint16_t, 1 << lookupBits> fast_{}; // length << 8 | symbol; 0 for longer codes
    std::array<int32_t, 17> maxCode_{}; // the largest code of each length; -1 for none
    std::array<int32_t, 17> offset_{}; // a code's symbol index less the code, by length
    std::array<uint8_t, 256> symbols_;
};

// Reads the compressed data from a 64-bit window that holds at least 56 bits after refill(), which
// takes no branch: a mispredicted one would cost more than the code it reads.
class BitReader {
public:
    BitReader(const uint8_t* data, uint64_t bit) : data_(data), next_(data + (bit >> 3))
    {
        refill();
        skip(int(bit & 7));
    }

    uint64_t position() const { return uint64_t(next_ - data_) * 8 - uint64_t(count_); }
    // Enough bits for a code and the value after it. The bits below the counted ones are already the
    // data's next bits, so or-ing them in again changes nothing.
    void refill()
    {
        uint64_t bytes = 0;
        std::memcpy(&bytes, next_, sizeof bytes);
        window_ |= __builtin_bswap64(bytes) >> count_;
        next_ += (63 - count_) >> 3;
        count_ |= 56;
    }
    // The bits to come, the next one highest.
    uint64_t window() const { return window_; }
    void skip(int bits)
    {
        window_ <<= bits;
        count_ -= bits;
    }

private:
    const uint8_t* data_;
    const uint8_t* next_; // the first byte not in the window
    uint64_t window_ = 0;
    int count_ = 0; // the bits of the window still to come
};

// A coefficient from its size category and the bits that follow its code.
inline int extend(uint64_t bits, int size)
{
    return bits < (uint64_t(1) << (size - 1)) ? int(bits) - (1 << size) + 1 : int(bits);
}

// The coefficients a reduced decode keeps of each block: the top left `side` x `side` of it.
struct Kept {
    int side = 1;
    int count = 1;
    int last = 0; // the last stream position kept
    std::array<int8_t, 64> at{}; // where a stream position goes in the kept ones; -1 when dropped

    explicit Kept(int keptSide) : side(keptSide), count(keptSide * keptSide)
    {
        for (int k = 0; k < 64; ++k) {
            const int row = natural[k] / 8;
            const int column = natural[k] % 8;
            at[k] = int8_t(row < side && column < side ? row * side + column : -1);
            if (at[k] >= 0)
                last = k;
        }
    }
};

// Decodes the next block into `out` (the kept coefficients, the first one being the difference to the
// DC value of the block before). False at a code no table has.
inline bool decodeBlock(BitReader& reader, const HuffmanDecoder& dc, const HuffmanDecoder& ac, const Kept& kept,
                        int16_t* out)
{
    BitReader in = reader; // a copy the compiler keeps in registers
    std::fill(out, out + kept.count, int16_t(0));
    in.refill();
    int length = 0;
    const int size = dc.decode(in.window(), length);
    if (length == 0)
        return false;
    if (size > 0)
        out[0] = int16_t(extend((in.window() << length) >> (64 - size), size));
    in.skip(length + size);
    for (int k = 1; k < 64;) {
        in.refill();
        const uint64_t window = in.window();
        const int symbol = ac.decode(window, length);
        if (length == 0)
            return false;
        const int run = symbol >> 4;
        const int bits = symbol & 15;
        in.skip(length + bits);
        if (bits == 0) {
            if (run != 15)
                break; // the rest of the block is zero
            k += 16;
            continue;
        }
        k += run;
        if (k <= kept.last && kept.at[std::size_t(k)] >= 0)
            out[kept.at[std::size_t(k)]] = int16_t(extend((window << length) >> (64 - bits), bits));
        ++k;
    }
    reader = in;
    return true;
}

// Whether two Huffman tables hold the same codes for the same symbols.
bool sameCodes(const JpegLayout::HuffmanTable& a, const JpegLayout::HuffmanTable& b)
{
    int count = 0;
    for (const uint8_t codes : a.counts)
        count += codes;
    return a.counts == b.counts && std::equal(a.symbols.begin(), a.symbols.begin() + count, b.symbols.begin());
}

// Where a pixel of the picture falls among a component's samples that each cover `ratio` pixels:
// between two of them, with the weight of the second in 256ths.
struct Tap {
    int low, high, weight;
};
Tap tap(int at, int ratio, int limit)
{
    const int fixed = ((2 * at + 1) * 256 - ratio * 256) / (2 * ratio);
    const int low = std::clamp(fixed >> 8, 0, limit - 1);
    return {low, std::min(low + 1, limit - 1), fixed < 0 ? 0 : fixed & 255};
}

// Runs the work for each of `count` parts, on as many threads; false when one of them failed.
template <typename Work>
bool inParallel(int count, const Work& work)
{
    std::atomic<bool> failed{false};
    const auto part = [&](int index) {
        try {
            if (!work(index))
                failed = true;
        } catch (...) { // short of memory: the caller falls back on the usual decoder
            failed = true;
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(std::size_t(count));
    try {
        for (int index = 1; index < count; ++index)
            threads.emplace_back(part, index);
    } catch (...) {
        failed = true;
    }
    part(0);
    for (std::thread& thread : threads)
        thread.join();
    return !failed;
}

// One decode of a file at a reduced size.
class ReducedDecode {
public:
    ReducedDecode(const JpegLayout& layout, int denominator, int threads)
        : layout_(layout), denominator_(denominator), threads_(threads)
    {
        const int count = layout.componentCount;
        if (count == 1) {
            unitsPerLine_ = (layout.width + 7) / 8;
            unitLines_ = (layout.height + 7) / 8;
            slots_.push_back({0, 0, 0});
        } else {
            unitsPerLine_ = (layout.width + 8 * layout.maxH - 1) / (8 * layout.maxH);
            unitLines_ = (layout.height + 8 * layout.maxV - 1) / (8 * layout.maxV);
            for (int c = 0; c < count; ++c)
                for (int y = 0; y < layout.components[c].v; ++y)
                    for (int x = 0; x < layout.components[c].h; ++x)
                        slots_.push_back({c, x, y});
        }
        blocks_ = std::size_t(unitsPerLine_) * std::size_t(unitLines_) * slots_.size();
        for (int c = 0; c < count; ++c) {
            const JpegLayout::Component& component = layout.components[c];
            dc_.emplace_back(layout.dc[component.dcTable]);
            ac_.emplace_back(layout.ac[component.acTable]);
            const int h = count == 1 ? 1 : component.h;
            const int v = count == 1 ? 1 : component.v;
            // A component with fewer samples keeps more of each block, as far as that spares upsampling
            // it in both directions, up to 4 x 4: a whole inverse DCT would cost more than upsampling.
            const int ratioX = count == 1 ? 1 : layout.maxH / h;
            const int ratioY = count == 1 ? 1 : layout.maxV / v;
            int side = 8 / denominator;
            while (side < 4 && ratioX % (2 * side * denominator / 8) == 0 && ratioY % (2 * side * denominator / 8) == 0)
                side *= 2;
            kept_.emplace_back(side);
            stride_ = std::max(stride_, std::size_t(kept_.back().count));
            planes_.push_back({unitsPerLine_ * h * side, unitLines_ * v * side, ratioX * 8 / denominator / side,
                               ratioY * 8 / denominator / side, {}, {}});
            // the quantisation of each kept coefficient; the table is in the stream's order
            std::array<int32_t, 64> quant{};
            for (int k = 0; k <= kept_.back().last; ++k)
                if (kept_.back().at[std::size_t(k)] >= 0)
                    quant[std::size_t(kept_.back().at[std::size_t(k)])] = layout.quant[std::size_t(component.quant)][std::size_t(k)];
            dequantise_.push_back(quant);
        }
        // When every component is coded with the same tables, a block's code says nothing of the component
        // it belongs to: a stretch may fall into step on a block that it counts as another component's,
        // and stays so. With one block of each component in a unit, that is a fixed shift of the
        // components, which the join can undo; with more blocks in a unit it cannot.
        bool sameTables = count > 1;
        for (int c = 1; c < count; ++c) {
            const JpegLayout::Component& first = layout.components[0];
            const JpegLayout::Component& component = layout.components[c];
            sameTables = sameTables && sameCodes(layout.dc[first.dcTable], layout.dc[component.dcTable])
                && sameCodes(layout.ac[first.acTable], layout.ac[component.acTable]);
        }
        joinsAcrossComponents_ = sameTables && slots_.size() == std::size_t(count);
        stretchesCannotJoin_ = sameTables && slots_.size() > std::size_t(count);
    }

    QImage run(const uchar* data)
    {
        // every block takes at least two bits: a DC code and an end-of-block code
        if (!unstuff(data + layout_.scanStart, data + layout_.scanEnd) || blocks_ > bits_ / 2)
            return {};
        const bool decoded = layout_.restartInterval > 0 ? decodeIntervals() : decodeStretches();
        if (!decoded || !join())
            return {};
        const int width = std::max(1, layout_.width / denominator_);
        for (Plane& plane : planes_) {
            // every sample is written before it is read
            plane.samples = std::make_unique_for_overwrite<uint8_t[]>(std::size_t(plane.width) * std::size_t(plane.height));
            for (int x = 0; x < width && (plane.ratioX > 1 || plane.ratioY > 1); ++x)
                plane.across.push_back(tap(x, plane.ratioX, plane.width));
        }
        if (!inParallel(threads_, [&](int part) { return transform(part); }))
            return {};
        QImage image;
        try {
            image = newImage(width, std::max(1, layout_.height / denominator_)); // the pictures' own memory
        } catch (const Error&) {
            return {};
        }
        if (!inParallel(threads_, [&](int part) { return colour(image, part); }))
            return {};
        return image;
    }

private:
    struct Slot {
        int component, x, y; // a block of a unit: its component and place in the unit
    };
    // Blocks decoded one after the other. The first coefficient kept of each is the sum of the DC
    // differences of its component so far in these blocks (since the last restart marker, with them),
    // which the join turns into DC values without touching every block.
    struct Blocks {
        std::size_t count = 0;
        std::size_t firstSlot = 0; // the slot in the unit of the first block
        std::array<uint16_t, 3> sums{}; // by component, wrapping as the decoder's 16-bit values do
        std::vector<uint32_t> starts; // the bit where each block starts
        std::vector<int16_t> coefficients; // the kept ones of each block
    };
    // What one thread decoded: its own stretch of the data, then onward until it reached a block start
    // that a later stretch had found too.
    struct Stretch {
        Blocks own, onward;
        bool broken = false; // stopped at a code no table has, or ran out of data
        int joins = -1; // the later stretch whose decode this one fell into step with
        std::size_t joinedAt = 0, theirs = 0; // the block of each where that happened (own then onward)
        std::size_t size() const { return own.count + onward.count; }
    };
    // Blocks of one thread that belong to the picture, from its block `start` on.
    struct Piece {
        Blocks* blocks;
        std::size_t from, to;
        std::size_t start = 0;
        std::array<uint16_t, 3> offset{}; // what turns a block's sum into its DC value, by component
    };
    // The samples of a component, and how many pixels of the picture each covers across and down.
    struct Plane {
        int width, height;
        int ratioX, ratioY;
        std::unique_ptr<uint8_t[]> samples;
        std::vector<Tap> across; // for each column of the picture, where an upsampled one is
    };

    // The compressed data without its stuffed bytes and restart markers, noting where each restart
    // interval starts. The threads take a stretch of the bytes each, count, then copy.
    bool unstuff(const uchar* begin, const uchar* end)
    {
        struct Stretch {
            std::size_t size = 0; // the bytes it gives
            std::vector<std::size_t> restarts; // where its restart intervals start in what it gives
            bool last = false; // holds the end of the scan
        };
        const int parts = int(std::max<std::ptrdiff_t>(1, std::min<std::ptrdiff_t>(threads_, (end - begin) / 4096)));
        std::vector<Stretch> stretches(static_cast<std::size_t>(parts));
        const auto bounds = [&](int part) { return begin + (end - begin) * part / parts; };
        // Walks one stretch, copying into `out` when given. A 0xFF is never followed by another in a sound
        // file, so a stretch that starts after one starts a byte later: the byte belongs to the pair.
        const auto walk = [&](int part, uint8_t* out) {
            Stretch& stretch = stretches[std::size_t(part)];
            const uchar* at = bounds(part);
            const uchar* stop = bounds(part + 1);
            if (part > 0 && at[-1] == 0xFF)
                ++at;
            std::size_t size = 0;
            while (at < stop) {
                const auto* ff = static_cast<const uchar*>(std::memchr(at, 0xFF, std::size_t(stop - at)));
                const uchar* run = ff ? ff : stop;
                if (out)
                    std::memcpy(out + size, at, std::size_t(run - at));
                size += std::size_t(run - at);
                if (!ff || end - ff < 2)
                    break;
                const int marker = ff[1];
                at = ff + 2;
                if (marker == 0x00) {
                    if (out)
                        out[size] = 0xFF;
                    ++size;
                } else if (marker >= 0xD0 && marker <= 0xD7) {
                    if (!out)
                        stretch.restarts.push_back(size);
                } else {
                    stretch.last = true;
                    break;
                }
            }
            stretch.size = size;
            return true;
        };
        inParallel(parts, [&](int part) { return walk(part, nullptr); });
        std::vector<std::size_t> offsets;
        std::size_t size = 0;
        intervalStarts_ = {0};
        for (const Stretch& stretch : stretches) {
            offsets.push_back(size);
            for (const std::size_t restart : stretch.restarts)
                intervalStarts_.push_back(size + restart);
            size += stretch.size;
            if (stretch.last)
                break;
        }
        if (!stretches[offsets.size() - 1].last || size >= (std::size_t(1) << 29)) // bit positions take 32 bits
            return false;
        data_ = std::make_unique_for_overwrite<uint8_t[]>(size + padding);
        inParallel(int(offsets.size()), [&](int part) { return walk(part, data_.get() + offsets[std::size_t(part)]); });
        std::fill(data_.get() + size, data_.get() + size + padding, uint8_t(0));
        bits_ = uint64_t(size) * 8;
        return true;
    }

    // Decodes the next block, the `index`-th of the stream (counted from any unit start), into the
    // blocks; false when it does not decode or runs past the data.
    bool decodeInto(Blocks& blocks, BitReader& in, std::size_t index)
    {
        const auto component = std::size_t(slots_[index % slots_.size()].component);
        if (blocks.count == blocks.starts.size())
            reserve(blocks, blocks.count * 2 + 64);
        blocks.starts[blocks.count] = uint32_t(in.position());
        int16_t* coefficients = blocks.coefficients.data() + blocks.count * stride_;
        if (!decodeBlock(in, dc_[component], ac_[component], kept_[component], coefficients) || in.position() > bits_)
            return false;
        blocks.sums[component] = uint16_t(blocks.sums[component] + uint16_t(coefficients[0]));
        coefficients[0] = int16_t(blocks.sums[component]);
        ++blocks.count;
        return true;
    }

    std::size_t componentOf(const Blocks& blocks, std::size_t index) const
    {
        return std::size_t(slots_[(blocks.firstSlot + index) % slots_.size()].component);
    }

    void reserve(Blocks& blocks, std::size_t count) const
    {
        blocks.starts.resize(count);
        blocks.coefficients.resize(count * stride_);
    }

    // With restart markers: each thread decodes whole intervals, whose starts are known.
    bool decodeIntervals()
    {
        const std::size_t units = std::size_t(unitsPerLine_) * std::size_t(unitLines_);
        const auto interval = std::size_t(layout_.restartInterval);
        const std::size_t intervals = (units + interval - 1) / interval;
        if (intervalStarts_.size() != intervals)
            return false;
        intervalStarts_.push_back(bits_ / 8);
        const int parts = int(std::min<std::size_t>(std::size_t(threads_), intervals));
        stretches_.assign(std::size_t(parts), {});
        const bool decoded = inParallel(parts, [&](int part) {
            const std::size_t first = intervals * std::size_t(part) / std::size_t(parts);
            const std::size_t last = intervals * std::size_t(part + 1) / std::size_t(parts);
            Blocks& blocks = stretches_[std::size_t(part)].own;
            const std::size_t blocksFirst = first * interval * slots_.size();
            reserve(blocks, std::min(blocks_, last * interval * slots_.size()) - blocksFirst);
            for (std::size_t i = first; i < last; ++i) {
                BitReader in(data_.get(), uint64_t(intervalStarts_[i]) * 8);
                blocks.sums = {}; // the DC values start again from 0
                const std::size_t end = std::min(blocks_, (i + 1) * interval * slots_.size());
                for (std::size_t block = i * interval * slots_.size(); block < end; ++block)
                    if (!decodeInto(blocks, in, block))
                        return false;
                if (in.position() > uint64_t(intervalStarts_[i + 1]) * 8)
                    return false; // the interval ran into the next one's data
            }
            return true;
        });
        for (Stretch& stretch : stretches_)
            pieces_.push_back({&stretch.own, 0, stretch.own.count});
        return decoded;
    }

    // Without restart markers: each thread decodes a stretch of the data from a guessed block start,
    // then goes on into the stretches after it until it reaches a block start one of them found too.
    bool decodeStretches()
    {
        const std::size_t bytes = bits_ / 8;
        const int parts = int(std::max<std::size_t>(1, std::min<std::size_t>(std::size_t(threads_), bytes)));
        if (parts > 1 && stretchesCannotJoin_)
            return false;
        stretches_.assign(std::size_t(parts), {});
        std::vector<uint64_t> ends(static_cast<std::size_t>(parts)); // where each thread's own decode stopped
        const auto chunkStart = [&](int part) { return uint64_t(bytes * std::size_t(part) / std::size_t(parts)) * 8; };
        inParallel(parts, [&](int part) {
            Stretch& stretch = stretches_[std::size_t(part)];
            const uint64_t end = part + 1 < parts ? chunkStart(part + 1) : bits_;
            const auto bits = std::size_t(end - chunkStart(part));
            reserve(stretch.own, std::min(bits / 2, (blocks_ + 16) * bits / std::size_t(bits_) * 5 / 4) + 64);
            BitReader in(data_.get(), chunkStart(part));
            while (in.position() < end && (part > 0 || stretch.size() < blocks_)) {
                const uint64_t at = in.position();
                if (decodeInto(stretch.own, in, stretch.size()))
                    continue;
                if (part == 0 || at + 64 >= bits_) { // the first stretch, or past the last block
                    stretch.broken = true;
                    break;
                }
                // A code no table has, or data that ends early. Where the data is sound, that ends a guess
                // out of step: its blocks are none of the picture's, and the guess starts again past it.
                // Where the data is damaged there, the decode of the stretches before stops at it as well.
                stretch.own.count = 0;
                stretch.own.sums = {};
                in = BitReader(data_.get(), at + 1);
            }
            ends[std::size_t(part)] = in.position();
            return true;
        });
        // Only the stretches' own blocks are read across threads here: each thread adds to its onward ones.
        // Stretches fall into step within a few units; one that decodes on much further has met data where
        // they do not, and the usual decoder, on one thread, is then faster than the threads: all stop.
        std::atomic<bool> overrun{false};
        inParallel(parts, [&](int part) {
            Stretch& stretch = stretches_[std::size_t(part)];
            if (stretch.broken || part + 1 == parts || (part == 0 && stretch.size() == blocks_))
                return true;
            BitReader in(data_.get(), ends[std::size_t(part)]);
            stretch.onward.firstSlot = stretch.own.count % slots_.size();
            std::size_t other = std::size_t(part) + 1;
            std::size_t theirs = 0;
            const std::size_t limit = std::max(stretch.own.count / 8, onwardUnitsAlways * slots_.size());
            for (;;) {
                if (stretch.onward.count > limit)
                    overrun = true;
                if (overrun.load(std::memory_order_relaxed))
                    return true;
                const uint64_t bit = in.position();
                // the first block start of a later stretch at or after this one's next
                while (other < stretches_.size()) {
                    const Blocks& found = stretches_[other].own;
                    const uint32_t* starts = found.starts.data();
                    theirs = std::size_t(std::lower_bound(starts + theirs, starts + found.count, uint32_t(bit)) - starts);
                    if (theirs < found.count)
                        break;
                    ++other;
                    theirs = 0;
                }
                const std::size_t mine = stretch.size();
                if (other < stretches_.size() && stretches_[other].own.starts[theirs] == bit
                    && (joinsAcrossComponents_ || mine % slots_.size() == theirs % slots_.size())) {
                    stretch.joins = int(other);
                    stretch.joinedAt = mine;
                    stretch.theirs = theirs;
                    return true;
                }
                if (bit >= bits_ || !decodeInto(stretch.onward, in, mine))
                    return true;
            }
        });
        if (overrun)
            return false;
        // From the first stretch, which starts where the data does, follow the joins.
        std::size_t found = 0;
        std::size_t from = 0;
        const auto take = [&](Blocks& blocks, std::size_t first, std::size_t last) {
            const std::size_t taken = std::min(last - first, blocks_ - found);
            if (taken > 0)
                pieces_.push_back({&blocks, first, first + taken});
            found += taken;
        };
        for (int part = 0;;) {
            Stretch& stretch = stretches_[std::size_t(part)];
            const std::size_t to = stretch.joins >= 0 ? stretch.joinedAt : stretch.size();
            const std::size_t own = stretch.own.count;
            if (to < from)
                return false;
            if (from < own)
                take(stretch.own, from, std::min(to, own));
            if (to > own)
                take(stretch.onward, std::max(from, own) - own, to - own);
            if (found == blocks_)
                return true;
            if (stretch.joins < 0)
                return false; // a code no table has, or the data ended early
            from = stretch.theirs;
            part = stretch.joins;
        }
    }

    // Places the pieces in the picture and works out their DC values: from the last one of each
    // component before a piece, and the sums in the piece's blocks. Only a unit's worth of blocks at
    // each end of a piece is read.
    bool join()
    {
        const std::size_t unitBlocks = slots_.size();
        const std::size_t interval = std::size_t(layout_.restartInterval) * unitBlocks;
        std::array<uint16_t, 3> last{}; // the DC value of each component's last block so far
        std::size_t index = 0;
        for (Piece& piece : pieces_) {
            if (interval > 0 && index % interval == 0)
                last = {};
            const Blocks& blocks = *piece.blocks;
            const auto sumAt = [&](std::size_t i) { return uint16_t(blocks.coefficients[i * stride_]); };
            // The sums are by the component each block was decoded as. That is its own but where a stretch
            // joined another across components (one block of each in a unit): there the components are
            // shifted by as many places as the block's place in the picture differs from that in the stretch.
            const std::size_t shift = (index + unitBlocks - (blocks.firstSlot + piece.from) % unitBlocks) % unitBlocks;
            const auto decodedAs = [&](std::size_t c) { return shift == 0 ? c : (c + unitBlocks - shift) % unitBlocks; };
            const auto ownOf = [&](std::size_t c) { return shift == 0 ? c : (c + shift) % unitBlocks; };
            std::array<uint16_t, 3> before{}; // the sums before the piece, by the component decoded as
            std::array<bool, 3> found{};
            for (std::size_t i = piece.from; i-- > 0 && i + unitBlocks >= piece.from;)
                if (const std::size_t c = componentOf(blocks, i); !found[c]) {
                    found[c] = true;
                    before[c] = sumAt(i);
                }
            for (std::size_t c = 0; c < std::size_t(layout_.componentCount); ++c)
                piece.offset[c] = uint16_t(last[c] - before[decodedAs(c)]);
            found = {};
            for (std::size_t i = piece.to; i-- > piece.from && i + unitBlocks >= piece.to;)
                if (const std::size_t c = componentOf(blocks, i); !found[c]) {
                    found[c] = true;
                    last[ownOf(c)] = uint16_t(piece.offset[ownOf(c)] + sumAt(i));
                }
            piece.start = index;
            index += piece.to - piece.from;
        }
        return index == blocks_;
    }

    // The samples of one part's unit lines, by an inverse DCT of the kept coefficients.
    bool transform(int part)
    {
        const int first = unitLines_ * part / threads_;
        const int last = unitLines_ * (part + 1) / threads_;
        const std::size_t index = std::size_t(first) * std::size_t(unitsPerLine_) * slots_.size();
        if (first == last)
            return true;
        // the piece that holds the first block of these lines, and the block in it
        auto piece = std::upper_bound(pieces_.begin(), pieces_.end(), index,
                                      [](std::size_t at, const Piece& p) { return at < p.start; }) - 1;
        std::size_t i = piece->from + (index - piece->start);
        for (int line = first; line < last; ++line)
            for (int unit = 0; unit < unitsPerLine_; ++unit)
                for (const Slot& slot : slots_) {
                    while (i == piece->to) {
                        ++piece;
                        i = piece->from;
                    }
                    const int16_t* coefficients = piece->blocks->coefficients.data() + i++ * stride_;
                    const auto dc = int16_t(uint16_t(piece->offset[std::size_t(slot.component)] + uint16_t(coefficients[0])));
                    const JpegLayout::Component& component = layout_.components[std::size_t(slot.component)];
                    Plane& plane = planes_[std::size_t(slot.component)];
                    const int h = layout_.componentCount == 1 ? 1 : component.h;
                    const int v = layout_.componentCount == 1 ? 1 : component.v;
                    const int side = kept_[std::size_t(slot.component)].side;
                    const int x = (unit * h + slot.x) * side;
                    const int y = (line * v + slot.y) * side;
                    inverse(coefficients, dc, side, dequantise_[std::size_t(slot.component)],
                            plane.samples.get() + std::size_t(y) * std::size_t(plane.width) + std::size_t(x), plane.width);
                }
        return true;
    }

    // A block's samples from its kept coefficients: the picture the block's lowest frequencies make,
    // sampled at the centres of the reduced pixels (an inverse DCT of that many points).
    static void inverse(const int16_t* coefficients, int16_t dc, int side, const std::array<int32_t, 64>& quant,
                        uint8_t* out, int stride)
    {
        if (side == 1)
            *out = clampSample(((dc * quant[0] + 4) >> 3) + 128);
        else if (side == 2)
            inverse<2>(coefficients, dc, quant.data(), out, stride);
        else
            inverse<4>(coefficients, dc, quant.data(), out, stride);
    }

    template <int side>
    static void inverse(const int16_t* coefficients, int16_t dc, const int32_t* quant, uint8_t* out, int stride)
    {
        float values[side * side];
        values[0] = float(dc * quant[0]);
        for (int i = 1; i < side * side; ++i)
            values[i] = float(coefficients[i] * quant[i]);
        // The rows, then the columns; each pass halves, so that the DC value comes out as an eighth.
        const auto pass = side == 2 ? inverse2 : inverse4;
        for (int i = 0; i < side * side; i += side)
            pass(values + i, 1);
        for (int i = 0; i < side; ++i)
            pass(values + i, side);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) // truncation: the floor of every sum that is not clamped to 0
                out[y * stride + x] = clampSample(int(values[y * side + x] + 128.5f));
    }

    static constexpr float cos1 = 0.923879533f, cos2 = 0.707106781f, cos3 = 0.382683432f; // of 1/8, 2/8, 3/8 pi

    static void inverse2(float* v, int step)
    {
        const float even = cos2 * v[0] * 0.5f;
        const float odd = cos2 * v[step] * 0.5f;
        v[0] = even + odd;
        v[step] = even - odd;
    }

    static void inverse4(float* v, int step)
    {
        const float even0 = cos2 * (v[0] + v[2 * step]);
        const float even1 = cos2 * (v[0] - v[2 * step]);
        const float odd0 = cos1 * v[step] + cos3 * v[3 * step];
        const float odd1 = cos3 * v[step] - cos1 * v[3 * step];
        v[0] = (even0 + odd0) * 0.5f;
        v[step] = (even1 + odd1) * 0.5f;
        v[2 * step] = (even1 - odd1) * 0.5f;
        v[3 * step] = (even0 - odd0) * 0.5f;
    }

    static uint8_t clampSample(int value) { return uint8_t(std::clamp(value, 0, 255)); }

    // The picture's rows of one part, from the samples of each component, upsampled where a component
    // has fewer samples, and turned from YCbCr into RGB.
    bool colour(QImage& image, int part)
    {
        const int width = image.width();
        const int first = image.height() * part / threads_;
        const int last = image.height() * (part + 1) / threads_;
        std::vector<std::vector<uint8_t>> rows(planes_.size(), std::vector<uint8_t>(std::size_t(width)));
        std::vector<int> blended;
        for (int y = first; y < last; ++y) {
            for (std::size_t c = 0; c < planes_.size(); ++c)
                upsample(c, y, rows[c].data(), width, blended);
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            if (planes_.size() == 1) {
                for (int x = 0; x < width; ++x)
                    out[x] = qRgb(rows[0][std::size_t(x)], rows[0][std::size_t(x)], rows[0][std::size_t(x)]);
                continue;
            }
            const YCbCr& table = ycbcr();
            for (int x = 0; x < width; ++x) {
                const int luma = rows[0][std::size_t(x)];
                const int cb = rows[1][std::size_t(x)];
                const int cr = rows[2][std::size_t(x)];
                out[x] = qRgb(clampSample(luma + table.red[cr]), clampSample(luma + ((table.green[cb] + table.greenCr[cr]) >> 16)),
                              clampSample(luma + table.blue[cb]));
            }
        }
        return true;
    }

    // One row of a component at the picture's size: where the component has fewer samples, each is
    // weighed from the four nearest (their centres placed as the decoder's upsampling places them).
    void upsample(std::size_t c, int y, uint8_t* out, int width, std::vector<int>& blended) const
    {
        const Plane& plane = planes_[c];
        if (plane.ratioX == 1 && plane.ratioY == 1) {
            std::memcpy(out, plane.samples.get() + std::size_t(y) * std::size_t(plane.width), std::size_t(width));
            return;
        }
        // down first, into a row of the component's width, then across
        const Tap down = tap(y, plane.ratioY, plane.height);
        const uint8_t* upper = plane.samples.get() + std::size_t(down.low) * std::size_t(plane.width);
        const uint8_t* lower = plane.samples.get() + std::size_t(down.high) * std::size_t(plane.width);
        std::vector<int>& row = blended;
        row.resize(std::size_t(plane.width));
        for (std::size_t x = 0; x < row.size(); ++x)
            row[x] = upper[x] * (256 - down.weight) + lower[x] * down.weight;
        for (int x = 0; x < width; ++x) {
            const Tap& across = plane.across[std::size_t(x)];
            out[x] = uint8_t((row[std::size_t(across.low)] * (256 - across.weight) + row[std::size_t(across.high)] * across.weight
                              + 32768) >> 16);
        }
    }

    // The YCbCr to RGB conversion in fixed point, 16 bits after the point, as JPEG files define it.
    struct YCbCr {
        std::array<int, 256> red{}, blue{}, green{}, greenCr{};
    };
    static const YCbCr& ycbcr()
    {
        static const YCbCr table = [] {
            YCbCr t;
            const auto fixed = [](double value) { return int(std::lround(value * 65536)); };
            for (int i = 0; i < 256; ++i) {
                const int x = i - 128;
                t.red[std::size_t(i)] = (fixed(1.40200) * x + 32768) >> 16;
                t.blue[std::size_t(i)] = (fixed(1.77200) * x + 32768) >> 16;
                t.green[std::size_t(i)] = -fixed(0.34414) * x + 32768;
                t.greenCr[std::size_t(i)] = -fixed(0.71414) * x;
            }
            return t;
        }();
        return table;
    }

    const JpegLayout& layout_;
    std::vector<Kept> kept_; // by component
    std::size_t stride_ = 1; // the coefficients kept of each block: the most any component keeps
    int denominator_;
    int threads_;
    int unitsPerLine_ = 0, unitLines_ = 0;
    std::vector<Slot> slots_; // the blocks of a unit, in the stream's order
    std::size_t blocks_ = 0;
    std::vector<HuffmanDecoder> dc_, ac_; // by component
    std::vector<Plane> planes_; // by component
    std::vector<std::array<int32_t, 64>> dequantise_; // by component
    std::unique_ptr<uint8_t[]> data_; // the compressed data, and zeros after it
    uint64_t bits_ = 0;
    std::vector<std::size_t> intervalStarts_;
    std::vector<Stretch> stretches_;
    std::vector<Piece> pieces_;
    bool joinsAcrossComponents_ = false; // a stretch may join one that counts its blocks as other components'
    bool stretchesCannotJoin_ = false; // the stretches may never fall into step under the same components
    // The units a stretch may always decode on past its own before it joins a later one.
    static constexpr std::size_t onwardUnitsAlways = 1024;
};

} // namespace

QImage decodeJpegReduced(const uchar* data, qint64 length, int denominator, int threads)
{
    const std::optional<JpegLayout> layout = readJpegLayout(data, length);
    return layout ? decodeJpegReduced(data, *layout, denominator, threads) : QImage();
}

QImage decodeJpegReduced(const uchar* data, const JpegLayout& layout, int denominator, int threads)
{
    if (denominator != 2 && denominator != 4 && denominator != 8)
        return {};
    if (layout.componentCount == 3) {
        const auto& c = layout.components;
        if (layout.adobeTransform == 0 || (c[0].id == 'R' && c[1].id == 'G' && c[2].id == 'B'))
            return {}; // stored as RGB
    }
    return ReducedDecode(layout, denominator, std::max(1, threads)).run(data);
}

} // namespace fw
