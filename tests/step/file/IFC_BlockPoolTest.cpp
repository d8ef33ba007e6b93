// Tests of the block pool: bump allocation, oversized requests, reset and free.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "step/file/IFC_BlockPool.h"
#include "step/values/IFC_ChunkBlocks.h"
#include "step/values/IFC_PageChunks.h"

namespace {
constexpr std::uint32_t kSpace = IFC_BlockPool::kDefaultBlockSize - IFC_BlockPool::kHeaderSize;
}

TEST(IFC_BlockPoolTest, ServesSmallRequestsFromOneBlock) {
    IFC_BlockPool pool;
    EXPECT_EQ(pool.BlockCount(), 0u);
    auto* first = static_cast<char*>(pool.Alloc(16));
    auto* second = static_cast<char*>(pool.Alloc(16));
    EXPECT_EQ(second, first + 16);
    EXPECT_EQ(pool.BlockCount(), 1u);
    EXPECT_EQ(pool.FreeCount(), kSpace - 32);
}

TEST(IFC_BlockPoolTest, ServesARequestThatJustFitsFromABlockOfTheBlockSize) {
    IFC_BlockPool pool;
    pool.Alloc(kSpace);
    EXPECT_EQ(pool.BlockCount(), 1u);
    EXPECT_EQ(pool.FreeCount(), 0u);
    pool.Alloc(8);  // no room left: a new current block
    EXPECT_EQ(pool.BlockCount(), 2u);
    EXPECT_EQ(pool.FreeCount(), kSpace - 8);
}

TEST(IFC_BlockPoolTest, GivesAnOversizedRequestABlockOfItsOwn) {
    IFC_BlockPool pool;
    auto* small = static_cast<char*>(pool.Alloc(8));
    auto* large = static_cast<char*>(pool.Alloc(kSpace + 8));
    std::memset(large, 0x5A, kSpace + 8);
    EXPECT_EQ(pool.BlockCount(), 2u);
    auto* next = static_cast<char*>(pool.Alloc(8));
    EXPECT_EQ(next, small + 8);  // the current block keeps serving small requests
    EXPECT_EQ(pool.BlockCount(), 2u);
}

TEST(IFC_BlockPoolTest, AlignsEveryAllocationToEightBytes) {
    IFC_BlockPool pool;
    for (std::uint32_t n : {1u, 3u, 7u, 9u, 0u}) {
        auto address = reinterpret_cast<std::uintptr_t>(pool.Alloc(n));
        EXPECT_EQ(address % 8, 0u);
    }
}

TEST(IFC_BlockPoolTest, ResetKeepsOneEmptyBlockAndFreeIsRepeatable) {
    IFC_BlockPool pool;
    pool.Reset();
    EXPECT_EQ(pool.BlockCount(), 0u);
    pool.Alloc(kSpace);
    pool.Alloc(kSpace);
    pool.Alloc(kSpace * 2);
    EXPECT_EQ(pool.BlockCount(), 3u);
    pool.Reset();
    EXPECT_EQ(pool.BlockCount(), 1u);
    EXPECT_EQ(pool.FreeCount(), kSpace);
    pool.Free();
    pool.Free();
    EXPECT_EQ(pool.BlockCount(), 0u);
}

TEST(IFC_BlockPoolTest, CopiesTextsIntoThePool) {
    IFC_BlockPool pool;
    EXPECT_STREQ(pool.StrDup("IFCWALL"), "IFCWALL");
    EXPECT_STREQ(pool.StrDup({}), "");
}

TEST(IFC_BlockPoolTest, CopiesTextsOfEveryLengthUpToAndBeyondThirtyTwoBytesExactly) {
    IFC_BlockPool pool(256);
    std::string source;
    for (int i = 0; i < 80; ++i) {
        source += static_cast<char>('A' + i % 26);
    }
    for (std::size_t n = 0; n <= 40; ++n) {
        SCOPED_TRACE(n);
        auto* guard = static_cast<unsigned char*>(pool.Alloc(8));
        std::memset(guard, 0xAB, 8);
        const char* copy = pool.StrDup(std::string_view(source).substr(n % 7, n));
        EXPECT_EQ(std::string_view(copy), std::string_view(source).substr(n % 7, n));
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(guard[i], 0xAB);
        }
    }
}

TEST(IFC_BlockPoolTest, APoolOfChunkBlocksServesResetsAndFreesAsOneOfHeapBlocks) {
    IFC_BlockPool heap;
    IFC_BlockPool chunked(IFC_BlockPool::kDefaultBlockSize, true);
    const std::size_t chunksBefore = IFC_ChunkBlockChunkCount();
    // Requests that fill blocks, an oversized one within and one beyond the chunk blocks' limit.
    const std::uint32_t sizes[] = {16, kSpace, 8, kSpace + 8, 24, 70000, 8};
    for (const std::uint32_t size : sizes) {
        SCOPED_TRACE(size);
        auto* a = static_cast<unsigned char*>(heap.Alloc(size));
        auto* b = static_cast<unsigned char*>(chunked.Alloc(size));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % 8, 0u);
        std::memset(a, 0x3C, size);
        std::memset(b, 0x3C, size);
        EXPECT_EQ(chunked.BlockCount(), heap.BlockCount());
        EXPECT_EQ(chunked.FreeCount(), heap.FreeCount());
    }
    EXPECT_GT(IFC_ChunkBlockChunkCount(), chunksBefore);
    chunked.Reset();
    heap.Reset();
    EXPECT_EQ(chunked.BlockCount(), 1u);
    EXPECT_EQ(chunked.FreeCount(), heap.FreeCount());
    chunked.Alloc(kSpace);
    chunked.Free();
    chunked.Free();
    EXPECT_EQ(chunked.BlockCount(), 0u);
    // The chunks went back with their last blocks.
    EXPECT_EQ(IFC_ChunkBlockChunkCount(), chunksBefore);
}
