#include "framework/jpegread.h"

#include "framework/errors.h"
#include "framework/picture.h"

#include <sys/mman.h>

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <functional>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace fw {

namespace {

constexpr std::size_t hugePage = std::size_t(2) << 20;

// Memory straight from the system, which it gives cleared; none when there is none. Blocks of a huge page
// or more start on a huge page and may be backed by huge pages: a progressive photo's coefficients then
// cost a few dozen page faults instead of tens of thousands.
struct Mapping {
    void* start = nullptr;
    std::size_t bytes = 0;
};

Mapping mapCleared(std::size_t bytes)
{
    if (bytes < hugePage) {
        void* start = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        return start == MAP_FAILED ? Mapping{} : Mapping{start, bytes};
    }
    const std::size_t rounded = (bytes + hugePage - 1) / hugePage * hugePage;
    const std::size_t span = rounded + hugePage;
    if (rounded < bytes || span < rounded)
        return {};
    void* mapped = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return {};
    auto* const first = static_cast<char*>(mapped);
    const auto address = reinterpret_cast<std::uintptr_t>(first);
    char* const start = first + ((hugePage - address % hugePage) % hugePage);
    if (start > first)
        ::munmap(first, std::size_t(start - first));
    if (start + rounded < first + span)
        ::munmap(start + rounded, std::size_t(first + span - (start + rounded)));
    ::madvise(start, rounded, MADV_HUGEPAGE); // a hint: without huge pages the memory works the same
    return {start, rounded};
}

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void leave(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }
void noMessage(j_common_ptr, int) {}
void noOutput(j_common_ptr) {}

[[noreturn]] void fail(j_common_ptr info, int code)
{
    info->err->msg_code = code;
    leave(info);
}

// A whole-image array of coefficient blocks (what a progressive file needs): one block of cleared memory,
// so the decoder's own clearing of each row before its first use is needless. Kept in the decoder's
// image pool; the memory is given back when that pool is freed.
struct BlockArray {
    JDIMENSION blocksPerRow = 0, rows = 0;
    JBLOCKARRAY rowStarts = nullptr;
    Mapping memory;
    BlockArray* next = nullptr;
};

// The decoder's memory manager, with its whole-image block arrays replaced by BlockArrays.
struct ArrayHooks {
    decltype(jpeg_memory_mgr::realize_virt_arrays) realize = nullptr;
    decltype(jpeg_memory_mgr::free_pool) freePool = nullptr;
    decltype(jpeg_memory_mgr::self_destruct) selfDestruct = nullptr;
    BlockArray* arrays = nullptr;

    void giveBack()
    {
        for (BlockArray* array = arrays; array; array = array->next)
            if (array->memory.start)
                ::munmap(array->memory.start, array->memory.bytes);
        arrays = nullptr; // the arrays themselves are in the image pool
    }
};

ArrayHooks& hooksOf(j_common_ptr info) { return *static_cast<ArrayHooks*>(info->client_data); }

jvirt_barray_ptr requestBlocks(j_common_ptr info, int pool, boolean, JDIMENSION blocksPerRow, JDIMENSION rows,
                               JDIMENSION)
{
    if (pool != JPOOL_IMAGE)
        fail(info, JERR_BAD_POOL_ID);
    auto* array = static_cast<BlockArray*>((*info->mem->alloc_small)(info, JPOOL_IMAGE, sizeof(BlockArray)));
    *array = BlockArray{};
    array->blocksPerRow = blocksPerRow;
    array->rows = rows;
    ArrayHooks& hooks = hooksOf(info);
    array->next = hooks.arrays;
    hooks.arrays = array;
    return reinterpret_cast<jvirt_barray_ptr>(array);
}

void realizeArrays(j_common_ptr info)
{
    ArrayHooks& hooks = hooksOf(info);
    (*hooks.realize)(info); // any arrays of samples
    for (BlockArray* array = hooks.arrays; array; array = array->next) {
        if (array->rowStarts)
            continue;
        const std::size_t perRow = std::size_t(array->blocksPerRow) * sizeof(JBLOCK);
        array->memory = mapCleared(std::max<std::size_t>(1, perRow * array->rows));
        if (!array->memory.start)
            fail(info, JERR_OUT_OF_MEMORY);
        array->rowStarts = static_cast<JBLOCKARRAY>(
            (*info->mem->alloc_small)(info, JPOOL_IMAGE, std::max<std::size_t>(1, array->rows) * sizeof(JBLOCKROW)));
        for (JDIMENSION row = 0; row < array->rows; ++row)
            array->rowStarts[row] =
                reinterpret_cast<JBLOCKROW>(static_cast<char*>(array->memory.start) + perRow * row);
    }
}

JBLOCKARRAY accessBlocks(j_common_ptr info, jvirt_barray_ptr handle, JDIMENSION firstRow, JDIMENSION rows, boolean)
{
    auto* array = reinterpret_cast<BlockArray*>(handle);
    if (!array->rowStarts || firstRow > array->rows || rows > array->rows - firstRow)
        fail(info, JERR_BAD_VIRTUAL_ACCESS);
    return array->rowStarts + firstRow;
}

void freePool(j_common_ptr info, int pool)
{
    ArrayHooks& hooks = hooksOf(info);
    if (pool == JPOOL_IMAGE)
        hooks.giveBack();
    (*hooks.freePool)(info, pool);
}

void selfDestruct(j_common_ptr info)
{
    ArrayHooks& hooks = hooksOf(info);
    hooks.giveBack();
    (*hooks.selfDestruct)(info);
}

// One decode; its destructor frees whatever the decoder holds, however the decode ended.
struct Decoding {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    ArrayHooks hooks;
    bool created = false;
    QImage image;
    std::vector<JSAMPROW> rows;

    ~Decoding()
    {
        if (created)
            jpeg_destroy_decompress(&info);
    }
};

bool colourOutputs(const jpeg_decompress_struct& info)
{
    return (info.num_components == 1 && info.jpeg_color_space == JCS_GRAYSCALE)
        || (info.num_components == 3 && (info.jpeg_color_space == JCS_YCbCr || info.jpeg_color_space == JCS_RGB));
}

} // namespace

QSize jpegEighthsSize(QSize size, int eighths)
{
    const auto scaled = [eighths](int side) { return int((qint64(side) * eighths + 7) / 8); };
    return {scaled(size.width()), scaled(size.height())};
}

std::optional<QImage> decodeJpegEighths(const uchar* data, qint64 length, const std::function<int(QSize)>& eighthsFor)
{
    if (length <= 0 || quint64(length) > ULONG_MAX)
        return QImage();
    // Everything the decode changes lives in `decoding`, which is set before the decoder can jump back.
    const auto decoding = std::make_unique<Decoding>();
    jpeg_decompress_struct& info = decoding->info;
    info.err = jpeg_std_error(&decoding->errors.base);
    decoding->errors.base.error_exit = leave;
    decoding->errors.base.emit_message = noMessage;
    decoding->errors.base.output_message = noOutput;
    info.client_data = &decoding->hooks;
    if (setjmp(decoding->errors.jump))
        return QImage();

    jpeg_create_decompress(&info);
    decoding->created = true;
    ArrayHooks& hooks = decoding->hooks;
    hooks.realize = info.mem->realize_virt_arrays;
    hooks.freePool = info.mem->free_pool;
    hooks.selfDestruct = info.mem->self_destruct;
    info.mem->request_virt_barray = requestBlocks;
    info.mem->realize_virt_arrays = realizeArrays;
    info.mem->access_virt_barray = accessBlocks;
    info.mem->free_pool = freePool;
    info.mem->self_destruct = selfDestruct;

    jpeg_mem_src(&info, data, static_cast<unsigned long>(length));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return QImage();
    if (!colourOutputs(info))
        return std::nullopt;
    const int eighths = eighthsFor(QSize(int(std::min<JDIMENSION>(info.image_width, INT_MAX)),
                                         int(std::min<JDIMENSION>(info.image_height, INT_MAX))));
    if (eighths < 1 || eighths > 8)
        return QImage();
    info.scale_num = static_cast<unsigned int>(eighths);
    info.scale_denom = 8;
    info.out_color_space = JCS_EXT_BGRX; // QImage::Format_RGB32's bytes, the fourth set to 0xFF
    jpeg_calc_output_dimensions(&info);

    // No object with a destructor may live in this function's frame from here on: a jump back would skip it.
    try {
        decoding->image = newImage(int(info.output_width), int(info.output_height));
    } catch (const Error&) {
        return QImage();
    }
    jpeg_start_decompress(&info);
    decoding->rows.resize(std::size_t(std::max(1, info.rec_outbuf_height)));
    while (info.output_scanline < info.output_height) {
        const JDIMENSION first = info.output_scanline;
        const JDIMENSION count = std::min<JDIMENSION>(JDIMENSION(decoding->rows.size()), info.output_height - first);
        for (JDIMENSION i = 0; i < count; ++i)
            decoding->rows[i] = decoding->image.scanLine(int(first + i));
        if (jpeg_read_scanlines(&info, decoding->rows.data(), count) == 0)
            return QImage(); // the data ended early (never for a whole file: the source then fakes an end)
    }
    jpeg_finish_decompress(&info);
    return std::move(decoding->image);
}

} // namespace fw
