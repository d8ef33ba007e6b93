// Tests of the data-block pool: blocks keep their bytes, are reused when freed, chunks go back.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "step/store/IFC_DataBlockPool.h"
#include "step/values/IFC_PageChunks.h"

TEST(IFC_DataBlockPoolTest, BlocksOfEverySizeKeepTheirBytesAcrossChunks) {
    IFC_DataBlockPool pool;
    struct Block {
        std::uint8_t* bytes;
        std::uint32_t size;
        std::uint8_t fill;
    };
    std::vector<Block> blocks;
    // Sizes below, at and beyond the pooled limit; enough bytes to fill several chunks.
    for (std::uint32_t size = 8; size <= IFC_DataBlockPool::kMaxPooledSize + 64; size += 8) {
        for (int i = 0; i < 60; ++i) {
            std::uint8_t* bytes = pool.Allocate(size);
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % 8, 0u);
            const auto fill = static_cast<std::uint8_t>(blocks.size() * 13 + size);
            std::memset(bytes, fill, size);
            blocks.push_back({bytes, size, fill});
        }
    }
    for (const Block& block : blocks) {
        for (std::uint32_t i = 0; i < block.size; ++i) {
            ASSERT_EQ(block.bytes[i], block.fill) << "size " << block.size;
        }
    }
    EXPECT_GE(pool.ChunkCount(), 2u);
    for (const Block& block : blocks) {
        pool.Free(block.bytes, block.size);
    }
    pool.Free(nullptr, 24);
    pool.Release();
    EXPECT_EQ(pool.ChunkCount(), 0u);
}

TEST(IFC_DataBlockPoolTest, CarvesAChunkEndToEndAcrossItsPopulatedParts) {
    IFC_DataBlockPool pool;
    constexpr std::uint32_t kSize = IFC_DataBlockPool::kMaxPooledSize;
    // The pages of a chunk are populated part by part as blocks are carved; the blocks still
    // follow each other through the whole chunk, and the next block opens a second chunk.
    std::uint8_t* first = pool.Allocate(kSize);
    for (std::size_t offset = kSize; offset < kPageChunkBytes; offset += kSize) {
        std::uint8_t* block = pool.Allocate(kSize);
        ASSERT_EQ(block, first + offset);
        EXPECT_EQ(block[kSize - 1], 0u);  // a chunk is zero-filled
        block[0] = 1;
    }
    EXPECT_EQ(pool.ChunkCount(), 1u);
    std::uint8_t* next = pool.Allocate(8);
    EXPECT_EQ(pool.ChunkCount(), 2u);
    next[0] = 1;
    pool.Release();
}

TEST(IFC_DataBlockPoolTest, AFreedBlockServesTheNextRequestOfItsSize) {
    IFC_DataBlockPool pool;
    std::uint8_t* first = pool.Allocate(24);
    std::uint8_t* other = pool.Allocate(40);
    pool.Free(first, 24);
    EXPECT_EQ(pool.Allocate(20), first);  // 20 and 24 bytes share one size
    EXPECT_NE(pool.Allocate(24), first);
    pool.Free(other, 40);
    EXPECT_EQ(pool.ChunkCount(), 1u);
}

TEST(IFC_DataBlockPoolTest, ABlockOfUnknownSizeIsLeftInItsChunkOrFreed) {
    IFC_DataBlockPool pool;
    std::uint8_t* small = pool.Allocate(32);
    std::uint8_t* large = pool.Allocate(IFC_DataBlockPool::kMaxPooledSize + 8);
    pool.FreeOfUnknownSize(small);
    pool.FreeOfUnknownSize(large);  // back to the global allocator (the sanitizer build checks)
    pool.FreeOfUnknownSize(nullptr);
    // The small block is not reused before the chunks are given back.
    EXPECT_NE(pool.Allocate(32), small);
}

TEST(IFC_DataBlockPoolTest, ABlockGivenBackBeforeReleaseIsLeftInItsChunkOrFreed) {
    IFC_DataBlockPool pool;
    std::uint8_t* carved = pool.Allocate(48);
    std::uint8_t* large = pool.Allocate(IFC_DataBlockPool::kMaxPooledSize + 8);
    std::memset(carved, 0x5A, 48);
    pool.FreeBeforeRelease(carved, 48);
    // The large block goes back to the global allocator (the address sanitizer sees a leak
    // otherwise); null is ignored.
    pool.FreeBeforeRelease(large, IFC_DataBlockPool::kMaxPooledSize + 8);
    pool.FreeBeforeRelease(nullptr, 48);
    EXPECT_EQ(IFC_IsPoolMemoryPoisoned(carved), kPoolPoisoning);
    IFC_UnpoisonPoolMemory(carved, 48);  // to look at what the block holds
    EXPECT_EQ(carved[0], 0x5A) << "no free-list link is written into the block";
    EXPECT_NE(pool.Allocate(48), carved) << "the block joins no free list";
    EXPECT_EQ(pool.ChunkCount(), 1u);
    pool.Release();
    EXPECT_EQ(pool.ChunkCount(), 0u);
}
