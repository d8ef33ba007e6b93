// Large memory chunks mapped from the system, out of which the block pools carve small blocks.
#pragma once

#include <cstddef>

// Chunks are 2 MB: large enough that a pool asks the system rarely and gives its memory back
// whole, never mixed with the blocks of the general allocator.
constexpr std::size_t kPageChunkBytes = std::size_t{2} << 20;

// Builds with the address sanitizer keep the pools: free and not yet carved pool memory is
// poisoned, so that the sanitizer reports a use of it as it reports one of freed heap memory.
#if defined(__SANITIZE_ADDRESS__)
#define LINTEL_POOL_POISONING 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LINTEL_POOL_POISONING 1
#endif
#endif

#if defined(LINTEL_POOL_POISONING)
#include <sanitizer/asan_interface.h>
inline constexpr bool kPoolPoisoning = true;
#else
inline constexpr bool kPoolPoisoning = false;
#endif

// Marks [from, from + bytes) of pool memory as not to be used, or as usable again; nothing
// without the address sanitizer. A region should start at a multiple of 8 bytes: the sanitizer
// tells usable from poisoned bytes by 8-byte granules, of which only the first bytes of the last
// may be usable alone.
inline void IFC_PoisonPoolMemory(const void* from, std::size_t bytes) noexcept {
#if defined(LINTEL_POOL_POISONING)
    ASAN_POISON_MEMORY_REGION(from, bytes);
#else
    (void)from;
    (void)bytes;
#endif
}
inline void IFC_UnpoisonPoolMemory(const void* from, std::size_t bytes) noexcept {
#if defined(LINTEL_POOL_POISONING)
    ASAN_UNPOISON_MEMORY_REGION(from, bytes);
#else
    (void)from;
    (void)bytes;
#endif
}
// Whether the byte at `address` is poisoned; always false without the address sanitizer.
inline bool IFC_IsPoolMemoryPoisoned(const void* address) noexcept {
#if defined(LINTEL_POOL_POISONING)
    return __asan_address_is_poisoned(address) != 0;
#else
    (void)address;
    return false;
#endif
}

// Pools make the pages of a chunk resident this many bytes at a time, as they start carving
// into them: one call instead of a page fault per page, while at most this much of a chunk is
// resident before it is used.
constexpr std::size_t kPopulateBytes = std::size_t{64} << 10;

// While the pools hold fewer chunks than this, a new chunk is made of small pages, filled as
// far as it is used; beyond it, a chunk is asked for as one large page, which the system makes
// resident with one fault instead of one per small page. A small model so keeps its few
// chunks lean and a large one pays little for each megabyte it fills.
constexpr std::size_t kSmallPageChunks = 8;

// A new chunk of kPageChunkBytes bytes, zero-filled, aligned to its size and poisoned; null
// when the system has no memory left.
void* IFC_AllocatePageChunk() noexcept;
// Makes the pages of [from, from + bytes) of a chunk resident in one call. Where the system
// cannot, or has no memory at hand, nothing happens and the pages are filled on first write.
void IFC_PopulatePages(void* from, std::size_t bytes) noexcept;
// Gives a chunk from IFC_AllocatePageChunk back to the system, no longer poisoned (the system may
// map the same addresses again for others); null is ignored.
void IFC_FreePageChunk(void* chunk) noexcept;
// Chunks of IFC_AllocatePageChunk mapped at present, by every pool together.
std::size_t IFC_PageChunkCount() noexcept;
