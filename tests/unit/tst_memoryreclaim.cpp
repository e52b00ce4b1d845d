#include "platform/memory/MemoryReclaim.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

#ifdef __GLIBC__
size_t mappedBytes() {
    return mallinfo2().hblkhd;
}

void *touched(size_t bytes) {
    auto *block = static_cast<char *>(std::malloc(bytes));
    std::memset(block, 1, bytes);
    static_cast<volatile char *>(block)[bytes - 1] = 2;
    return block;
}
#endif

// A larger picture freed first is what used to raise the allocator's threshold above the next one.
TEST(MemoryReclaim, APictureSizedBlockIsMappedApartAndGivenBackWhenFreed) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "glibc's own allocator only";
#else
    MemoryReclaim::mapLargeBlocksApart();
    constexpr size_t screen = 16 << 20, picture = 4 << 20;
    std::free(touched(screen));
    const size_t before = mappedBytes();
    void *block = touched(picture);
    EXPECT_GE(mappedBytes(), before + picture);
    std::free(block);
    EXPECT_LT(mappedBytes(), before + picture);
#endif
}

} // namespace
