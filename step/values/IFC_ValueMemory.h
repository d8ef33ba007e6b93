// Memory of the small value records: aggregate bodies and nodes, select cells and string blocks.
#pragma once

#include <cstddef>
#include <cstring>
#include <new>

#include "step/values/IFC_PageChunks.h"

// Small blocks come from a pool of per-size free lists (no heap header and no general
// allocator call per element); larger ones from the heap. IFC_AllocateValueBlock fails like the
// global operator new; IFC_TryAllocateValueBlock answers null instead.
inline void* IFC_AllocateValueBlock(std::size_t size);
void* IFC_TryAllocateValueBlock(std::size_t size) noexcept;
// Gives a block back; `size` is the size it was allocated with.
inline void IFC_FreeValueBlock(void* block, std::size_t size) noexcept;
// Gives back a chain of blocks, all allocated with `size` and without anything left to destroy,
// each holding the address of the next in its first word, from `first` to `last` (whose word
// is not read). Pooled blocks join their free list in one step, without visiting the chain.
inline void IFC_FreeValueChain(void* first, void* last, std::size_t size) noexcept;

// The base of the value records that live in the pool: `new` and `new (std::nothrow)` take
// their blocks from it and `delete` gives them back. Records deriving from it are never deleted
// through a pointer to a base of another size.
struct IFC_PooledBlock {
    static void* operator new(std::size_t size) { return IFC_AllocateValueBlock(size); }
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
        return IFC_TryAllocateValueBlock(size);
    }
    static void operator delete(void* block, std::size_t size) noexcept {
        IFC_FreeValueBlock(block, size);
    }
};

// The state of the pool, shared by the inline halves below and IFC_ValueMemory.cpp. Blocks of
// up to kMaxPooledSize bytes come from per-size free lists, and new blocks of every size are
// carved one after the other out of one current 2 MB chunk. Freed blocks return to their free
// list for reuse; chunks live until the process ends. Under the address sanitizer, free blocks,
// the uncarved rest of a chunk and the bytes of a block beyond the size asked for are poisoned.
// The toolkit runs on one thread, and the pool is not guarded.
struct xValuePool {
    static constexpr std::size_t kMaxPooledSize = 48;
    static constexpr std::size_t kGranule = 8;
    static constexpr std::size_t kClassCount = kMaxPooledSize / kGranule;

    struct FreeBlock {
        FreeBlock* next;
    };

    static std::size_t ClassOf(std::size_t size) noexcept {
        return (size + kGranule - 1) / kGranule - 1;
    }
    static bool IsPooled(std::size_t size) noexcept { return size != 0 && size <= kMaxPooledSize; }
    static std::size_t BlockSizeOf(std::size_t size) noexcept {
        return (ClassOf(size) + 1) * kGranule;
    }
    // A free block's link to the next, read as plain bytes: a chain given back whole is linked
    // through its blocks' own first words, which were written as another type.
    static FreeBlock* NextOf(const void* block) noexcept {
        IFC_UnpoisonPoolMemory(block, sizeof(FreeBlock*));
        FreeBlock* next;
        std::memcpy(static_cast<void*>(&next), block, sizeof next);
        IFC_PoisonPoolMemory(block, sizeof(FreeBlock*));
        return next;
    }
    // Poisons a block given back; its link to the next free block is written first.
    static void PoisonFreed(void* block, std::size_t size, FreeBlock* next) noexcept {
        IFC_UnpoisonPoolMemory(block, sizeof next);
        std::memcpy(block, static_cast<const void*>(&next), sizeof next);
        IFC_PoisonPoolMemory(block, BlockSizeOf(size));
    }

    FreeBlock* free[kClassCount] = {};
    char* cursor = nullptr;  // the unused rest of the newest chunk
    char* end = nullptr;     // up to here its pages are populated
    char* chunkEnd = nullptr;
};

extern xValuePool gValuePool;
// The rare halves: a block the free lists and the populated part of the current chunk cannot
// serve.
void* IFC_AllocateValueBlockSlow(std::size_t size);
void IFC_FreeValueBlockSlow(void* block) noexcept;

inline void* IFC_AllocateValueBlock(std::size_t size) {
    if (xValuePool::IsPooled(size)) {
        const std::size_t index = xValuePool::ClassOf(size);
        if (xValuePool::FreeBlock* block = gValuePool.free[index]) {
            gValuePool.free[index] = xValuePool::NextOf(block);
            IFC_UnpoisonPoolMemory(block, size);
            return block;
        }
        const std::size_t blockSize = (index + 1) * xValuePool::kGranule;
        if (static_cast<std::size_t>(gValuePool.end - gValuePool.cursor) >= blockSize) {
            void* block = gValuePool.cursor;
            gValuePool.cursor += blockSize;
            IFC_UnpoisonPoolMemory(block, size);
            return block;
        }
    }
    return IFC_AllocateValueBlockSlow(size);
}

inline void IFC_FreeValueBlock(void* block, std::size_t size) noexcept {
    if (block == nullptr) {
        return;
    }
    if (!xValuePool::IsPooled(size)) {
        IFC_FreeValueBlockSlow(block);
        return;
    }
    xValuePool::FreeBlock*& head = gValuePool.free[xValuePool::ClassOf(size)];
    if constexpr (kPoolPoisoning) {
        xValuePool::PoisonFreed(block, size, head);
    } else {
        static_cast<xValuePool::FreeBlock*>(block)->next = head;
    }
    head = static_cast<xValuePool::FreeBlock*>(block);
}

inline void IFC_FreeValueChain(void* first, void* last, std::size_t size) noexcept {
    if (first == nullptr) {
        return;
    }
    if (!xValuePool::IsPooled(size)) {
        for (void* block = first;;) {
            void* next = nullptr;
            if (block != last) {
                std::memcpy(&next, block, sizeof next);
            }
            IFC_FreeValueBlockSlow(block);
            if (next == nullptr) {
                return;
            }
            block = next;
        }
    }
    xValuePool::FreeBlock*& head = gValuePool.free[xValuePool::ClassOf(size)];
    if constexpr (kPoolPoisoning) {
        // Each block of the chain is poisoned as it is given back.
        for (void* block = first; block != last;) {
            void* next;
            std::memcpy(&next, block, sizeof next);
            xValuePool::PoisonFreed(block, size, static_cast<xValuePool::FreeBlock*>(next));
            block = next;
        }
        xValuePool::PoisonFreed(last, size, head);
    } else {
        std::memcpy(last, &head, sizeof head);
    }
    head = static_cast<xValuePool::FreeBlock*>(first);
}
