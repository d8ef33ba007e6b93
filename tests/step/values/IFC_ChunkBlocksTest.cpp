// Tests of the chunk blocks: alignment, zero fill, contents, the limit, and chunks going back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "step/values/IFC_ChunkBlocks.h"
#include "step/values/IFC_PageChunks.h"

TEST(IFC_ChunkBlocksTest, BlocksAreAlignedZeroFilledAndKeepTheirBytesAcrossChunks) {
    const std::size_t chunksBefore = IFC_ChunkBlockChunkCount();
    struct Block {
        unsigned char* bytes;
        std::size_t size;
        unsigned char fill;
    };
    std::vector<Block> blocks;
    // Sizes that do not divide a chunk, up to the limit; enough of them to fill several chunks.
    const std::size_t sizes[] = {1, 24, 10000, 4095, kChunkBlockLimit};
    for (int round = 0; round < 100; ++round) {
        for (const std::size_t size : sizes) {
            auto* bytes = static_cast<unsigned char*>(IFC_TakeChunkBlock(size));
            ASSERT_NE(bytes, nullptr);
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % 16, 0u);
            ASSERT_EQ(bytes[0], 0u);
            ASSERT_EQ(bytes[size - 1], 0u);
            const auto fill = static_cast<unsigned char>(blocks.size() * 7 + 1);
            std::memset(bytes, fill, size);
            blocks.push_back({bytes, size, fill});
        }
    }
    EXPECT_GE(IFC_ChunkBlockChunkCount(), chunksBefore + 2);
    for (const Block& block : blocks) {
        for (std::size_t i = 0; i < block.size; ++i) {
            ASSERT_EQ(block.bytes[i], block.fill) << "size " << block.size;
        }
    }
    // Every chunk goes back with the last of its blocks, whatever the order.
    for (std::size_t i = 0; i < blocks.size(); i += 2) {
        IFC_GiveChunkBlock(blocks[i].bytes);
    }
    for (std::size_t i = 1; i < blocks.size(); i += 2) {
        IFC_GiveChunkBlock(blocks[i].bytes);
    }
    EXPECT_EQ(IFC_ChunkBlockChunkCount(), chunksBefore);
    IFC_GiveChunkBlock(nullptr);
}

TEST(IFC_ChunkBlocksTest, ARequestBeyondTheLimitIsRefused) {
    EXPECT_EQ(IFC_TakeChunkBlock(kChunkBlockLimit + 1), nullptr);
}
