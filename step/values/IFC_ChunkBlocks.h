// Record-pool blocks carved out of shared 2 MB chunks, each chunk unmapped with its last block.
#pragma once

#include <cstddef>

// Blocks of up to kChunkBlockLimit bytes, carved one after the other out of 2 MB chunks that
// are aligned to their size and whose pages are populated ahead of the carving. Each chunk
// counts the blocks it has handed out and goes back to the system when the last of them is
// given back; room freed inside a chunk is never handed out again. Blocks are aligned to 16
// bytes. Under the address sanitizer, the uncarved rest of a chunk is poisoned; the owner of a
// block poisons it before giving it back. The toolkit runs on one thread, and the chunks are not
// guarded.
constexpr std::size_t kChunkBlockLimit = std::size_t{32} << 10;

// A block of `bytes` bytes (at most kChunkBlockLimit), zero-filled; null when the system has
// no memory left.
void* IFC_TakeChunkBlock(std::size_t bytes) noexcept;
// Gives back a block of IFC_TakeChunkBlock; null is ignored.
void IFC_GiveChunkBlock(void* block) noexcept;
// Chunks mapped at present.
std::size_t IFC_ChunkBlockChunkCount() noexcept;
