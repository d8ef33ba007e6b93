// ProductListSection: sections 108 and 114 of the project-data block, the GlobalIds of the
// products made into host elements and of those of the file last opened.
#include "exchange/projectdata/ProjectDataSections.h"

namespace project_data_block {

namespace {

constexpr std::int64_t kProductsHeadSize = 12;

}  // namespace

std::int64_t ProductListLength(const CXMadeProducts& products) {
    return products.Count() == 0 ? 0 : kProductsHeadSize + kGlobalIdLength * products.Count();
}

// The products as a section of that kind (made products, or those of the file last opened).
void WriteProductList(SectionWriter& writer, std::int32_t kind, const CXMadeProducts& products) {
    const std::int64_t length = ProductListLength(products);
    if (length == 0) return;
    char* section = writer.Begin(kind, length);
    if (section == nullptr) return;
    WriteLe(section + kEntryCountOffset, static_cast<std::uint64_t>(products.Count()), 4);
    char* id = section + kProductsHeadSize;
    for (const CXGlobalIdKey& key : products.Keys()) {
        std::memcpy(id, key.data(), key.size());
        id += kGlobalIdLength;
    }
}

bool TakeProductList(CXMadeProducts& products, const char* section, std::int64_t length) {
    const std::int64_t count = EntryCount(section, length, kProductsHeadSize, kGlobalIdLength);
    if (count < 0) return false;
    TakeGlobalIds(products, section + kProductsHeadSize, count);
    return true;
}

bool SwapProductList(char* section, std::int64_t length) {
    if (length < kProductsHeadSize) return false;
    SwapWord(section + kEntryCountOffset, 4);
    return true;
}

}  // namespace project_data_block
