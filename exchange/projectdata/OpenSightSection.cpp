// OpenSightSection: section 115 of the project-data block, what the open of the file last
// opened saw beyond the products: its leaves' frames and the storeys it marks deleted.
#include "exchange/projectdata/ProjectDataSections.h"

namespace project_data_block {

namespace {

// The two counts, then the leaves' entries and the deleted storeys' GlobalIds.
constexpr std::int64_t kSightHeadSize = 16;
constexpr std::int64_t kSightStoreyCountOffset = 12;
constexpr std::int64_t kLeafEntrySize = 96;
constexpr std::int64_t kLeafFrameOffset = 24;
constexpr std::int64_t kLeafFrameSize = 72;  // origin, Z axis and X axis

}  // namespace

std::int64_t OpenSightLength(const CXProjectData& data) {
    const std::int64_t leaves = data.openedLeaves.Count();
    const std::int64_t storeys = data.deletedStoreys.Count();
    if (leaves == 0 && storeys == 0) return 0;
    return kSightHeadSize + kLeafEntrySize * leaves + kGlobalIdLength * storeys;
}

void WriteOpenSight(SectionWriter& writer, const CXProjectData& data) {
    const std::int64_t length = OpenSightLength(data);
    if (length == 0) return;
    char* section = writer.Begin(kOpenSightSectionKind, length);
    if (section == nullptr) return;
    WriteLe(section + kEntryCountOffset, static_cast<std::uint64_t>(data.openedLeaves.Count()), 4);
    WriteLe(section + kSightStoreyCountOffset,
            static_cast<std::uint64_t>(data.deletedStoreys.Count()), 4);
    char* entry = section + kSightHeadSize;
    for (const auto& [key, place] : data.openedLeaves.Entries()) {
        std::memcpy(entry, key.data(), key.size());
        WriteLeVector(entry + kLeafFrameOffset, place.origin);
        WriteLeVector(entry + kLeafFrameOffset + 24, place.zAxis);
        WriteLeVector(entry + kLeafFrameOffset + 48, place.xAxis);
        entry += kLeafEntrySize;
    }
    for (const CXGlobalIdKey& key : data.deletedStoreys.Keys()) {
        std::memcpy(entry, key.data(), key.size());
        entry += kGlobalIdLength;
    }
}

// The counts must fill the section exactly, so a section cut short or grown is not taken at all.
bool TakeOpenSight(CXProjectData& data, const char* section, std::int64_t length) {
    if (length < kSightHeadSize) return false;
    const std::int64_t leaves = ReadLe32(section + kEntryCountOffset);
    const std::int64_t storeys = ReadLe32(section + kSightStoreyCountOffset);
    if (kSightHeadSize + leaves * kLeafEntrySize + storeys * kGlobalIdLength != length) {
        return false;
    }
    data.openedLeaves.Clear();
    data.deletedStoreys = CXMadeProducts();
    const char* entry = section + kSightHeadSize;
    for (std::int64_t k = 0; k < leaves; ++k, entry += kLeafEntrySize) {
        CXGlobalIdKey key{};
        std::memcpy(key.data(), entry, key.size());
        const char* frame = entry + kLeafFrameOffset;
        data.openedLeaves.Note(key, CXLeafPlace{ReadLeVector(frame), ReadLeVector(frame + 24),
                                                ReadLeVector(frame + 48)});
    }
    TakeGlobalIds(data.deletedStoreys, entry, storeys);
    return true;
}

// Swaps the counts and the leaves' frames; false when its counts do not fill it.
bool SwapOpenSight(char* section, std::int64_t length) {
    if (length < kSightHeadSize) return false;
    SwapWord(section + kEntryCountOffset, 4);
    SwapWord(section + kSightStoreyCountOffset, 4);
    const std::int64_t leaves = ReadLe32(section + kEntryCountOffset);
    const std::int64_t storeys = ReadLe32(section + kSightStoreyCountOffset);
    if (kSightHeadSize + leaves * kLeafEntrySize + storeys * kGlobalIdLength != length) {
        return false;
    }
    for (std::int64_t k = 0; k < leaves; ++k) {
        char* frame = section + kSightHeadSize + k * kLeafEntrySize + kLeafFrameOffset;
        for (std::int64_t v = 0; v < kLeafFrameSize; v += 8) SwapWord(frame + v, 8);
    }
    return true;
}

}  // namespace project_data_block
