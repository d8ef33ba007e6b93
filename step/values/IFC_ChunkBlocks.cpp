// Carving record-pool blocks out of aligned chunks, counting them, and unmapping empty chunks.
#include "step/values/IFC_ChunkBlocks.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "step/values/IFC_PageChunks.h"

namespace {

// The first bytes of a chunk: the number of its blocks not yet given back.
struct xChunkHead {
    std::size_t liveBlocks;
};
constexpr std::size_t kHeadBytes = 64;
constexpr std::size_t kBlockAlign = 16;

// The chunk being carved: blocks come from [cursor, end), whose pages are populated, and the
// chunk ends at chunkEnd.
struct xCarver {
    char* chunk = nullptr;
    char* cursor = nullptr;
    char* end = nullptr;
    char* chunkEnd = nullptr;
};

xCarver gCarver;
std::size_t gChunkCount = 0;

char* ChunkOf(const void* block) noexcept {
    return reinterpret_cast<char*>(reinterpret_cast<std::uintptr_t>(block) &
                                   ~(std::uintptr_t{kPageChunkBytes} - 1));
}

}  // namespace

void* IFC_TakeChunkBlock(std::size_t bytes) noexcept {
    if (bytes > kChunkBlockLimit) {
        return nullptr;
    }
    const std::size_t size =
        (std::max<std::size_t>(bytes, 1) + kBlockAlign - 1) & ~(kBlockAlign - 1);
    if (static_cast<std::size_t>(gCarver.chunkEnd - gCarver.cursor) < size) {
        // The rest of the old chunk stays unused; the chunk goes back with its last block.
        char* chunk = static_cast<char*>(IFC_AllocatePageChunk());
        if (chunk == nullptr) {
            return nullptr;
        }
        ++gChunkCount;
        IFC_UnpoisonPoolMemory(chunk, kHeadBytes);
        gCarver = {chunk, chunk + kHeadBytes, chunk, chunk + kPageChunkBytes};
    }
    // Population goes on from the page boundary where it stopped; a block is smaller than the
    // part populated at once. The pools ask for blocks of one size, so room behind the last
    // block of this size that the chunk can hold is left to fill on first write, if ever.
    char* blockEnd = gCarver.cursor + size;
    if (gCarver.end < blockEnd) {
        static const auto pageBytes = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        const auto room = static_cast<std::size_t>(gCarver.chunkEnd - gCarver.cursor);
        const auto lastEnd =
            static_cast<std::size_t>(gCarver.cursor - gCarver.chunk) + room / size * size;
        const std::size_t usable =
            std::min(kPageChunkBytes, (lastEnd + pageBytes - 1) / pageBytes * pageBytes);
        const std::size_t populate = std::min(
            kPopulateBytes, usable - static_cast<std::size_t>(gCarver.end - gCarver.chunk));
        IFC_PopulatePages(gCarver.end, populate);
        gCarver.end += populate;
    }
    void* block = gCarver.cursor;
    gCarver.cursor += size;
    IFC_UnpoisonPoolMemory(block, bytes);
    // A new chunk's count starts at 0 in its zero-filled first bytes.
    ++reinterpret_cast<xChunkHead*>(gCarver.chunk)->liveBlocks;
    return block;
}

void IFC_GiveChunkBlock(void* block) noexcept {
    if (block == nullptr) {
        return;
    }
    char* chunk = ChunkOf(block);
    auto* head = reinterpret_cast<xChunkHead*>(chunk);
    if (--head->liveBlocks != 0) {
        return;
    }
    if (chunk == gCarver.chunk) {
        gCarver = {};
    }
    IFC_FreePageChunk(chunk);
    --gChunkCount;
}

std::size_t IFC_ChunkBlockChunkCount() noexcept { return gChunkCount; }
