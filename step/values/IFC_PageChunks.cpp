// Mapping 2 MB chunks from the system, filling their pages ahead of use, and unmapping them.
#include "step/values/IFC_PageChunks.h"

#include <sys/mman.h>

#include <cerrno>
#include <cstdint>

namespace {

// False once the system has answered that it does not know the request.
bool gCanPopulate = true;
// Chunks mapped at present, by every pool together.
std::size_t gMappedChunks = 0;

char* ChunkStart(void* address) noexcept {
    return reinterpret_cast<char*>(reinterpret_cast<std::uintptr_t>(address) &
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
    if (ChunkStart(raw) == raw) {
        return static_cast<char*>(raw);
    }
    ::munmap(raw, kPageChunkBytes);
    raw = ::mmap(nullptr, 2 * kPageChunkBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                 -1, 0);
    if (raw == MAP_FAILED) {
        return nullptr;
    }
    char* first = static_cast<char*>(raw);
    char* aligned = ChunkStart(first + kPageChunkBytes - 1);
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

void* IFC_AllocatePageChunk() noexcept {
    // Pages are only backed by memory when they are first written or populated, so a chunk
    // costs resident memory only as far as it has been carved or populated; a chunk backed by
    // one large page is resident whole from its first write.
    char* chunk = MapAlignedChunk();
    if (chunk == nullptr) {
        return nullptr;
    }
#if defined(MADV_HUGEPAGE)
    if (gMappedChunks >= kSmallPageChunks) {
        ::madvise(chunk, kPageChunkBytes, MADV_HUGEPAGE);
    }
#endif
    ++gMappedChunks;
    IFC_PoisonPoolMemory(chunk, kPageChunkBytes);
    return chunk;
}

void IFC_PopulatePages(void* from, std::size_t bytes) noexcept {
#if defined(MADV_POPULATE_WRITE)
    if (gCanPopulate && bytes != 0 && ::madvise(from, bytes, MADV_POPULATE_WRITE) != 0 &&
        errno == EINVAL) {
        gCanPopulate = false;
    }
#else
    (void)from;
    (void)bytes;
#endif
}

void IFC_FreePageChunk(void* chunk) noexcept {
    if (chunk != nullptr) {
        IFC_UnpoisonPoolMemory(chunk, kPageChunkBytes);
        ::munmap(chunk, kPageChunkBytes);
        --gMappedChunks;
    }
}

std::size_t IFC_PageChunkCount() noexcept { return gMappedChunks; }
