// Mapping 2 MB chunks from the system and giving them back.
#include "step/values/IFC_PageChunks.h"

#include <sys/mman.h>

#include <cstdint>

void* IFC_AllocatePageChunk() noexcept {
    // A chunk aligned to its own size can be backed by one large page, so filling it costs one
    // fault instead of one per small page. Twice the size is mapped and the unaligned ends are
    // given back.
    void* mapped = ::mmap(nullptr, 2 * kPageChunkBytes, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        return nullptr;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kPageChunkBytes - 1) & ~(kPageChunkBytes - 1);
    if (aligned > start) {
        ::munmap(mapped, aligned - start);
    }
    const std::uintptr_t end = start + 2 * kPageChunkBytes;
    if (end > aligned + kPageChunkBytes) {
        ::munmap(reinterpret_cast<void*>(aligned + kPageChunkBytes),
                 end - aligned - kPageChunkBytes);
    }
    void* chunk = reinterpret_cast<void*>(aligned);
#if defined(MADV_HUGEPAGE)
    ::madvise(chunk, kPageChunkBytes, MADV_HUGEPAGE);
#endif
    return chunk;
}

void IFC_FreePageChunk(void* chunk) noexcept {
    if (chunk != nullptr) {
        ::munmap(chunk, kPageChunkBytes);
    }
}
