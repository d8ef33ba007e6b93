// Reading and writing fields of host records at their byte offsets, inside addon/elements only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

template <typename T>
T ReadField(const void* record, std::size_t offset) {
    T value;
    std::memcpy(&value, static_cast<const std::uint8_t*>(record) + offset, sizeof(T));
    return value;
}

template <typename T>
void WriteField(void* record, std::size_t offset, T value) {
    std::memcpy(static_cast<std::uint8_t*>(record) + offset, &value, sizeof(T));
}

// Copies at most capacity - 1 characters of text into the field and terminates it; the rest of
// the field is cleared. A null text gives the empty text.
inline void CopyBoundedText(char* field, std::size_t capacity, const char* text) {
    std::memset(field, 0, capacity);
    if (text == nullptr || capacity == 0) return;
    std::memcpy(field, text, strnlen(text, capacity - 1));
}

// Offsets of the host element record that these Parts read and write.
namespace HostOffset {
constexpr std::size_t kType = 0;
constexpr std::size_t kIndex = 8;
constexpr std::size_t kUniqueId = 12;
constexpr std::size_t kStorey = 28;
constexpr std::size_t kLayer = 30;
constexpr std::size_t kHasMemo = 32;
constexpr std::size_t kWallHeight = 96;
constexpr std::size_t kWallBaseOffset = 104;
constexpr std::size_t kWallBeginX = 208;
constexpr std::size_t kWallBeginY = 216;
constexpr std::size_t kWallEndX = 224;
constexpr std::size_t kWallEndY = 232;
constexpr std::size_t kLibIndex = 208;
constexpr std::size_t kOwnerWall = 224;
constexpr std::size_t kNextOpening = 232;
constexpr std::size_t kZoneLibIndex = 440;
constexpr std::size_t kObjectAngle = 88;
constexpr std::size_t kObjectLevel = 96;
constexpr std::size_t kObjectCleared = 120;
constexpr std::size_t kObjectX = 216;
constexpr std::size_t kObjectY = 224;
constexpr std::size_t kMeshLevel = 96;
}  // namespace HostOffset

// Memo handles, numbered by their offset / 4 in the memo record.
namespace MemoHandle {
constexpr int kCoords = 0;
constexpr int kPends = 1;
constexpr int kArcs = 2;
constexpr int kGables = 5;
constexpr int kEdges = 6;
constexpr int kValues = 7;
constexpr int kLines = 8;
constexpr int kEntries = 9;
}  // namespace MemoHandle
