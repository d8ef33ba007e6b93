// The memory of one store's data blocks: small blocks carved out of chunks, freed all at once.
#pragma once

#include <cstdint>
#include <vector>

#include "step/values/IFC_PageChunks.h"

// Hands out the data blocks of the instances of one store. Blocks of up to kMaxPooledSize bytes
// are carved one after the other out of 2 MB chunks (no heap header and no general allocator
// call per block) and come back through per-size free lists, which later blocks of that size
// reuse; larger blocks come from the global allocator. Release gives every chunk back at once,
// so a store that is cleared frees its blocks chunk by chunk instead of block by block. Blocks
// are aligned to 8 bytes. Under the address sanitizer, free blocks, the uncarved rest of a chunk
// and the bytes of a block beyond the size asked for are poisoned.
class IFC_DataBlockPool {
public:
    static constexpr std::uint32_t kGranule = 8;
    static constexpr std::uint32_t kMaxPooledSize = 1024;

    IFC_DataBlockPool() noexcept = default;
    ~IFC_DataBlockPool() { Release(); }
    IFC_DataBlockPool(const IFC_DataBlockPool&) = delete;
    IFC_DataBlockPool& operator=(const IFC_DataBlockPool&) = delete;

    // A block of `size` bytes, uninitialised; fails like the global operator new.
    std::uint8_t* Allocate(std::uint32_t size) {
        if (IsPooled(size)) {
            const std::uint32_t index = ClassOf(size);
            if (FreeBlock* block = free_[index]) {
                IFC_UnpoisonPoolMemory(block, sizeof(FreeBlock));
                free_[index] = block->next;
                IFC_PoisonPoolMemory(block, sizeof(FreeBlock));
                IFC_UnpoisonPoolMemory(block, size);
                return reinterpret_cast<std::uint8_t*>(block);
            }
            const std::uint32_t blockSize = (index + 1) * kGranule;
            if (static_cast<std::size_t>(end_ - cursor_) >= blockSize) {
                std::uint8_t* block = cursor_;
                cursor_ += blockSize;
                IFC_UnpoisonPoolMemory(block, size);
                return block;
            }
        }
        return AllocateOutOfLine(size);
    }
    // Gives back a block of this pool; `size` is the size it was allocated with. Null is ignored.
    void Free(std::uint8_t* block, std::uint32_t size) noexcept {
        if (block == nullptr) {
            return;
        }
        if (!IsPooled(size)) {
            FreeOutOfLine(block);
            return;
        }
        FreeBlock*& head = free_[ClassOf(size)];
        IFC_UnpoisonPoolMemory(block, sizeof(FreeBlock));
        FreeBlock* freed = reinterpret_cast<FreeBlock*>(block);
        freed->next = head;
        head = freed;
        IFC_PoisonPoolMemory(block, (ClassOf(size) + 1) * kGranule);
    }
    // Gives back a block just before Release: a block carved from a chunk goes back with its
    // chunk and is left as it is (only poisoned), one from the global allocator is freed. Null
    // is ignored.
    void FreeBeforeRelease(std::uint8_t* block, std::uint32_t size) noexcept {
        if (!IsPooled(size)) {
            Free(block, size);
        } else if (block != nullptr) {
            IFC_PoisonPoolMemory(block, (ClassOf(size) + 1) * kGranule);
        }
    }
    // Gives back a block whose size is no longer known: a block carved from a chunk stays unused
    // there until Release, any other goes back to the global allocator. Null is ignored.
    void FreeOfUnknownSize(std::uint8_t* block) noexcept;
    // Gives every chunk back to the system and empties the free lists. The pooled blocks handed
    // out become invalid; blocks from the global allocator must have been freed before.
    void Release() noexcept;

    // Chunks held; 0 after Release.
    std::uint32_t ChunkCount() const noexcept { return static_cast<std::uint32_t>(chunks_.size()); }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static constexpr std::uint32_t kClassCount = kMaxPooledSize / kGranule;

    static bool IsPooled(std::uint32_t size) noexcept {
        return size != 0 && size <= kMaxPooledSize;
    }
    static std::uint32_t ClassOf(std::uint32_t size) noexcept {
        return (size + kGranule - 1) / kGranule - 1;
    }
    // Carves a block behind the populated part of the chunk: populates the next pages of the
    // chunk, or maps a new chunk when the block does not fit into this one.
    std::uint8_t* Carve(std::uint32_t blockSize);
    // Allocate's way for a block from the global allocator or one that needs a new chunk.
    std::uint8_t* AllocateOutOfLine(std::uint32_t size);
    // Free's way for a block from the global allocator.
    static void FreeOutOfLine(std::uint8_t* block) noexcept;

    FreeBlock* free_[kClassCount] = {};
    std::uint8_t* cursor_ = nullptr;  // the unused rest of the newest chunk
    std::uint8_t* end_ = nullptr;     // up to here its pages are populated
    std::uint8_t* chunkEnd_ = nullptr;
    std::vector<void*> chunks_;
};
