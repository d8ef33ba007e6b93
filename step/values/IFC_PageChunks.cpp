// Mapping 2 MB chunks from the system and giving them back.
#include "step/values/IFC_PageChunks.h"

#include <sys/mman.h>

void* IFC_AllocatePageChunk() noexcept {
    // Pages are only backed by memory when they are first written, so a chunk costs resident
    // memory only as far as it has been carved.
    void* chunk = ::mmap(nullptr, kPageChunkBytes, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return chunk == MAP_FAILED ? nullptr : chunk;
}

void IFC_FreePageChunk(void* chunk) noexcept {
    if (chunk != nullptr) {
        ::munmap(chunk, kPageChunkBytes);
    }
}
