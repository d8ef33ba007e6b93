// CodePageInfo: the 27 rows of the code-page table and the lookup of a character's bytes.
#include "addon/text/CodePageInfo.h"

#include <memory>

#include "addon/text/CodePageTables.h"

namespace {

enum class MapKind : std::uint8_t { Ascii, Latin1, Latin1WithControls, Page1252 };

struct RowSource {
    const char* name;
    std::uint32_t number;
    MapKind kind;
    std::uint32_t bytesPerChar;
};

constexpr RowSource kRows[kCodePageCount] = {
    {"ISO8859-1", 0, MapKind::Latin1, 1},
    {"Macintosh", 2, MapKind::Ascii, 1},
    {"OEM", 1, MapKind::Ascii, 1},
    {"1250", 1250, MapKind::Ascii, 1},
    {"1251", 1251, MapKind::Ascii, 1},
    {"1252", 1252, MapKind::Page1252, 1},
    {"1253", 1253, MapKind::Ascii, 1},
    {"1254", 1254, MapKind::Ascii, 1},
    {"1255", 1255, MapKind::Ascii, 1},
    {"1256", 1256, MapKind::Ascii, 1},
    {"1257", 1257, MapKind::Ascii, 1},
    {"1258", 1258, MapKind::Ascii, 1},
    {"437", 437, MapKind::Ascii, 1},
    {"850", 850, MapKind::Ascii, 1},
    {"852", 852, MapKind::Ascii, 1},
    {"866", 866, MapKind::Ascii, 1},
    {"10000", 10000, MapKind::Ascii, 1},
    {"20261", 20261, MapKind::Ascii, 2},
    {"20866", 20866, MapKind::Ascii, 1},
    {"28592", 28592, MapKind::Ascii, 1},
    {"28595", 28595, MapKind::Ascii, 1},
    {"28597", 28597, MapKind::Ascii, 1},
    {"28591", 28591, MapKind::Latin1WithControls, 1},
    {"21866", 21866, MapKind::Ascii, 1},
    {"28594", 28594, MapKind::Ascii, 1},
    {"28599", 28599, MapKind::Ascii, 1},
    {"932", 932, MapKind::Ascii, 2},
};

const CodePageMap& FirstMap(MapKind kind) {
    switch (kind) {
        case MapKind::Latin1:
            return Latin1Map(false);
        case MapKind::Latin1WithControls:
            return Latin1Map(true);
        case MapKind::Page1252:
            return CodePage1252Map();
        case MapKind::Ascii:
            break;
    }
    return AsciiMap();
}

// Each row's maps lie side by side, as many as the row has bytes per character; a double-byte
// row that carries only ASCII has no second byte for any character.
struct CodePageTable {
    std::array<std::array<CodePageMap, 2>, kCodePageCount> maps{};
    std::array<CodePageInfo, kCodePageCount> rows{};

    CodePageTable() {
        for (int i = 0; i < kCodePageCount; ++i) {
            const RowSource& source = kRows[i];
            maps[i][0] = FirstMap(source.kind);
            maps[i][1] = EmptyMap();
            rows[i] = CodePageInfo{source.name, source.number, maps[i].data(), source.bytesPerChar};
        }
    }
};

struct SimpleMaps {
    std::array<std::uint8_t, 256> ascii{};
    std::array<std::uint8_t, 256> latin1{};
    std::array<std::uint8_t, 256> latin1WithControls{};
    CodePageMap asciiMap{};
    CodePageMap latin1Map{};
    CodePageMap latin1WithControlsMap{};
    CodePageMap emptyMap{};

    SimpleMaps() {
        for (int c = 0x01; c <= 0xFF; ++c) {
            const auto byte = static_cast<std::uint8_t>(c);
            if (c <= 0x7F) ascii[c] = byte;
            if (c <= 0x7F || c >= 0xA0) latin1[c] = byte;
            latin1WithControls[c] = byte;
        }
        asciiMap[0] = ascii.data();
        latin1Map[0] = latin1.data();
        latin1WithControlsMap[0] = latin1WithControls.data();
    }
};

const SimpleMaps& Simple() {
    static const std::unique_ptr<const SimpleMaps> maps = std::make_unique<const SimpleMaps>();
    return *maps;
}

}  // namespace

const CodePageMap& Latin1Map(bool withControls) {
    return withControls ? Simple().latin1WithControlsMap : Simple().latin1Map;
}

const CodePageMap& AsciiMap() { return Simple().asciiMap; }

const CodePageMap& EmptyMap() { return Simple().emptyMap; }

const CodePageInfo* GetCodePageInfo(int index) {
    if (index < 0 || index >= kCodePageCount) return nullptr;
    static const std::unique_ptr<const CodePageTable> table =
        std::make_unique<const CodePageTable>();
    return &table->rows[static_cast<std::size_t>(index)];
}

std::uint8_t CodePageByte(const CodePageInfo& page, std::uint32_t position,
                          std::uint16_t character) {
    if (position >= page.bytesPerChar || page.conversion == nullptr) return 0;
    const std::uint8_t* row = page.conversion[position][character >> 8];
    return row != nullptr ? row[character & 0xFF] : 0;
}

std::uint16_t CodePageCharacter(const CodePageInfo& page, std::uint8_t byte) {
    if (page.number == 1252) return CodePage1252Character(byte);
    if (page.bytesPerChar != 1) return byte < 0x80 ? byte : 0;
    // The other single-byte pages carry ASCII or Latin-1, where a byte is its own character.
    return CodePageByte(page, 0, byte) == byte ? byte : 0;
}
