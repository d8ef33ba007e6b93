// Small-block pool for aggregate bodies and nodes: per-size free lists carved out of large chunks.
#include <new>

#include "step/values/IFC_AnyAggr.h"
#include "step/values/IFC_PageChunks.h"

namespace {

// Blocks of up to kMaxPooledSize bytes come from per-size free lists, and new blocks of every
// size are carved one after the other out of one current 2 MB chunk, so that a list element
// costs no heap header and no general allocator call, and a chunk fills with few page faults;
// larger blocks go to the global allocator. Freed blocks return to their free list for reuse;
// chunks live until the process ends. The toolkit runs on one thread, and the pool is not
// guarded. In builds with the address sanitizer every block goes to the global allocator, so
// that its checks apply.
constexpr std::size_t kMaxPooledSize = 48;
constexpr std::size_t kGranule = 8;
constexpr std::size_t kClassCount = kMaxPooledSize / kGranule;

struct FreeBlock {
    FreeBlock* next;
};

FreeBlock* gFree[kClassCount] = {};
char* gCursor = nullptr;  // the unused rest of the newest chunk
char* gEnd = nullptr;

std::size_t ClassOf(std::size_t size) noexcept { return (size + kGranule - 1) / kGranule - 1; }

}  // namespace

void* IFC_AllocateValueBlock(std::size_t size) {
    if (!kPooledBlocks || size == 0 || size > kMaxPooledSize) {
        return ::operator new(size);
    }
    const std::size_t index = ClassOf(size);
    if (FreeBlock* block = gFree[index]) {
        gFree[index] = block->next;
        return block;
    }
    const std::size_t blockSize = (index + 1) * kGranule;
    if (static_cast<std::size_t>(gEnd - gCursor) < blockSize) {
        // The few bytes left at the end of the old chunk stay unused.
        void* chunk = IFC_AllocatePageChunk();
        if (chunk == nullptr) {
            throw std::bad_alloc();
        }
        gCursor = static_cast<char*>(chunk);
        gEnd = gCursor + kPageChunkBytes;
    }
    void* block = gCursor;
    gCursor += blockSize;
    return block;
}

void* IFC_TryAllocateValueBlock(std::size_t size) noexcept {
    try {
        return IFC_AllocateValueBlock(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void IFC_FreeValueBlock(void* block, std::size_t size) noexcept {
    if (block == nullptr) {
        return;
    }
    if (!kPooledBlocks || size == 0 || size > kMaxPooledSize) {
        ::operator delete(block);
        return;
    }
    FreeBlock*& head = gFree[ClassOf(size)];
    FreeBlock* freed = static_cast<FreeBlock*>(block);
    freed->next = head;
    head = freed;
}
