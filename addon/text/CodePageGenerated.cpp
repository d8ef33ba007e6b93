// CodePageGenerated: the conversion maps of the code pages built from their generated data.
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <mutex>
#include <vector>

#include "addon/text/CodePageTables.h"

namespace {

// One character of a page with its bytes; second is 0 for a character of one byte.
struct GeneratedCodePageEntry {
    std::uint16_t character;
    std::uint8_t first;
    std::uint8_t second;
};

struct GeneratedCodePage {
    std::uint32_t number;
    std::uint32_t bytesPerChar;
    const GeneratedCodePageEntry* entries;
    std::size_t count;
    const std::uint16_t* characters;  // the character of each single byte, 0 for none
};

#include "addon/text/CodePageMaps.gen.h"

// The maps of one page. Every row that holds a character's first byte has its row in the
// second map too, so that a character of one byte on a page of two finds its 0 second byte.
struct PageMaps {
    std::vector<std::array<std::uint8_t, 256>> rows;
    std::array<CodePageMap, 2> maps{};

    explicit PageMaps(const GeneratedCodePage& page) {
        std::array<std::int32_t, 256> rowOf{};
        rowOf.fill(-1);
        const std::size_t mapCount = page.bytesPerChar > 1 ? 2 : 1;
        for (std::size_t k = 0; k < page.count; ++k) {
            const int high = page.entries[k].character >> 8;
            if (rowOf[high] >= 0) continue;
            rowOf[high] = static_cast<std::int32_t>(rows.size());
            rows.resize(rows.size() + mapCount);
        }
        for (int high = 0; high < 256; ++high) {
            if (rowOf[high] < 0) continue;
            for (std::size_t m = 0; m < mapCount; ++m) {
                maps[m][high] = rows[static_cast<std::size_t>(rowOf[high]) + m].data();
            }
        }
        for (std::size_t k = 0; k < page.count; ++k) {
            const GeneratedCodePageEntry& entry = page.entries[k];
            const auto row = static_cast<std::size_t>(rowOf[entry.character >> 8]);
            rows[row][entry.character & 0xFF] = entry.first;
            if (mapCount > 1) rows[row + 1][entry.character & 0xFF] = entry.second;
        }
    }
};

const GeneratedCodePage* FindGeneratedPage(std::uint32_t number) {
    for (const GeneratedCodePage& page : kGeneratedCodePages) {
        if (page.number == number) return &page;
    }
    return nullptr;
}

// The maps of each page, built the first time the page is asked for.
struct LazyPage {
    std::once_flag built;
    std::unique_ptr<const PageMaps> maps;
};

const PageMaps& MapsOf(std::size_t index) {
    static std::array<LazyPage, std::size(kGeneratedCodePages)> pages;
    LazyPage& page = pages[index];
    std::call_once(page.built, [&page, index] {
        page.maps = std::make_unique<const PageMaps>(kGeneratedCodePages[index]);
    });
    return *page.maps;
}

}  // namespace

const std::array<CodePageMap, 2>* GeneratedCodePageMaps(std::uint32_t number) {
    const GeneratedCodePage* page = FindGeneratedPage(number);
    if (page == nullptr) return nullptr;
    const auto index = static_cast<std::size_t>(page - std::begin(kGeneratedCodePages));
    return &MapsOf(index).maps;
}

std::uint16_t GeneratedCodePageCharacter(std::uint32_t number, std::uint8_t byte) {
    const GeneratedCodePage* page = FindGeneratedPage(number);
    return page != nullptr ? page->characters[byte] : 0;
}
