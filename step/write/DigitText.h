// Decimal digits of unsigned integers written eight at a time into a text with room to spare.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ifc_digits {

// Room a caller leaves after the text of WriteUnsigned32: its stores may run up to this many
// bytes past where the text starts.
constexpr std::size_t kUnsigned32Room = 16;

// The eight decimal digits of a value below 10^8, leading zeros included, as one word whose
// lowest byte holds the first digit; each byte holds the digit's value (0 to 9), not its
// character. Each step splits every lane of the word into two lanes of half the width.
inline std::uint64_t EightDigitValues(std::uint32_t value) noexcept {
    const std::uint64_t quads = (value / 10000) | (static_cast<std::uint64_t>(value % 10000) << 32);
    // n * 10486 >> 20 is n / 100 for n below 10^4; n * 103 >> 10 is n / 10 for n below 100.
    const std::uint64_t hundreds = ((quads * 10486) >> 20) & 0x0000007F0000007Full;
    const std::uint64_t pairs = hundreds | ((quads - hundreds * 100) << 16);
    const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000Full;
    return tens | ((pairs - tens * 10) << 8);
}

constexpr std::uint64_t kDigitZeros = 0x3030303030303030ull;

inline void StoreWord(char* at, std::uint64_t word) noexcept { std::memcpy(at, &word, 8); }

// Writes the digits of a value below 10^8 without leading zeros ("0" for 0) and answers the
// end of the text. Stores eight bytes at `at`.
inline char* WriteBelow1e8(char* at, std::uint32_t value) noexcept {
    const std::uint64_t digits = EightDigitValues(value);
    // Leading zero digits are the low zero bytes; a zero value keeps its last digit.
    const int leading = std::countr_zero(digits | (std::uint64_t{1} << 56)) >> 3;
    StoreWord(at, (digits + kDigitZeros) >> (8 * leading));
    return at + (8 - leading);
}

// Writes the decimal digits of `value` without leading zeros and answers the end of the text;
// the stores reach at most kUnsigned32Room bytes past `at`.
inline char* WriteUnsigned32(char* at, std::uint32_t value) noexcept {
    if (value < 100000000u) {
        return WriteBelow1e8(at, value);
    }
    at = WriteBelow1e8(at, value / 100000000u);  // one or two digits
    StoreWord(at, EightDigitValues(value % 100000000u) + kDigitZeros);
    return at + 8;
}

// Writes the decimal digits of a value below 10^16 without leading zeros; the stores reach at
// most 24 bytes past `at`.
inline char* WriteUnsignedBelow1e16(char* at, std::uint64_t value) noexcept {
    if (value < 100000000u) {
        return WriteBelow1e8(at, static_cast<std::uint32_t>(value));
    }
    at = WriteBelow1e8(at, static_cast<std::uint32_t>(value / 100000000u));
    StoreWord(at, EightDigitValues(static_cast<std::uint32_t>(value % 100000000u)) + kDigitZeros);
    return at + 8;
}

}  // namespace ifc_digits
