#include "framework/picturememory.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace fw {

namespace {

constexpr std::size_t hugePage = std::size_t(2) << 20;
// Two blocks: the working picture and its preview, both replaced by each turn. Blocks larger than a
// working picture are rare and given back to the system at once.
constexpr int keptBlocks = 2;
constexpr std::size_t largestKept = std::size_t(64) << 20;

struct Kept {
    std::mutex lock;
    PictureMemory blocks[keptBlocks]; // the one given back last is last
};

// Never destroyed: pictures held by static objects are given back after the end of main().
Kept& kept()
{
    static Kept* const instance = new Kept;
    return *instance;
}

} // namespace

PictureMemory takePictureMemory(std::size_t bytes)
{
    const std::size_t rounded = (bytes + hugePage - 1) / hugePage * hugePage;
    if (rounded < bytes)
        return {};
    {
        Kept& k = kept();
        const std::lock_guard<std::mutex> hold(k.lock);
        for (PictureMemory& block : k.blocks)
            if (block.memory && block.bytes == rounded)
                return std::exchange(block, {});
    }
    void* memory = std::aligned_alloc(hugePage, rounded);
    if (!memory)
        return {};
    adviseHugePages(memory, rounded);
    return {memory, rounded};
}

void givePictureMemoryBack(PictureMemory block)
{
    if (block.bytes <= largestKept) {
        Kept& k = kept();
        const std::lock_guard<std::mutex> hold(k.lock);
        // The empty places first, then the blocks in the order they were given back: the first place,
        // empty or the block given back longest ago (which is freed), makes room for this one at the end.
        PictureMemory* const end = k.blocks + keptBlocks;
        std::stable_partition(k.blocks, end, [](const PictureMemory& b) { return !b.memory; });
        std::swap(block, k.blocks[0]);
        std::rotate(k.blocks, k.blocks + 1, end);
    }
    std::free(block.memory);
}

void adviseHugePages(void* memory, std::size_t bytes)
{
    const auto start = reinterpret_cast<std::uintptr_t>(memory);
    const std::uintptr_t first = (start + hugePage - 1) / hugePage * hugePage;
    const std::uintptr_t end = (start + bytes) / hugePage * hugePage;
    if (first < end)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

} // namespace fw
