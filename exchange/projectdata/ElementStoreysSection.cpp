// ElementStoreysSection: section 113 of the project-data block, the storey of each product.
#include "exchange/projectdata/ProjectDataSections.h"

namespace project_data_block {

namespace {

constexpr std::int64_t kElementStoreysHeadSize = 12;
constexpr std::int64_t kElementStoreyEntrySize = 40;

}  // namespace

std::int64_t ElementStoreysLength(const CXElementStoreys& storeys) {
    return storeys.Count() == 0
               ? 0
               : kElementStoreysHeadSize + kElementStoreyEntrySize * storeys.Count();
}

void WriteElementStoreys(SectionWriter& writer, const CXElementStoreys& storeys) {
    const std::int64_t length = ElementStoreysLength(storeys);
    if (length == 0) return;
    char* section = writer.Begin(kElementStoreysSectionKind, length);
    if (section == nullptr) return;
    WriteLe(section + kEntryCountOffset, static_cast<std::uint64_t>(storeys.Count()), 4);
    char* entry = section + kElementStoreysHeadSize;
    for (const auto& [product, storey] : storeys.Entries()) {
        std::memcpy(entry, product.data(), product.size());
        std::memcpy(entry + kGlobalIdLength, storey.data(), storey.size());
        entry += kElementStoreyEntrySize;
    }
}

bool TakeElementStoreys(CXElementStoreys& storeys, const char* section, std::int64_t length) {
    const std::int64_t count =
        EntryCount(section, length, kElementStoreysHeadSize, kElementStoreyEntrySize);
    if (count < 0) return false;
    storeys.Clear();
    for (std::int64_t k = 0; k < count; ++k) {
        const char* entry = section + kElementStoreysHeadSize + k * kElementStoreyEntrySize;
        CXGlobalIdKey product{};
        CXGlobalIdKey storey{};
        std::memcpy(product.data(), entry, product.size());
        std::memcpy(storey.data(), entry + kGlobalIdLength, storey.size());
        storeys.Note(product, storey);
    }
    return true;
}

bool SwapElementStoreys(char* section, std::int64_t length) {
    if (length < kElementStoreysHeadSize) return false;
    SwapWord(section + kEntryCountOffset, 4);
    return true;
}

}  // namespace project_data_block
