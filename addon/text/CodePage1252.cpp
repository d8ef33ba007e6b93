// CodePage1252: the conversion map of code page 1252, built from the page's data file.
#include "addon/text/CodePageTables.h"

#include <memory>

namespace {

struct CharacterByte {
    std::uint16_t character;
    std::uint8_t byte;
};

// Every mapped character of the page: its own characters (U+0001 to U+007F, U+00A0 to U+00FF,
// the characters of 0x80 to 0x9F, and U+0081, U+008D, U+008F, U+0090 and U+009D, which have no
// character of their own there) and the nearest bytes of the best-fit table.
constexpr CharacterByte kMappings[] = {
#include "addon/text/CodePage1252BestFit.gen.h"
};

struct Map1252 {
    std::array<std::array<std::uint8_t, 256>, 256> bytes{};
    CodePageMap map{};

    Map1252() {
        for (const CharacterByte& entry : kMappings) {
            const int high = entry.character >> 8;
            bytes[high][entry.character & 0xFF] = entry.byte;
            map[high] = bytes[high].data();
        }
    }
};

// The characters of the bytes 0x80 to 0x9F.
constexpr std::uint16_t kCharactersOf80To9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

std::uint16_t CodePage1252Character(std::uint8_t byte) {
    return byte >= 0x80 && byte <= 0x9F ? kCharactersOf80To9F[byte - 0x80] : byte;
}

const CodePageMap& CodePage1252Map() {
    static const std::unique_ptr<const Map1252> table = std::make_unique<const Map1252>();
    return table->map;
}
