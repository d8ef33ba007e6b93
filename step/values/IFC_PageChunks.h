// Large memory chunks mapped from the system, out of which the block pools carve small blocks.
#pragma once

#include <cstddef>

// Chunks are 2 MB: large enough that a pool asks the system rarely and gives its memory back
// whole, never mixed with the blocks of the general allocator.
constexpr std::size_t kPageChunkBytes = std::size_t{2} << 20;

// True where the pools carve blocks out of chunks; false in builds with the address sanitizer,
// where every block comes from the global allocator so that the sanitizer's checks apply.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPooledBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kPooledBlocks = false;
#else
inline constexpr bool kPooledBlocks = true;
#endif
#else
inline constexpr bool kPooledBlocks = true;
#endif

// A new chunk of kPageChunkBytes bytes, zero-filled and aligned to the page size; null when the
// system has no memory left.
void* IFC_AllocatePageChunk() noexcept;
// Gives a chunk from IFC_AllocatePageChunk back to the system; null is ignored.
void IFC_FreePageChunk(void* chunk) noexcept;
