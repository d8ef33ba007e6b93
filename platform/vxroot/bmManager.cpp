// Memory handles and plain blocks of the platform's memory manager, with counts for leak tests.
#include "platform/vxroot/bmManager.h"

#include <cstdlib>
#include <cstring>
#include <unordered_set>

namespace {

// The master pointer comes first, so a handle is the address of its block record.
struct Block {
    char* data;
    std::int64_t size;
    std::int32_t state;
};

struct Heap {
    std::unordered_set<Block*> blocks;
    // The block found last: a caller that reads one handle's size field after field, as a walk
    // over an element record does, is answered without a look-up each time.
    Block* lastFound = nullptr;
    std::unordered_set<void*> pointers;
    std::int64_t locked = 0;
    std::int64_t badHandles = 0;
    std::int64_t successesLeft = -1;
};

// The heap stays reachable to the end of the process, so blocks still live at exit are not
// reported as leaks of the manager itself.
Heap& TheHeap() {
    static Heap* heap = new Heap;
    return *heap;
}

bool AllocationAllowed() {
    Heap& heap = TheHeap();
    if (heap.successesLeft < 0) return true;
    if (heap.successesLeft == 0) return false;
    --heap.successesLeft;
    return true;
}

Block* FindBlock(bmManager::Handle handle) {
    Heap& heap = TheHeap();
    Block* block = reinterpret_cast<Block*>(handle);
    if (handle != nullptr && block == heap.lastFound) return block;
    if (handle == nullptr || heap.blocks.count(block) == 0) {
        ++heap.badHandles;
        return nullptr;
    }
    heap.lastFound = block;
    return block;
}

// At least one byte is allocated so that an empty block has a distinct address.
char* AllocateCleared(std::int64_t size) {
    return static_cast<char*>(std::calloc(static_cast<std::size_t>(size > 0 ? size : 1), 1));
}

// A handle of the block just allocated; null (and the block freed) when there is none.
bmManager::Handle AddHandle(char* data, std::int64_t size) {
    if (data == nullptr) return nullptr;
    Block* block = new Block{data, size, bmManager::kUnlocked};
    TheHeap().blocks.insert(block);
    return &block->data;
}

}  // namespace

bmManager::Handle bmManager::HandleNew(std::int64_t size, std::int32_t, std::int32_t) {
    if (size < 0 || !AllocationAllowed()) return nullptr;
    return AddHandle(AllocateCleared(size), size);
}

bmManager::Handle bmManager::HandleNewCopy(const void* bytes, std::int64_t size) {
    if (size < 0 || !AllocationAllowed()) return nullptr;
    char* data = static_cast<char*>(std::malloc(static_cast<std::size_t>(size > 0 ? size : 1)));
    if (data != nullptr && size > 0) std::memcpy(data, bytes, static_cast<std::size_t>(size));
    return AddHandle(data, size);
}

std::int32_t bmManager::HandleDispose(Handle* handle) {
    if (handle == nullptr || *handle == nullptr) return kNoError;
    Block* block = FindBlock(*handle);
    if (block == nullptr) return kBadHandle;
    Heap& heap = TheHeap();
    if (block->state == kLocked) --heap.locked;
    heap.blocks.erase(block);
    if (heap.lastFound == block) heap.lastFound = nullptr;
    std::free(block->data);
    delete block;
    *handle = nullptr;
    return kNoError;
}

std::int64_t bmManager::HandleSize(Handle handle) {
    const Block* block = FindBlock(handle);
    return block == nullptr ? 0 : block->size;
}

std::int32_t bmManager::HandleResize(Handle handle, std::int64_t size, std::int32_t, std::int32_t) {
    Block* block = FindBlock(handle);
    if (block == nullptr) return kBadHandle;
    if (size < 0 || !AllocationAllowed()) return kNoMemory;
    char* data = AllocateCleared(size);
    if (data == nullptr) return kNoMemory;
    const std::int64_t kept = size < block->size ? size : block->size;
    if (kept > 0) std::memcpy(data, block->data, static_cast<std::size_t>(kept));
    std::free(block->data);
    block->data = data;
    block->size = size;
    return kNoError;
}

std::int32_t bmManager::HandleState(Handle handle, std::int32_t operation, std::int32_t state) {
    Block* block = FindBlock(handle);
    if (block == nullptr) return kBadHandle;
    const std::int32_t previous = block->state;
    std::int32_t next = previous;
    switch (operation) {
        case kLock:
            next = kLocked;
            break;
        case kUnlock:
            next = kUnlocked;
            break;
        case kSetState:
            next = state == kLocked ? kLocked : kUnlocked;
            break;
        default:
            break;
    }
    Heap& heap = TheHeap();
    if (previous != next) heap.locked += next == kLocked ? 1 : -1;
    block->state = next;
    return previous;
}

void* bmManager::PtrNew(std::int64_t size) {
    if (size < 0 || !AllocationAllowed()) return nullptr;
    void* pointer = AllocateCleared(size);
    if (pointer != nullptr) TheHeap().pointers.insert(pointer);
    return pointer;
}

void bmManager::PtrDispose(void* pointer) {
    if (pointer == nullptr) return;
    Heap& heap = TheHeap();
    if (heap.pointers.erase(pointer) == 0) {
        ++heap.badHandles;
        return;
    }
    std::free(pointer);
}

std::int64_t bmManager::LiveHandleCount() {
    return static_cast<std::int64_t>(TheHeap().blocks.size());
}

std::int64_t bmManager::LockedHandleCount() { return TheHeap().locked; }

std::int64_t bmManager::LivePtrCount() {
    return static_cast<std::int64_t>(TheHeap().pointers.size());
}

std::int64_t bmManager::BadHandleCount() { return TheHeap().badHandles; }

void bmManager::FailAllocationsAfter(std::int64_t successes) {
    TheHeap().successesLeft = successes;
}
