// Memory handles and plain blocks of the platform's memory manager, with counts for leak tests.
#pragma once

#include <cstdint>

// A handle is a pointer to the pointer of a block; the block may move when it is resized, the
// handle stays. Handles the manager did not hand out, or has disposed, are refused and counted.
class bmManager {
public:
    using Handle = char**;

    static constexpr std::int32_t kNoError = 0;
    static constexpr std::int32_t kBadHandle = -1;
    static constexpr std::int32_t kNoMemory = -2;

    // Lock states answered and taken by HandleState.
    static constexpr std::int32_t kUnlocked = 0;
    static constexpr std::int32_t kLocked = 1;

    // Operations of HandleState.
    static constexpr std::int32_t kQueryState = 0;
    static constexpr std::int32_t kLock = 1;
    static constexpr std::int32_t kUnlock = 3;
    static constexpr std::int32_t kSetState = 6;

    // A new handle of size bytes, cleared to zero; null for a negative size or no memory.
    static Handle HandleNew(std::int64_t size, std::int32_t flags, std::int32_t reserved);
    // A new handle holding a copy of size bytes; null for a negative size or no memory.
    static Handle HandleNewCopy(const void* bytes, std::int64_t size);
    // Frees the handle and sets the variable to null; a null variable or handle is no error.
    static std::int32_t HandleDispose(Handle* handle);
    // The block's byte size; 0 for an unknown handle.
    static std::int64_t HandleSize(Handle handle);
    // Changes the byte size, keeping the leading bytes and clearing new ones.
    static std::int32_t HandleResize(Handle handle, std::int64_t size, std::int32_t flags,
                                     std::int32_t reserved);
    // Queries, locks, unlocks or sets the lock state; answers the state before the operation,
    // or kBadHandle.
    static std::int32_t HandleState(Handle handle, std::int32_t operation, std::int32_t state);

    // Plain blocks that do not move; PtrDispose of null does nothing.
    static void* PtrNew(std::int64_t size);
    static void PtrDispose(void* pointer);

    // For tests: live handles, locked handles, live plain blocks and refused handles.
    static std::int64_t LiveHandleCount();
    static std::int64_t LockedHandleCount();
    static std::int64_t LivePtrCount();
    static std::int64_t BadHandleCount();
    // Makes allocations fail after the given number of further successes (-1: never fail).
    static void FailAllocationsAfter(std::int64_t successes);
};
