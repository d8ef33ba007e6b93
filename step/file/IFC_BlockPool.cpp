// Bump allocator in fixed-size blocks, emptied as a whole, for records that live together.
#include "step/file/IFC_BlockPool.h"

#include <new>

#include "step/values/IFC_ChunkBlocks.h"

bool IFC_BlockPool::IsChunkBlock(std::size_t blockBytes) const noexcept {
    return chunkBlocks_ && blockBytes <= kChunkBlockLimit;
}

IFC_BlockPool::BlockHeader* IFC_BlockPool::NewBlock(std::size_t spaceBytes, BlockHeader* next) {
    // Plain operator new and the chunks align to at least 16 bytes, which the 8-byte rounding
    // relies on.
    const std::size_t blockBytes = kHeaderSize + spaceBytes;
    std::byte* raw = nullptr;
    if (IsChunkBlock(blockBytes)) {
        raw = static_cast<std::byte*>(IFC_TakeChunkBlock(blockBytes));
        if (raw == nullptr) {
            throw std::bad_alloc();
        }
    } else {
        raw = static_cast<std::byte*>(::operator new(blockBytes));
    }
    IFC_PoisonPoolMemory(raw + kHeaderSize, spaceBytes);
    return new (raw) BlockHeader{next, raw + kHeaderSize, static_cast<std::uint32_t>(spaceBytes)};
}

void IFC_BlockPool::FreeBlock(BlockHeader* block) noexcept {
    // The space of a block, handed out and free, tells its size and so where it came from.
    auto* raw = reinterpret_cast<std::byte*>(block);
    const auto handedOut = static_cast<std::size_t>(block->firstFree - (raw + kHeaderSize));
    const std::size_t blockBytes = kHeaderSize + handedOut + block->freeCount;
    if (IsChunkBlock(blockBytes)) {
        IFC_PoisonPoolMemory(raw, blockBytes);
        IFC_GiveChunkBlock(raw);
    } else {
        IFC_UnpoisonPoolMemory(raw, blockBytes);
        ::operator delete(static_cast<void*>(raw));
    }
}

void* IFC_BlockPool::AllocInNewBlock(std::size_t size) {
    const std::uint32_t space = blockSize_ > kHeaderSize ? blockSize_ - kHeaderSize : 0;
    if (current_ == nullptr) {
        current_ = NewBlock(space, nullptr);
        if (size <= current_->freeCount) {
            return TakeFrom(current_, size);
        }
    }
    if (size <= space) {
        current_ = NewBlock(space, current_);
        return TakeFrom(current_, size);
    }
    // A request larger than a block gets a block of its own behind the current one.
    BlockHeader* own = NewBlock(size, current_->next);
    current_->next = own;
    return TakeFrom(own, size);
}

void IFC_BlockPool::ResetChain() noexcept {
    if (current_ == nullptr) {
        return;
    }
    BlockHeader* block = current_->next;
    while (block != nullptr) {
        BlockHeader* next = block->next;
        FreeBlock(block);
        block = next;
    }
    const std::uint32_t space = blockSize_ > kHeaderSize ? blockSize_ - kHeaderSize : 0;
    current_->next = nullptr;
    current_->firstFree = reinterpret_cast<std::byte*>(current_) + kHeaderSize;
    current_->freeCount = space;
    IFC_PoisonPoolMemory(current_->firstFree, space);
}

void IFC_BlockPool::Free() noexcept {
    Reset();
    if (current_ != nullptr) {
        FreeBlock(current_);
        current_ = nullptr;
    }
}

std::uint32_t IFC_BlockPool::BlockCount() const noexcept {
    std::uint32_t count = 0;
    for (const BlockHeader* block = current_; block != nullptr; block = block->next) {
        ++count;
    }
    return count;
}
