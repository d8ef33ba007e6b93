// Tests of the page chunks: alignment, zero fill and the count of chunks mapped, on both sides
// of the number of chunks made of small pages.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "step/values/IFC_PageChunks.h"

TEST(IFC_PageChunksTest, ChunksAreAlignedZeroFilledAndCountedUntilGivenBack) {
    const std::size_t before = IFC_PageChunkCount();
    std::vector<unsigned char*> chunks;
    for (std::size_t n = 0; n < kSmallPageChunks + 3; ++n) {
        auto* chunk = static_cast<unsigned char*>(IFC_AllocatePageChunk());
        ASSERT_NE(chunk, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(chunk) % kPageChunkBytes, 0u);
        IFC_UnpoisonPoolMemory(chunk, kPageChunkBytes);
        EXPECT_EQ(chunk[0], 0u);
        EXPECT_EQ(chunk[kPageChunkBytes / 2], 0u);
        EXPECT_EQ(chunk[kPageChunkBytes - 1], 0u);
        std::memset(chunk, static_cast<int>(n + 1), kPageChunkBytes);
        chunks.push_back(chunk);
    }
    EXPECT_EQ(IFC_PageChunkCount(), before + chunks.size());
    for (std::size_t n = 0; n < chunks.size(); ++n) {
        EXPECT_EQ(chunks[n][kPageChunkBytes - 1], n + 1);
    }
    for (unsigned char* chunk : chunks) {
        IFC_FreePageChunk(chunk);
    }
    EXPECT_EQ(IFC_PageChunkCount(), before);
}
