// The rare halves of the small-block pool of value records: new chunks and large blocks.
#include "step/values/IFC_ValueMemory.h"

xValuePool gValuePool;

void* IFC_AllocateValueBlockSlow(std::size_t size) {
    if (!xValuePool::IsPooled(size)) {
        // Large blocks, and every block in builds with the address sanitizer, so that its
        // checks apply.
        return ::operator new(size);
    }
    // The few bytes left at the end of the old chunk stay unused.
    void* chunk = IFC_AllocatePageChunk();
    if (chunk == nullptr) {
        throw std::bad_alloc();
    }
    gValuePool.cursor = static_cast<char*>(chunk);
    gValuePool.end = gValuePool.cursor + kPageChunkBytes;
    return IFC_AllocateValueBlock(size);
}

void IFC_FreeValueBlockSlow(void* block) noexcept { ::operator delete(block); }

void* IFC_TryAllocateValueBlock(std::size_t size) noexcept {
    try {
        return IFC_AllocateValueBlock(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
