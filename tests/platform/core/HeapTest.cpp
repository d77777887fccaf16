#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/core/Heap.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUORLITH_SANITIZED_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define QUORLITH_SANITIZED_HEAP 1
#endif
#endif

namespace {

struct FreeDeleter {
    void operator()(void* block) const { std::free(block); }
};
using Block = std::unique_ptr<void, FreeDeleter>;

Block allocate(std::size_t bytes) {
    Block block(std::malloc(bytes));
    // Touch every page so the block is resident, as a filled tree is.
    for (std::size_t at = 0; at < bytes; at += 4096)
        static_cast<volatile char*>(block.get())[at] = 1;
    return block;
}

}  // namespace

TEST(Heap, FreedTreesStayForTheNextAndOnlyHugeBlocksAreMappedApart) {
#ifdef QUORLITH_SANITIZED_HEAP
    GTEST_SKIP() << "a sanitizer's allocator ignores the C allocator's settings";
#else
    ASSERT_TRUE(engine::heap::configure());

    // Before the tree below: a block the heap's free top can hold is never mapped apart.
    struct Case {
        std::size_t bytes;
        bool mappedApart;
    };
    for (const Case& c : {Case{engine::heap::kOwnMappingBytes / 4, false},
                          Case{engine::heap::kOwnMappingBytes * 2, true}}) {
        const std::size_t mappedBefore = mallinfo2().hblkhd;
        const Block block = allocate(c.bytes);
        EXPECT_EQ(mallinfo2().hblkhd > mappedBefore, c.mappedApart) << c.bytes << " bytes";
    }

    // A tree of 16 MB in 1 KB blocks, freed in the order it was made.
    const std::size_t before = mallinfo2().arena;
    {
        std::vector<Block> tree;
        for (int i = 0; i < 16 * 1024; ++i) tree.push_back(allocate(1024));
    }
    EXPECT_GE(mallinfo2().arena, before + (std::size_t{15} << 20)) << "the freed tree was trimmed";
#endif
}
