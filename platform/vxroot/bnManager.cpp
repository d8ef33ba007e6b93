// Clearing of memory blocks by the platform's block manager.
#include "platform/vxroot/bnManager.h"

#include <cstring>

void bnManager::Clear(void* pointer, std::int64_t count, std::int32_t value) {
    if (pointer == nullptr || count < 1) return;
    std::memset(pointer, value & 0xFF, static_cast<std::size_t>(count));
}
