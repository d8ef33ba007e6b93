// The rare halves of the small-block pool of value records: new chunks and large blocks.
#include "step/values/IFC_ValueMemory.h"

#include <algorithm>

xValuePool gValuePool;

void* IFC_AllocateValueBlockSlow(std::size_t size) {
    if (!xValuePool::IsPooled(size)) {
        return ::operator new(size);
    }
    if (static_cast<std::size_t>(gValuePool.chunkEnd - gValuePool.cursor) <
        xValuePool::BlockSizeOf(size)) {
        // The few bytes left at the end of the old chunk stay unused.
        void* chunk = IFC_AllocatePageChunk();
        if (chunk == nullptr) {
            throw std::bad_alloc();
        }
        gValuePool.cursor = gValuePool.end = static_cast<char*>(chunk);
        gValuePool.chunkEnd = gValuePool.cursor + kPageChunkBytes;
    }
    // The next pages of the chunk are populated before blocks are carved out of them.
    const std::size_t populate = std::min<std::size_t>(
        kPopulateBytes, static_cast<std::size_t>(gValuePool.chunkEnd - gValuePool.end));
    IFC_PopulatePages(gValuePool.end, populate);
    gValuePool.end += populate;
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
