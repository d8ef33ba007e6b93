// The host's element record: byte offsets of its named fields; reading and writing record fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Every element record starts with the same header (type, index, unique id, storey, layer, memo
// flag); the fields behind it depend on the element type, so one offset can name different
// fields of different types.
namespace ElementField {
constexpr std::size_t kType = 0;
constexpr std::size_t kIndex = 8;
constexpr std::size_t kUniqueId = 12;
constexpr std::size_t kStorey = 28;
constexpr std::size_t kLayer = 30;
constexpr std::size_t kHasMemo = 32;
// Walls.
constexpr std::size_t kWallShape = 88;
constexpr std::size_t kWallFill = 74;
// Reference-side, opposite-side and side materials: three 16-bit indexes.
constexpr std::size_t kWallMaterials = 76;
constexpr std::size_t kWallReferenceCode = 92;
constexpr std::size_t kWallHeight = 96;
constexpr std::size_t kWallBaseOffset = 104;
constexpr std::size_t kWallThickness = 112;
constexpr std::size_t kWallEndThickness = 120;
constexpr std::size_t kWallOffset = 128;
constexpr std::size_t kWallEndOffset = 136;
constexpr std::size_t kWallIdText = 160;
constexpr std::size_t kWallBeginX = 208;
constexpr std::size_t kWallBeginY = 216;
constexpr std::size_t kWallEndX = 224;
constexpr std::size_t kWallEndY = 232;
constexpr std::size_t kWallArcAngle = 280;
constexpr std::size_t kWallFirstWindow = 292;
constexpr std::size_t kWallFirstDoor = 296;
// Windows, doors, objects and lamps: the library part they place.
constexpr std::size_t kLibPart = 208;
// Windows and doors.
constexpr std::size_t kOpeningWidth = 88;
constexpr std::size_t kOpeningLowerEdge = 96;
constexpr std::size_t kOpeningHeight = 104;
constexpr std::size_t kOpeningIdText = 160;
constexpr std::size_t kOpeningPosition = 216;
constexpr std::size_t kOpeningOwnerWall = 224;
constexpr std::size_t kOpeningNext = 232;
// The reveal: the frame's distance from the wall's reference side.
constexpr std::size_t kOpeningReveal = 112;
// Three flag bytes: mirrored (a door's left-handed flag), the opening side (the side flag: the
// frame set from the other side of the wall) and the reference side.
constexpr std::size_t kOpeningMirrored = 244;
constexpr std::size_t kOpeningSide = 245;
constexpr std::size_t kOpeningReferenceSide = 246;
// The 16-character ID texts of the other types (walls and openings have theirs above): columns,
// objects and lamps share one place.
constexpr std::size_t kPlacedIdText = 136;
constexpr std::size_t kBeamIdText = 168;
constexpr std::size_t kSlabIdText = 104;
constexpr std::size_t kRoofIdText = 120;
constexpr std::size_t kMeshIdText = 112;
constexpr std::size_t kZoneIdText = 72;
// Columns: core width and depth, veneer thickness, height and base offset.
constexpr std::size_t kColumnCoreWidth = 96;
constexpr std::size_t kColumnCoreDepth = 104;
constexpr std::size_t kColumnVeneerThickness = 112;
constexpr std::size_t kColumnHeight = 120;
constexpr std::size_t kColumnBaseOffset = 128;
// Columns: the round flag (a byte), the centre and the angle in radians.
constexpr std::size_t kColumnRound = 85;
constexpr std::size_t kColumnCentreX = 184;
constexpr std::size_t kColumnCentreY = 192;
constexpr std::size_t kColumnAngle = 200;
// Beams: height, width, offset of the reference line, level of the top and the line's ends.
constexpr std::size_t kBeamHeight = 136;
constexpr std::size_t kBeamWidth = 144;
constexpr std::size_t kBeamOffset = 152;
constexpr std::size_t kBeamLevel = 160;
constexpr std::size_t kBeamBeginX = 216;
constexpr std::size_t kBeamBeginY = 224;
constexpr std::size_t kBeamEndX = 232;
constexpr std::size_t kBeamEndY = 240;
// Slabs and roofs: the fill or composite (16-bit) and the three side materials (16-bit each).
constexpr std::size_t kSurfaceFill = 68;
constexpr std::size_t kSurfaceMaterials = 78;
// Slabs.
constexpr std::size_t kSlabThickness = 88;
constexpr std::size_t kSlabLevel = 96;
// Roofs: the kind (32-bit), the thickness measured vertically, the slope in radians, the pivot
// line's two plan points (four doubles) and the rising flag (one byte).
constexpr std::size_t kRoofKind = 88;
constexpr std::size_t kRoofLevel = 96;
constexpr std::size_t kRoofThickness = 104;
constexpr std::size_t kRoofSlope = 112;
constexpr std::size_t kRoofPivot = 184;
constexpr std::size_t kRoofRising = 216;
// Objects and lamps.
constexpr std::size_t kObjectAngle = 88;
constexpr std::size_t kObjectLevel = 96;
constexpr std::size_t kObjectCleared = 120;
constexpr std::size_t kObjectX = 216;
constexpr std::size_t kObjectY = 224;
// Meshes.
constexpr std::size_t kMeshLevel = 96;
// Zones: the name (255 characters) and the number (31 characters) are NUL-terminated texts.
constexpr std::size_t kZoneName = 88;
constexpr std::size_t kZoneNameCapacity = 255;
constexpr std::size_t kZoneNumber = 344;
constexpr std::size_t kZoneNumberCapacity = 31;
constexpr std::size_t kZoneLibPart = 440;
// Zones: the bottom level over the storey and the height.
constexpr std::size_t kZoneLevel = 376;
constexpr std::size_t kZoneHeight = 384;
}  // namespace ElementField

// A wall's two faces across its reference line, left of the line positive.
struct WallFaces {
    double right = 0.0;
    double left = 0.0;
};

// The faces of a wall of this thickness, offset and reference-line code, the one reading of the
// offset that every maker and reader of walls shares: code 0 lays the body from -offset to the
// left of the line, codes 1 and 3 centre it on the line (the offset is not read), code 2 (and
// any other) lays it from offset to the right.
constexpr WallFaces WallFacesOf(double thickness, double offset, std::int32_t code) {
    if (code == 0) return {-offset, thickness - offset};
    if (code == 1 || code == 3) return {-thickness / 2.0, thickness / 2.0};
    return {offset - thickness, offset};
}

// Fields of any host record (elements, attributes, ...) read and written at their byte offsets,
// in native byte order.
template <typename T>
T ReadRecordField(const void* record, std::size_t offset) {
    T value;
    std::memcpy(&value, static_cast<const std::uint8_t*>(record) + offset, sizeof(T));
    return value;
}

template <typename T>
void WriteRecordField(void* record, std::size_t offset, T value) {
    std::memcpy(static_cast<std::uint8_t*>(record) + offset, &value, sizeof(T));
}
