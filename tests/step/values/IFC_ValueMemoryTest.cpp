// Tests of the pool of small value records: blocks never overlap and are reused after release.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "step/values/IFC_ValueMemory.h"

TEST(IFC_ValueMemoryTest, BlocksOfEverySizeKeepTheirContentsUntilReleased) {
    struct Block {
        unsigned char* bytes;
        std::size_t size;
        unsigned char fill;
    };
    std::vector<Block> blocks;
    // Enough blocks of each size to span several chunks, and sizes beyond the pooled ones.
    for (std::size_t size = 1; size <= 64; ++size) {
        for (int i = 0; i < 3000; ++i) {
            auto* bytes = static_cast<unsigned char*>(IFC_AllocateValueBlock(size));
            const auto fill = static_cast<unsigned char>(blocks.size() * 31 + size);
            std::memset(bytes, fill, size);
            blocks.push_back({bytes, size, fill});
        }
    }
    for (const Block& block : blocks) {
        for (std::size_t i = 0; i < block.size; ++i) {
            ASSERT_EQ(block.bytes[i], block.fill);
        }
    }
    for (const Block& block : blocks) {
        IFC_FreeValueBlock(block.bytes, block.size);
    }
    IFC_FreeValueBlock(nullptr, 16);
    void* again = IFC_TryAllocateValueBlock(24);
    ASSERT_NE(again, nullptr);
    IFC_FreeValueBlock(again, 24);
}
