// Carving data blocks out of chunks, their free lists, and giving the chunks back.
#include "step/store/IFC_DataBlockPool.h"

#include <algorithm>
#include <new>

#include "step/values/IFC_PageChunks.h"

std::uint8_t* IFC_DataBlockPool::AllocateOutOfLine(std::uint32_t size) {
    if (!IsPooled(size)) {
        return static_cast<std::uint8_t*>(::operator new(size));
    }
    // Allocate found no free block of this size and no room in the populated part of the
    // current chunk.
    std::uint8_t* block = Carve((ClassOf(size) + 1) * kGranule);
    IFC_UnpoisonPoolMemory(block, size);
    return block;
}

std::uint8_t* IFC_DataBlockPool::Carve(std::uint32_t blockSize) {
    if (static_cast<std::size_t>(chunkEnd_ - cursor_) < blockSize) {
        // The few bytes left at the end of the old chunk stay unused.
        // Room for the chunk's entry is made first, so that a new chunk is never lost.
        if (chunks_.size() == chunks_.capacity()) {
            chunks_.reserve(chunks_.empty() ? 16 : 2 * chunks_.size());
        }
        void* chunk = IFC_AllocatePageChunk();
        if (chunk == nullptr) {
            throw std::bad_alloc();
        }
        chunks_.push_back(chunk);
        cursor_ = end_ = static_cast<std::uint8_t*>(chunk);
        chunkEnd_ = cursor_ + kPageChunkBytes;
    }
    if (static_cast<std::size_t>(end_ - cursor_) < blockSize) {
        const std::size_t populate =
            std::min<std::size_t>(kPopulateBytes, static_cast<std::size_t>(chunkEnd_ - end_));
        IFC_PopulatePages(end_, populate);
        end_ += populate;
    }
    std::uint8_t* block = cursor_;
    cursor_ += blockSize;
    return block;
}

void IFC_DataBlockPool::FreeOutOfLine(std::uint8_t* block) noexcept { ::operator delete(block); }

void IFC_DataBlockPool::FreeOfUnknownSize(std::uint8_t* block) noexcept {
    if (block == nullptr) {
        return;
    }
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    for (void* chunk : chunks_) {
        const auto first = reinterpret_cast<std::uintptr_t>(chunk);
        if (address >= first && address - first < kPageChunkBytes) {
            return;
        }
    }
    ::operator delete(block);
}

void IFC_DataBlockPool::Release() noexcept {
    for (void* chunk : chunks_) {
        IFC_FreePageChunk(chunk);
    }
    std::vector<void*>().swap(chunks_);
    for (FreeBlock*& head : free_) {
        head = nullptr;
    }
    cursor_ = end_ = chunkEnd_ = nullptr;
}
