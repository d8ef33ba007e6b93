// The 600-byte element record that the host keeps for every element, with its field offsets.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The record as the host exchanges it: native byte order, fields at fixed offsets. The header
// (type, index, unique id, storey, layer, memo flag) is the same for every element type.
using HostElementBytes = std::array<std::uint8_t, 600>;

// Offsets of the fields that the host itself reads or maintains.
namespace HostField {
constexpr std::size_t kType = 0;
constexpr std::size_t kIndex = 8;
constexpr std::size_t kUniqueId = 12;
constexpr std::size_t kStorey = 28;
constexpr std::size_t kLayer = 30;
constexpr std::size_t kHasMemo = 32;
// Walls.
constexpr std::size_t kWallShape = 88;
constexpr std::size_t kWallReferenceCode = 92;
constexpr std::size_t kWallHeight = 96;
constexpr std::size_t kWallBaseOffset = 104;
constexpr std::size_t kWallThickness = 112;
constexpr std::size_t kWallEndThickness = 120;
constexpr std::size_t kWallOffset = 128;
constexpr std::size_t kWallIdText = 160;
constexpr std::size_t kWallBeginX = 208;
constexpr std::size_t kWallBeginY = 216;
constexpr std::size_t kWallEndX = 224;
constexpr std::size_t kWallEndY = 232;
constexpr std::size_t kWallArcAngle = 280;
constexpr std::size_t kWallFirstWindow = 292;
constexpr std::size_t kWallFirstDoor = 296;
// Windows and doors.
constexpr std::size_t kOpeningWidth = 88;
constexpr std::size_t kOpeningHeight = 104;
constexpr std::size_t kOpeningIdText = 160;
constexpr std::size_t kOpeningLibPart = 208;
constexpr std::size_t kOpeningPosition = 216;
constexpr std::size_t kOpeningOwnerWall = 224;
constexpr std::size_t kOpeningNext = 232;
}  // namespace HostField

// Element type ids the host knows (1 to 27) and those it treats specially.
namespace HostType {
constexpr std::int32_t kWall = 1;
constexpr std::int32_t kColumn = 2;
constexpr std::int32_t kBeam = 3;
constexpr std::int32_t kWindow = 4;
constexpr std::int32_t kDoor = 5;
constexpr std::int32_t kObject = 6;
constexpr std::int32_t kLamp = 7;
constexpr std::int32_t kSlab = 8;
constexpr std::int32_t kRoof = 9;
constexpr std::int32_t kMesh = 10;
constexpr std::int32_t kZone = 17;
constexpr std::int32_t kLine = 19;
constexpr std::int32_t kArc = 21;
constexpr std::int32_t kCircle = 22;
constexpr std::int32_t kLast = 27;
}  // namespace HostType

// Error codes with which the stand-in host refuses a request.
namespace HostError {
constexpr std::uint32_t kBadType = 0x81060070;
constexpr std::uint32_t kBadIndex = 0x81060071;
constexpr std::uint32_t kBadId = 0x81060072;
constexpr std::uint32_t kBadName = 0x81060073;
constexpr std::uint32_t kBadParameter = 0x81060074;
constexpr std::uint32_t kNameInUse = 0x81060075;
}  // namespace HostError

template <typename T>
T ReadHostField(const std::uint8_t* record, std::size_t offset) {
    T value;
    std::memcpy(&value, record + offset, sizeof(T));
    return value;
}

template <typename T>
void WriteHostField(std::uint8_t* record, std::size_t offset, T value) {
    std::memcpy(record + offset, &value, sizeof(T));
}

template <typename T>
T ReadHostField(const HostElementBytes& record, std::size_t offset) {
    return ReadHostField<T>(record.data(), offset);
}

template <typename T>
void WriteHostField(HostElementBytes& record, std::size_t offset, T value) {
    WriteHostField<T>(record.data(), offset, value);
}
