// Byte-order swaps of 2-, 4- and 8-byte values by the platform's byte-order manager.
#pragma once

#include <cstdint>

class ivManager {
public:
    static std::uint16_t Swap16(std::uint16_t value);
    static std::uint32_t Swap32(std::uint32_t value);
    static std::uint64_t Swap64(std::uint64_t value);
    // Reverses the bytes of a value of width 2, 4 or 8 in place; other widths are left alone.
    static void SwapInPlace(void* value, std::int32_t width);
};
