// Carving record-pool blocks out of aligned chunks, counting them, and unmapping empty chunks.
#include "step/values/IFC_ChunkBlocks.h"

#include <sys/mman.h>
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

// A chunk aligned to its size: the system mostly places a 2 MB mapping so; otherwise twice the
// size is mapped and the parts beyond an aligned chunk are given back.
char* MapAlignedChunk() noexcept {
    void* raw = ::mmap(nullptr, kPageChunkBytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) {
        return nullptr;
    }
    if (ChunkOf(raw) == raw) {
        return static_cast<char*>(raw);
    }
    ::munmap(raw, kPageChunkBytes);
    raw = ::mmap(nullptr, 2 * kPageChunkBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                 -1, 0);
    if (raw == MAP_FAILED) {
        return nullptr;
    }
    char* first = static_cast<char*>(raw);
    char* aligned = ChunkOf(first + kPageChunkBytes - 1);
    if (aligned != first) {
        ::munmap(first, static_cast<std::size_t>(aligned - first));
    }
    char* tail = aligned + kPageChunkBytes;
    char* mappedEnd = first + 2 * kPageChunkBytes;
    if (tail != mappedEnd) {
        ::munmap(tail, static_cast<std::size_t>(mappedEnd - tail));
    }
    return aligned;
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
        char* chunk = MapAlignedChunk();
        if (chunk == nullptr) {
            return nullptr;
        }
        ++gChunkCount;
        IFC_PoisonPoolMemory(chunk + kHeadBytes, kPageChunkBytes - kHeadBytes);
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
    IFC_UnpoisonPoolMemory(chunk, kPageChunkBytes);
    ::munmap(chunk, kPageChunkBytes);
    --gChunkCount;
}

std::size_t IFC_ChunkBlockChunkCount() noexcept { return gChunkCount; }
