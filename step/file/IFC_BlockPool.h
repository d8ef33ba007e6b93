// Bump allocator in fixed-size blocks, emptied as a whole, for records that live together.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "step/values/IFC_PageChunks.h"

// Hands out memory from blocks of a fixed size; nothing is given back one by one. A request
// larger than a block's space gets a block of its own, linked behind the current block, which
// keeps serving small requests. Memory is aligned to 8 bytes. No destructor runs for what was
// allocated: owners destroy their records before the pool is reset or freed. A pool made with
// `chunkBlocks` takes its blocks from the shared populated chunks of IFC_ChunkBlocks.h instead
// of the global allocator (blocks beyond their limit still come from the global allocator).
// Under the address sanitizer, the space of a block not handed out, and the bytes of a request
// rounded up to 8, are poisoned.
class IFC_BlockPool {
public:
    static constexpr std::uint32_t kDefaultBlockSize = 10000;

    // Each block begins with this header, followed by the space handed out.
    struct BlockHeader {
        BlockHeader* next;
        std::byte* firstFree;
        std::uint32_t freeCount;
    };
    static constexpr std::uint32_t kHeaderSize = (sizeof(BlockHeader) + 7u) & ~7u;

    explicit IFC_BlockPool(std::uint32_t blockSize = kDefaultBlockSize,
                           bool chunkBlocks = false) noexcept
        : blockSize_(blockSize), chunkBlocks_(chunkBlocks) {}
    IFC_BlockPool(const IFC_BlockPool&) = delete;
    IFC_BlockPool& operator=(const IFC_BlockPool&) = delete;
    ~IFC_BlockPool() { Free(); }

    // Answers n bytes (rounded up to a multiple of 8) that stay valid until Reset or Free.
    void* Alloc(std::uint32_t n) {
        const std::size_t size = n == 0 ? 8 : (static_cast<std::size_t>(n) + 7) & ~std::size_t{7};
        void* memory = current_ != nullptr && size <= current_->freeCount ? TakeFrom(current_, size)
                                                                          : AllocInNewBlock(size);
        IFC_UnpoisonPoolMemory(memory, n);
        return memory;
    }
    // Copies a text, with a terminating zero, into the pool; the empty view gives "".
    char* StrDup(std::string_view text) {
        const std::size_t n = text.size();
        auto* copy = static_cast<char*>(Alloc(static_cast<std::uint32_t>(n) + 1));
        const char* from = text.data();
        // Texts of up to 32 bytes, the common names and values, are copied by two moves of a
        // fixed size that may overlap, reading and writing only the text's own bytes.
        if (n >= 16 && n <= 32) {
            std::memcpy(copy, from, 16);
            std::memcpy(copy + n - 16, from + n - 16, 16);
        } else if (n >= 8 && n < 16) {
            std::memcpy(copy, from, 8);
            std::memcpy(copy + n - 8, from + n - 8, 8);
        } else if (n != 0) {
            std::memcpy(copy, from, n);
        }
        copy[n] = '\0';
        return copy;
    }
    // Keeps only the current block, made empty again; every block chained behind it is freed.
    void Reset() noexcept {
        if (current_ != nullptr && current_->next == nullptr) {
            current_->firstFree = reinterpret_cast<std::byte*>(current_) + kHeaderSize;
            current_->freeCount = blockSize_ > kHeaderSize ? blockSize_ - kHeaderSize : 0;
            IFC_PoisonPoolMemory(current_->firstFree, current_->freeCount);
            return;
        }
        ResetChain();
    }
    // The free space of the current block, from its first free byte to its end, for a caller
    // that carves records out of it itself (a block is made when the pool has none); `TakeUpTo`
    // then keeps what the caller used, up to `end` (8-byte aligned, within that space).
    struct Space {
        std::byte* free;
        std::byte* end;
    };
    Space CurrentSpace() {
        if (current_ == nullptr) {
            const std::uint32_t space = blockSize_ > kHeaderSize ? blockSize_ - kHeaderSize : 0;
            current_ = NewBlock(space, nullptr);
        }
        IFC_UnpoisonPoolMemory(current_->firstFree, current_->freeCount);
        return {current_->firstFree, current_->firstFree + current_->freeCount};
    }
    void TakeUpTo(std::byte* end) noexcept {
        current_->freeCount -= static_cast<std::uint32_t>(end - current_->firstFree);
        current_->firstFree = end;
        IFC_PoisonPoolMemory(end, current_->freeCount);
    }
    // Gives every block back; the pool then has no block. Calling it twice is harmless.
    void Free() noexcept;

    std::uint32_t BlockSize() const noexcept { return blockSize_; }
    // The current block's free byte count; 0 without a block.
    std::uint32_t FreeCount() const noexcept {
        return current_ != nullptr ? current_->freeCount : 0;
    }
    // Number of blocks in the chain, the current one included.
    std::uint32_t BlockCount() const noexcept;

private:
    BlockHeader* NewBlock(std::size_t spaceBytes, BlockHeader* next);
    void FreeBlock(BlockHeader* block) noexcept;
    // Whether a block of this many bytes, header included, comes from the shared chunks.
    bool IsChunkBlock(std::size_t blockBytes) const noexcept;
    // Hands out the next `size` bytes of a block that has them free.
    static void* TakeFrom(BlockHeader* block, std::size_t size) noexcept {
        std::byte* memory = block->firstFree;
        block->firstFree += size;
        block->freeCount -= static_cast<std::uint32_t>(size);
        return memory;
    }
    // Reset's way when blocks are chained behind the current one (or there is none).
    void ResetChain() noexcept;
    // Alloc's way when the current block cannot serve `size` bytes (a multiple of 8).
    void* AllocInNewBlock(std::size_t size);

    BlockHeader* current_ = nullptr;
    std::uint32_t blockSize_;
    bool chunkBlocks_;  // in the padding behind the block size: the pool keeps its size
};
