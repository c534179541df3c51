#include "platform/engine/Heap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Engine::Heap {

void KeepWarm(std::size_t bytes) {
#if defined(__GLIBC__)
    static bool warmed = false;
    if (warmed || bytes == 0) return;
    warmed = true;
    const auto kept = static_cast<int>(std::min<std::size_t>(bytes, 1u << 30));
    // The top of the heap is trimmed back only beyond twice what is kept, and then down to it.
    mallopt(M_TOP_PAD, kept);
    mallopt(M_TRIM_THRESHOLD, kept > (1 << 29) ? kept : kept * 2);
    // Blocks under the size the library maps on their own, so that they are carved from the heap.
    constexpr std::size_t Block = 64 * 1024;
    std::vector<void*> blocks;
    blocks.reserve(bytes / Block + 1);
    for (std::size_t done = 0; done < bytes; done += Block) {
        void* block = std::malloc(Block);
        if (!block) break;
        std::memset(block, 0, Block);
        asm volatile("" : : "r"(block) : "memory");  // the touch must not be optimised away
        blocks.push_back(block);
    }
    for (void* block : blocks) std::free(block);
#else
    (void)bytes;
#endif
}

} // namespace Engine::Heap
