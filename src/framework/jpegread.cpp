#include "framework/jpegread.h"

#include "framework/errors.h"
#include "framework/picture.h"
#include "framework/picturememory.h"

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace fw {

namespace {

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

// A whole-image array of coefficient blocks (what a progressive file needs), in cleared memory, so the
// decoder's own clearing of each row before its first use is needless. Kept in the decoder's image pool.
struct BlockArray {
    JDIMENSION blocksPerRow = 0, rows = 0;
    JBLOCKARRAY rowStarts = nullptr;
    void* ownMemory = nullptr; // the block that holds this array and the others realized with it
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
            std::free(array->ownMemory);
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

// Realizes the arrays in one block of cleared memory. A block as large as a photo's coefficients comes
// straight from the system, which clears it (so nothing clears it twice), may back it with huge pages
// and takes it back whole when it is freed; a small one is cleared by the allocator.
void realizeArrays(j_common_ptr info)
{
    ArrayHooks& hooks = hooksOf(info);
    (*hooks.realize)(info); // any arrays of samples
    // The arrays not realized yet are the ones requested last, at the head of the list.
    BlockArray* const owner = hooks.arrays;
    if (!owner || owner->rowStarts)
        return;
    const auto rowBytes = [](const BlockArray* array) { return std::size_t(array->blocksPerRow) * sizeof(JBLOCK); };
    std::size_t bytes = 0;
    for (const BlockArray* array = owner; array && !array->rowStarts; array = array->next)
        bytes += rowBytes(array) * array->rows;
    owner->ownMemory = std::calloc(1, std::max<std::size_t>(1, bytes));
    if (!owner->ownMemory)
        fail(info, JERR_OUT_OF_MEMORY);
    adviseHugePages(owner->ownMemory, bytes);
    char* next = static_cast<char*>(owner->ownMemory);
    for (BlockArray* array = owner; array && !array->rowStarts; array = array->next) {
        array->rowStarts = static_cast<JBLOCKARRAY>(
            (*info->mem->alloc_small)(info, JPOOL_IMAGE, std::max<std::size_t>(1, array->rows) * sizeof(JBLOCKROW)));
        for (JDIMENSION row = 0; row < array->rows; ++row, next += rowBytes(array))
            array->rowStarts[row] = reinterpret_cast<JBLOCKROW>(next);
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
