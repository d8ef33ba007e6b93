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

// Pools make the pages of a chunk resident this many bytes at a time, as they start carving
// into them: one call instead of a page fault per page, while at most this much of a chunk is
// resident before it is used.
constexpr std::size_t kPopulateBytes = std::size_t{64} << 10;

// A new chunk of kPageChunkBytes bytes, zero-filled and aligned to the page size; null when the
// system has no memory left.
void* IFC_AllocatePageChunk() noexcept;
// Makes the pages of [from, from + bytes) of a chunk resident in one call. Where the system
// cannot, or has no memory at hand, nothing happens and the pages are filled on first write.
void IFC_PopulatePages(void* from, std::size_t bytes) noexcept;
// Gives a chunk from IFC_AllocatePageChunk back to the system; null is ignored.
void IFC_FreePageChunk(void* chunk) noexcept;
