#include "platform/embedder/heap_policy.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>

namespace {

// A player's frame is freed and the next one of its size allocated: by glibc's default the first
// free raises the threshold and the next block comes from the heap, where it stays once freed.
TEST(HeapPolicy, ALargeBlockIsMappedApartAlsoAfterOneOfItsSizeWasFreed) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's allocator stands in for glibc's here";
#endif
    platform::HeapPolicy::install();
    constexpr std::size_t kFrame = 1280 * 720 * 4;
    const auto mappedBlocks = [] { return mallinfo2().hblks; };
    const std::size_t before = mappedBlocks();
    for (int frame = 0; frame < 3; ++frame) {
        void* block = std::malloc(kFrame);
        ASSERT_NE(block, nullptr);
        std::memset(block, frame, kFrame);
        // The block escapes: the compiler may not drop the allocation.
        asm volatile("" : : "g"(block) : "memory");
        EXPECT_EQ(mappedBlocks(), before + 1) << "frame " << frame << " came from the heap";
        std::free(block);
        EXPECT_EQ(mappedBlocks(), before) << "frame " << frame << " was kept";
    }
}

}  // namespace
