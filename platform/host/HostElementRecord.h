// The 600-byte element record that the host keeps for every element, its types and errors.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/tectora/ElementRecordFields.h"

// The record as the host exchanges it: native byte order, fields at fixed offsets. The header
// (type, index, unique id, storey, layer, memo flag) is the same for every element type.
using HostElementBytes = std::array<std::uint8_t, 600>;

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
T ReadRecordField(const HostElementBytes& record, std::size_t offset) {
    return ReadRecordField<T>(record.data(), offset);
}

template <typename T>
void WriteRecordField(HostElementBytes& record, std::size_t offset, T value) {
    WriteRecordField<T>(record.data(), offset, value);
}
