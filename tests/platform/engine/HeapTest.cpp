#include "platform/engine/Heap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// What the heap could hand back to the system from its top, which a warm heap keeps.
TEST(HeapTest, AWarmHeapKeepsItsMemoryThroughABurstOfSmallBlocks) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the heap is not the C library's own here";
#else
    constexpr std::size_t Warm = 16u << 20;
    Engine::Heap::KeepWarm(Warm);
    EXPECT_GE(mallinfo2().keepcost, Warm);

    std::vector<void*> burst;
    for (int i = 0; i < 100000; ++i) burst.push_back(std::malloc(200));
    for (void* block : burst) std::free(block);
    EXPECT_GE(mallinfo2().keepcost, Warm) << "the freed burst was handed back";
#endif
}

} // namespace
