// SkippedPlacesSection: writing, reading and byte-order conversion of the section of the records
// the read of the file last opened could not read.
#include "exchange/projectdata/SkippedPlacesSection.h"

#include "exchange/projectdata/ProjectDataBytes.h"

namespace {

using project_data_block::ReadLe32;
using project_data_block::SwapWord;
using project_data_block::WriteLe;

constexpr std::int64_t kPlacesHeadSize = 12;
constexpr std::int64_t kPlacesCountOffset = 8;
constexpr std::int64_t kPlaceEntrySize = 12;
constexpr std::int64_t kPlaceWordSize = 4;
constexpr std::uint32_t kRepeatedFlag = 1;

// The count of entries the section holds, when its count word fills it exactly; -1 otherwise.
std::int64_t PlaceCount(const char* section, std::int64_t length) {
    if (length < kPlacesHeadSize) return -1;
    const std::int64_t count = ReadLe32(section + kPlacesCountOffset);
    return kPlacesHeadSize + count * kPlaceEntrySize == length ? count : -1;
}

}  // namespace

std::int64_t SkippedPlacesLength(const std::vector<CXSkippedPlace>& places) {
    if (places.empty()) return 0;
    return kPlacesHeadSize + static_cast<std::int64_t>(places.size()) * kPlaceEntrySize;
}

void WriteSkippedPlaces(char* section, const std::vector<CXSkippedPlace>& places) {
    WriteLe(section + kPlacesCountOffset, places.size(), kPlaceWordSize);
    char* entry = section + kPlacesHeadSize;
    for (const CXSkippedPlace& place : places) {
        WriteLe(entry, place.number, kPlaceWordSize);
        WriteLe(entry + kPlaceWordSize, place.line, kPlaceWordSize);
        WriteLe(entry + 2 * kPlaceWordSize, place.repeated ? kRepeatedFlag : 0, kPlaceWordSize);
        entry += kPlaceEntrySize;
    }
}

bool TakeSkippedPlaces(std::vector<CXSkippedPlace>& places, const char* section,
                       std::int64_t length) {
    const std::int64_t count = PlaceCount(section, length);
    if (count < 0) return false;
    const char* entry = section + kPlacesHeadSize;
    for (std::int64_t k = 0; k < count; ++k, entry += kPlaceEntrySize) {
        places.push_back({ReadLe32(entry), ReadLe32(entry + kPlaceWordSize),
                          (ReadLe32(entry + 2 * kPlaceWordSize) & kRepeatedFlag) != 0});
    }
    return true;
}

bool SwapSkippedPlaces(char* section, std::int64_t length) {
    if (length < kPlacesHeadSize) return false;
    SwapWord(section + kPlacesCountOffset, kPlaceWordSize);
    const std::int64_t count = PlaceCount(section, length);
    if (count < 0) return false;
    char* word = section + kPlacesHeadSize;
    for (std::int64_t k = 0; k < count * (kPlaceEntrySize / kPlaceWordSize); ++k) {
        SwapWord(word + k * kPlaceWordSize, kPlaceWordSize);
    }
    return true;
}
