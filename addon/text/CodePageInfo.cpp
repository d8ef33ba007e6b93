// CodePageInfo: the 27 rows of the code-page table and the lookup of a character's bytes.
#include "addon/text/CodePageInfo.h"

#include <memory>
#include <mutex>

#include "addon/text/CodePageTables.h"

namespace {

// Where a row's maps come from: the two rules of ISO 8859-1, the data file of 1252, or the
// data generated from the page's published table.
enum class MapKind : std::uint8_t { Latin1, Latin1WithControls, Page1252, Generated };

struct RowSource {
    const char* name;
    std::uint32_t number;
    MapKind kind;
    std::uint32_t bytesPerChar;
};

constexpr RowSource kRows[kCodePageCount] = {
    {"ISO8859-1", 0, MapKind::Latin1, 1},
    {"Macintosh", 2, MapKind::Generated, 1},
    {"OEM", 1, MapKind::Generated, 1},
    {"1250", 1250, MapKind::Generated, 1},
    {"1251", 1251, MapKind::Generated, 1},
    {"1252", 1252, MapKind::Page1252, 1},
    {"1253", 1253, MapKind::Generated, 1},
    {"1254", 1254, MapKind::Generated, 1},
    {"1255", 1255, MapKind::Generated, 1},
    {"1256", 1256, MapKind::Generated, 1},
    {"1257", 1257, MapKind::Generated, 1},
    {"1258", 1258, MapKind::Generated, 1},
    {"437", 437, MapKind::Generated, 1},
    {"850", 850, MapKind::Generated, 1},
    {"852", 852, MapKind::Generated, 1},
    {"866", 866, MapKind::Generated, 1},
    {"10000", 10000, MapKind::Generated, 1},
    {"20261", 20261, MapKind::Generated, 2},
    {"20866", 20866, MapKind::Generated, 1},
    {"28592", 28592, MapKind::Generated, 1},
    {"28595", 28595, MapKind::Generated, 1},
    {"28597", 28597, MapKind::Generated, 1},
    {"28591", 28591, MapKind::Latin1WithControls, 1},
    {"21866", 21866, MapKind::Generated, 1},
    {"28594", 28594, MapKind::Generated, 1},
    {"28599", 28599, MapKind::Generated, 1},
    {"932", 932, MapKind::Generated, 2},
};

// The maps of a row, as many as it has bytes per character; a row without generated data
// (which the build never leaves) has none at all.
std::array<CodePageMap, 2> RowMaps(const RowSource& source) {
    std::array<CodePageMap, 2> maps{EmptyMap(), EmptyMap()};
    switch (source.kind) {
        case MapKind::Latin1:
            maps[0] = Latin1Map(false);
            break;
        case MapKind::Latin1WithControls:
            maps[0] = Latin1Map(true);
            break;
        case MapKind::Page1252:
            maps[0] = CodePage1252Map();
            break;
        case MapKind::Generated:
            if (const std::array<CodePageMap, 2>* generated = GeneratedCodePageMaps(source.number)) {
                maps = *generated;
            }
            break;
    }
    return maps;
}

// A row of the table, built the first time it is asked for: a run that converts through one page
// builds that page alone, not the 26 others.
struct LazyRow {
    std::once_flag built;
    std::array<CodePageMap, 2> maps{};
    CodePageInfo info{};
};

struct SimpleMaps {
    std::array<std::uint8_t, 256> latin1{};
    std::array<std::uint8_t, 256> latin1WithControls{};
    CodePageMap latin1Map{};
    CodePageMap latin1WithControlsMap{};
    CodePageMap emptyMap{};

    SimpleMaps() {
        for (int c = 0x01; c <= 0xFF; ++c) {
            const auto byte = static_cast<std::uint8_t>(c);
            if (c <= 0x7F || c >= 0xA0) latin1[c] = byte;
            latin1WithControls[c] = byte;
        }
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

const CodePageMap& EmptyMap() { return Simple().emptyMap; }

const CodePageInfo* GetCodePageInfo(int index) {
    if (index < 0 || index >= kCodePageCount) return nullptr;
    static std::array<LazyRow, kCodePageCount> rows;
    LazyRow& row = rows[static_cast<std::size_t>(index)];
    std::call_once(row.built, [&row, index] {
        const RowSource& source = kRows[index];
        row.maps = RowMaps(source);
        row.info = CodePageInfo{source.name, source.number, row.maps.data(), source.bytesPerChar};
    });
    return &row.info;
}

const CodePageInfo& HostCodePage() {
    static const CodePageInfo* const page = [] {
        for (int index = 0; index < kCodePageCount; ++index) {
            const CodePageInfo* page = GetCodePageInfo(index);
            if (page->number == kHostCodePageNumber) return page;
        }
        return GetCodePageInfo(0);
    }();
    return *page;
}

std::uint8_t CodePageByte(const CodePageInfo& page, std::uint32_t position,
                          std::uint16_t character) {
    if (position >= page.bytesPerChar || page.conversion == nullptr) return 0;
    const std::uint8_t* row = page.conversion[position][character >> 8];
    return row != nullptr ? row[character & 0xFF] : 0;
}

std::uint16_t CodePageCharacter(const CodePageInfo& page, std::uint8_t byte) {
    if (page.number == kHostCodePageNumber) return CodePage1252Character(byte);
    if (GeneratedCodePageMaps(page.number) != nullptr) {
        return GeneratedCodePageCharacter(page.number, byte);
    }
    // The two pages of ISO 8859-1, where a byte is its own character.
    return CodePageByte(page, 0, byte) == byte ? byte : 0;
}
