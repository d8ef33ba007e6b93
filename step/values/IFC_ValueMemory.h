// Memory of the small value records: aggregate bodies and nodes, and select cells.
#pragma once

#include <cstddef>
#include <new>

// Small blocks come from a pool of per-size free lists (no heap header and no general
// allocator call per element); larger ones from the heap. IFC_AllocateValueBlock fails like the
// global operator new; IFC_TryAllocateValueBlock answers null instead.
void* IFC_AllocateValueBlock(std::size_t size);
void* IFC_TryAllocateValueBlock(std::size_t size) noexcept;
// Gives a block back; `size` is the size it was allocated with.
void IFC_FreeValueBlock(void* block, std::size_t size) noexcept;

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
