// Small-block pool for aggregate bodies and nodes: per-size free lists carved out of large chunks.
#include <new>

#include "step/values/IFC_AnyAggr.h"

namespace {

// Blocks of up to kMaxPooledSize bytes come from per-size free lists carved out of 64 KB chunks,
// so that a list element costs no heap header and no general allocator call; larger blocks go
// to the global allocator. Freed blocks return to their free list for reuse; chunks live until
// the process ends. The toolkit runs on one thread, and the pool is not guarded. In builds with
// the address sanitizer every block goes to the global allocator, so that its checks apply.
constexpr std::size_t kMaxPooledSize = 48;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooling = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooling = false;
#else
constexpr bool kPooling = true;
#endif
#else
constexpr bool kPooling = true;
#endif

constexpr std::size_t kGranule = 8;
constexpr std::size_t kClassCount = kMaxPooledSize / kGranule;
constexpr std::size_t kChunkSize = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    char* cursor = nullptr;  // the unused rest of the newest chunk
    char* end = nullptr;
};

SizeClass gClasses[kClassCount];

std::size_t ClassOf(std::size_t size) noexcept { return (size + kGranule - 1) / kGranule - 1; }

}  // namespace

void* IFC_AllocateValueBlock(std::size_t size) {
    if (!kPooling || size == 0 || size > kMaxPooledSize) {
        return ::operator new(size);
    }
    const std::size_t index = ClassOf(size);
    SizeClass& sizeClass = gClasses[index];
    if (sizeClass.free != nullptr) {
        FreeBlock* block = sizeClass.free;
        sizeClass.free = block->next;
        return block;
    }
    const std::size_t blockSize = (index + 1) * kGranule;
    if (sizeClass.cursor == nullptr ||
        static_cast<std::size_t>(sizeClass.end - sizeClass.cursor) < blockSize) {
        sizeClass.cursor = static_cast<char*>(::operator new(kChunkSize));
        sizeClass.end = sizeClass.cursor + kChunkSize;
    }
    void* block = sizeClass.cursor;
    sizeClass.cursor += blockSize;
    return block;
}

void* IFC_TryAllocateValueBlock(std::size_t size) noexcept {
    try {
        return IFC_AllocateValueBlock(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void IFC_FreeValueBlock(void* block, std::size_t size) noexcept {
    if (block == nullptr) {
        return;
    }
    if (!kPooling || size == 0 || size > kMaxPooledSize) {
        ::operator delete(block);
        return;
    }
    SizeClass& sizeClass = gClasses[ClassOf(size)];
    FreeBlock* freed = static_cast<FreeBlock*>(block);
    freed->next = sizeClass.free;
    sizeClass.free = freed;
}
