// Tests of the pools under the address sanitizer: memory not handed out is poisoned.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "step/file/IFC_BlockPool.h"
#include "step/store/IFC_DataBlockPool.h"
#include "step/values/IFC_PageChunks.h"
#include "step/values/IFC_ValueMemory.h"

namespace {

// One pool as the tests use it: blocks of a size asked for, given back with that size (a pool
// that gives nothing back one by one forgets its blocks when it is emptied).
struct PoolCase {
    const char* name;
    std::function<std::uint8_t*(std::uint32_t)> allocate;
    std::function<void(std::uint8_t*, std::uint32_t)> free;
};

// The pools of the toolkit; each case owns its pool for the life of the returned cases.
struct Pools {
    IFC_DataBlockPool dataBlocks;
    IFC_BlockPool heapBlocks;
    IFC_BlockPool chunkBlocks{IFC_BlockPool::kDefaultBlockSize, true};

    std::vector<PoolCase> Cases() {
        return {
            {"value blocks",
             [](std::uint32_t size) {
                 return static_cast<std::uint8_t*>(IFC_AllocateValueBlock(size));
             },
             [](std::uint8_t* block, std::uint32_t size) { IFC_FreeValueBlock(block, size); }},
            {"data blocks", [this](std::uint32_t size) { return dataBlocks.Allocate(size); },
             [this](std::uint8_t* block, std::uint32_t size) { dataBlocks.Free(block, size); }},
            {"block pool of heap blocks",
             [this](std::uint32_t size) {
                 return static_cast<std::uint8_t*>(heapBlocks.Alloc(size));
             },
             [this](std::uint8_t*, std::uint32_t) { heapBlocks.Reset(); }},
            {"block pool of chunk blocks",
             [this](std::uint32_t size) {
                 return static_cast<std::uint8_t*>(chunkBlocks.Alloc(size));
             },
             [this](std::uint8_t*, std::uint32_t) { chunkBlocks.Reset(); }},
        };
    }
};

constexpr std::uint32_t kOddSize = 13;  // a block rounded up to 16 bytes

}  // namespace

TEST(IFC_PoolPoisoningTest, OnlyTheBytesOfALiveBlockAreUsable) {
    Pools pools;
    for (const PoolCase& pool : pools.Cases()) {
        SCOPED_TRACE(pool.name);
        std::uint8_t* block = pool.allocate(kOddSize);
        block[0] = 1;
        block[kOddSize - 1] = 1;
        EXPECT_FALSE(IFC_IsPoolMemoryPoisoned(block));
        EXPECT_FALSE(IFC_IsPoolMemoryPoisoned(block + kOddSize - 1));
        EXPECT_EQ(IFC_IsPoolMemoryPoisoned(block + kOddSize), kPoolPoisoning)
            << "the bytes the size was rounded up by";
        pool.free(block, kOddSize);
        EXPECT_EQ(IFC_IsPoolMemoryPoisoned(block), kPoolPoisoning) << "a block given back";
        EXPECT_EQ(IFC_IsPoolMemoryPoisoned(block + 8), kPoolPoisoning);
        // Handed out again, the block is usable again.
        std::uint8_t* again = pool.allocate(kOddSize);
        again[kOddSize - 1] = 2;
        EXPECT_FALSE(IFC_IsPoolMemoryPoisoned(again));
        pool.free(again, kOddSize);
    }
}

TEST(IFC_PoolPoisoningTest, AChainGivenBackWholeIsPoisonedBlockByBlock) {
    void* blocks[3];
    for (void*& block : blocks) {
        block = IFC_AllocateValueBlock(24);
    }
    std::memcpy(blocks[0], &blocks[1], sizeof(void*));
    std::memcpy(blocks[1], &blocks[2], sizeof(void*));
    IFC_FreeValueChain(blocks[0], blocks[2], 24);
    for (void* block : blocks) {
        EXPECT_EQ(IFC_IsPoolMemoryPoisoned(block), kPoolPoisoning);
        EXPECT_EQ(IFC_IsPoolMemoryPoisoned(static_cast<char*>(block) + 16), kPoolPoisoning);
    }
    for (void* expected : blocks) {
        void* block = IFC_AllocateValueBlock(24);
        EXPECT_EQ(block, expected);
        EXPECT_FALSE(IFC_IsPoolMemoryPoisoned(static_cast<char*>(block) + 23));
    }
    for (void* block : blocks) {
        IFC_FreeValueBlock(block, 24);
    }
}

TEST(IFC_PoolPoisoningTest, WritingOneBytePastAPooledBlockIsCaught) {
    if (!kPoolPoisoning) {
        GTEST_SKIP() << "only the address sanitizer catches the write";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Pools pools;
    for (const PoolCase& pool : pools.Cases()) {
        SCOPED_TRACE(pool.name);
        EXPECT_DEATH(
            {
                volatile std::uint8_t* block = pool.allocate(kOddSize);
                block[kOddSize] = 1;
            },
            "AddressSanitizer");
    }
}
