// Byte-order swaps of 2-, 4- and 8-byte values by the platform's byte-order manager.
#include "platform/vxroot/ivManager.h"

#include <algorithm>

std::uint16_t ivManager::Swap16(std::uint16_t value) {
    return static_cast<std::uint16_t>((value >> 8) | (value << 8));
}

std::uint32_t ivManager::Swap32(std::uint32_t value) {
    return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

std::uint64_t ivManager::Swap64(std::uint64_t value) {
    return (static_cast<std::uint64_t>(Swap32(static_cast<std::uint32_t>(value))) << 32) |
           Swap32(static_cast<std::uint32_t>(value >> 32));
}

void ivManager::SwapInPlace(void* value, std::int32_t width) {
    if (value == nullptr || (width != 2 && width != 4 && width != 8)) return;
    auto* bytes = static_cast<unsigned char*>(value);
    std::reverse(bytes, bytes + width);
}
