// Character classes of the ISO 10303-21 scanner and string encoder, as 256-entry tables.
#pragma once

#include <array>
#include <cstdint>

// Class bits of one byte. The tables are built from fixed ASCII sets, so bytes from 128 up are
// never letters, digits or blanks whatever the locale.
namespace ifc_char {

inline constexpr std::uint16_t kBlank = 1 << 0;      // space, tab, VT, FF, CR, LF, SUB
inline constexpr std::uint16_t kDigit = 1 << 1;      // 0 to 9
inline constexpr std::uint16_t kHex = 1 << 2;        // 0 to 9, A to F, a to f
inline constexpr std::uint16_t kBinary = 1 << 3;     // hexadecimal digits and the backslash
inline constexpr std::uint16_t kWord = 1 << 4;       // letters, digits and "_"
inline constexpr std::uint16_t kPrintable = 1 << 5;  // 32 to 126: writable unescaped
inline constexpr std::uint16_t kString = 1 << 6;     // printable and 128 to 255
inline constexpr std::uint16_t kSkipped = 1 << 7;    // LF, CR and SUB: never returned
// Plain string characters: printable except the apostrophe and the backslash.
inline constexpr std::uint16_t kPlainString = 1 << 8;

inline constexpr std::array<std::uint16_t, 256> kClass = [] {
    std::array<std::uint16_t, 256> table{};
    for (int c : {32, 9, 10, 11, 12, 13, 26}) {
        table[c] |= kBlank;
    }
    for (int c : {10, 13, 26}) {
        table[c] |= kSkipped;
    }
    for (int c = '0'; c <= '9'; ++c) {
        table[c] |= kDigit | kHex | kBinary | kWord;
    }
    for (int c = 'A'; c <= 'Z'; ++c) {
        table[c] |= kWord;
        table[c + 32] |= kWord;
    }
    for (int c = 'A'; c <= 'F'; ++c) {
        table[c] |= kHex | kBinary;
        table[c + 32] |= kHex | kBinary;
    }
    table['_'] |= kWord;
    table['\\'] |= kBinary;
    for (int c = 32; c <= 126; ++c) {
        table[c] |= kPrintable | kString;
        if (c != '\'' && c != '\\') {
            table[c] |= kPlainString;
        }
    }
    for (int c = 128; c <= 255; ++c) {
        table[c] |= kString;
    }
    return table;
}();

// Upper-case form of each byte; only ASCII letters change.
inline constexpr std::array<std::uint8_t, 256> kUpper = [] {
    std::array<std::uint8_t, 256> table{};
    for (int c = 0; c < 256; ++c) {
        table[c] = static_cast<std::uint8_t>(c >= 'a' && c <= 'z' ? c - 32 : c);
    }
    return table;
}();

inline bool Is(int c, std::uint16_t classBits) noexcept {
    return c >= 0 && (kClass[static_cast<std::uint8_t>(c)] & classBits) != 0;
}

// Value of a hexadecimal digit (either case), or -1.
inline int HexValue(int c) noexcept {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

}  // namespace ifc_char
