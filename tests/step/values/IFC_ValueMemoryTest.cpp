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

TEST(IFC_ValueMemoryTest, AChainGivenBackWholeServesLaterBlocksOfItsSize) {
    for (const std::size_t length : {std::size_t{1}, std::size_t{2}, std::size_t{500}}) {
        SCOPED_TRACE(length);
        // The chain is linked through each block's first word, the last block's word unread.
        std::vector<void*> chain;
        for (std::size_t i = 0; i < length; ++i) {
            void* block = IFC_AllocateValueBlock(24);
            std::memset(block, 0xA5, 24);
            if (!chain.empty()) {
                std::memcpy(chain.back(), &block, sizeof block);
            }
            chain.push_back(block);
        }
        IFC_FreeValueChain(chain.front(), chain.back(), 24);
        std::vector<void*> again;
        for (std::size_t i = 0; i < length; ++i) {
            again.push_back(IFC_AllocateValueBlock(24));
        }
        // The pool hands the chain out again, first block first, and nothing else.
        EXPECT_EQ(again, chain);
        for (void* block : again) {
            IFC_FreeValueBlock(block, 24);
        }
    }
    IFC_FreeValueChain(nullptr, nullptr, 24);
}
