#pragma once

#include <cstddef>

namespace fw {

// Memory for the pixels of a large picture, in whole huge pages that the system may back as such.
struct PictureMemory {
    void* memory = nullptr;
    std::size_t bytes = 0; // a multiple of the huge page
};

// Memory for at least `bytes`; none when there is no memory for it. The last blocks given back are
// kept and handed out again for pictures that need as many huge pages: their pages are in place
// already, so writing the new picture (the working picture turned once more, say) costs neither page
// faults nor the system clearing them. Safe to call from any thread.
PictureMemory takePictureMemory(std::size_t bytes);
// Gives memory taken with takePictureMemory back. Safe to call from any thread.
void givePictureMemoryBack(PictureMemory block);

// Asks the system to back the whole huge pages within the block with huge pages once they are written:
// a large block then costs a few dozen page faults instead of tens of thousands. A hint: without huge
// pages the memory works the same.
void adviseHugePages(void* memory, std::size_t bytes);

} // namespace fw
