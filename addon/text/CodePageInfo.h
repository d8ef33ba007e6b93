// CodePageInfo: the table of 27 code pages with which the IFC file channel converts characters.
#pragma once

#include <array>
#include <cstdint>

// One conversion map: 256 rows indexed by the high octet of a 16-bit character code; a row
// holds 256 bytes indexed by the low octet. A null row or a 0 byte means "no mapping".
using CodePageMap = std::array<const std::uint8_t*, 256>;

struct CodePageInfo {
    const char* name;               // the code page's name as written in files and settings
    std::uint32_t number;           // 0 "ISO8859-1", 2 "Macintosh", 1 "OEM", else the page number
    const CodePageMap* conversion;  // bytesPerChar maps: the first byte, then the second
    std::uint32_t bytesPerChar;     // 1, or 2 for the double-byte pages
};

constexpr int kCodePageCount = 27;

// Row index of the table for 0 to 26, null for any other index.
const CodePageInfo* GetCodePageInfo(int index);

// The host's texts are of code page 1252; its row of the table.
constexpr std::uint32_t kHostCodePageNumber = 1252;
const CodePageInfo& HostCodePage();

// The byte at position `position` of a character's conversion, 0 when the page has none (or the
// position is beyond the page's bytes per character).
std::uint8_t CodePageByte(const CodePageInfo& page, std::uint32_t position,
                          std::uint16_t character);

// The character that one byte of a page stands for: the character whose own byte it is, never
// one that is only written as that byte as its nearest. On a double-byte page only a character
// written as one byte is found. 0 for byte 0, for a byte the page gives no character, and for a
// byte that only starts a character of two.
std::uint16_t CodePageCharacter(const CodePageInfo& page, std::uint8_t byte);
