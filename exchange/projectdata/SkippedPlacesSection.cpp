// SkippedPlacesSection: writing, reading and byte-order conversion of the section of the records
// the read of the file last opened could not read.
#include "exchange/projectdata/SkippedPlacesSection.h"

#include <algorithm>

namespace {

constexpr std::int64_t kPlacesHeadSize = 12;
constexpr std::int64_t kPlacesCountOffset = 8;
constexpr std::int64_t kPlaceEntrySize = 12;
constexpr std::int64_t kPlaceWordSize = 4;
constexpr std::uint32_t kRepeatedFlag = 1;

std::uint32_t PlaceWordAt(const char* bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

void PutPlaceWord(char* bytes, std::uint32_t value) {
    for (int k = 0; k < kPlaceWordSize; ++k) bytes[k] = static_cast<char>(value >> (8 * k));
}

// The count of entries the section holds, when its count word fills it exactly; -1 otherwise.
std::int64_t PlaceCount(const char* section, std::int64_t length) {
    if (length < kPlacesHeadSize) return -1;
    const std::int64_t count = PlaceWordAt(section + kPlacesCountOffset);
    return kPlacesHeadSize + count * kPlaceEntrySize == length ? count : -1;
}

void SwapPlaceWord(char* bytes) { std::reverse(bytes, bytes + kPlaceWordSize); }

}  // namespace

std::int64_t SkippedPlacesLength(const std::vector<CXSkippedPlace>& places) {
    if (places.empty()) return 0;
    return kPlacesHeadSize + static_cast<std::int64_t>(places.size()) * kPlaceEntrySize;
}

void WriteSkippedPlaces(char* section, const std::vector<CXSkippedPlace>& places) {
    PutPlaceWord(section + kPlacesCountOffset, static_cast<std::uint32_t>(places.size()));
    char* entry = section + kPlacesHeadSize;
    for (const CXSkippedPlace& place : places) {
        PutPlaceWord(entry, place.number);
        PutPlaceWord(entry + kPlaceWordSize, place.line);
        PutPlaceWord(entry + 2 * kPlaceWordSize, place.repeated ? kRepeatedFlag : 0);
        entry += kPlaceEntrySize;
    }
}

bool TakeSkippedPlaces(std::vector<CXSkippedPlace>& places, const char* section,
                       std::int64_t length) {
    const std::int64_t count = PlaceCount(section, length);
    if (count < 0) return false;
    const char* entry = section + kPlacesHeadSize;
    for (std::int64_t k = 0; k < count; ++k, entry += kPlaceEntrySize) {
        places.push_back({PlaceWordAt(entry), PlaceWordAt(entry + kPlaceWordSize),
                          (PlaceWordAt(entry + 2 * kPlaceWordSize) & kRepeatedFlag) != 0});
    }
    return true;
}

bool SwapSkippedPlaces(char* section, std::int64_t length) {
    if (length < kPlacesHeadSize) return false;
    SwapPlaceWord(section + kPlacesCountOffset);
    const std::int64_t count = PlaceCount(section, length);
    if (count < 0) return false;
    char* word = section + kPlacesHeadSize;
    for (std::int64_t k = 0; k < count * (kPlaceEntrySize / kPlaceWordSize); ++k) {
        SwapPlaceWord(word + k * kPlaceWordSize);
    }
    return true;
}
