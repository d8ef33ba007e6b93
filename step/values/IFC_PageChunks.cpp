// Mapping 2 MB chunks from the system, filling their pages ahead of use, and unmapping them.
#include "step/values/IFC_PageChunks.h"

#include <sys/mman.h>

#include <cerrno>

namespace {

// False once the system has answered that it does not know the request.
bool gCanPopulate = true;

}  // namespace

void* IFC_AllocatePageChunk() noexcept {
    // Pages are only backed by memory when they are first written or populated, so a chunk
    // costs resident memory only as far as it has been carved or populated.
    void* chunk = ::mmap(nullptr, kPageChunkBytes, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (chunk == MAP_FAILED) {
        return nullptr;
    }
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
    }
}
