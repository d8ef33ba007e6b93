// FrameSections: sections 110 and 111 of the project-data block, the site's and the buildings'
// kept frames, and 112, the building and host level of each storey.
#include "exchange/projectdata/ProjectDataSections.h"

namespace project_data_block {

namespace {

constexpr std::int64_t kSiteFrameLength = 144;
constexpr std::int64_t kBuildingFrameLength = 104;
constexpr std::int64_t kStoreyBuildingLength = 64;
constexpr std::int64_t kStoreyBuildingIdOffset = 40;
constexpr std::int64_t kFrameOriginOffset = 32;
constexpr std::int64_t kFrameVectorsSize = 72;  // origin, Z axis and X direction
constexpr std::int64_t kReferenceFlagsOffset = 104;
constexpr std::int64_t kLatitudeOffset = 108;
constexpr std::int64_t kLongitudeOffset = 120;
constexpr std::int64_t kRefElevationOffset = 136;
constexpr std::uint32_t kHasLatitude = 1;
constexpr std::uint32_t kHasLongitude = 2;
constexpr std::uint32_t kHasElevation = 4;

bool IsKept(const CXSpatialFrame& frame) { return frame.globalId.Length() == kGlobalIdLength; }

bool IsKept(const CXStoreyBuilding& noted) {
    return noted.storeyId.Length() == kGlobalIdLength &&
           noted.buildingId.Length() == kGlobalIdLength;
}

void TakeFrame(CXSpatialFrame& frame, const char* section) {
    frame.globalId.Assign(section + kGlobalIdOffset);
    const char* vectors = section + kFrameOriginOffset;
    frame.origin = ReadLeVector(vectors);
    frame.axis = ReadLeVector(vectors + 24);
    frame.refDirection = ReadLeVector(vectors + 48);
}

void TakeAngle(std::int32_t (&angle)[3], const char* parts) {
    for (int k = 0; k < 3; ++k) angle[k] = static_cast<std::int32_t>(ReadLe32(parts + 4 * k));
}

// The GlobalId and the three vectors of a frame into a section begun at that kind and length;
// the section's start, null when the frame is not kept or does not fit.
char* WriteFrame(SectionWriter& writer, std::int32_t kind, std::int64_t length,
                 const CXSpatialFrame& frame) {
    if (!IsKept(frame)) return nullptr;
    char* section = writer.Begin(kind, length);
    if (section == nullptr) return nullptr;
    std::memcpy(section + kGlobalIdOffset, frame.globalId.CStr(), kGlobalIdLength);
    char* vectors = section + kFrameOriginOffset;
    for (const P3Vector* v : {&frame.origin, &frame.axis, &frame.refDirection}) {
        WriteLeVector(vectors, *v);
        vectors += 24;
    }
    return section;
}

void WriteAngle(char* parts, const std::int32_t (&angle)[3]) {
    for (int k = 0; k < 3; ++k) WriteLe(parts + 4 * k, static_cast<std::uint32_t>(angle[k]), 4);
}

}  // namespace

// The bytes of the kept frames and of the storeys' buildings.
std::int64_t FramesLength(const CXProjectData& data) {
    std::int64_t length = IsKept(data.siteFrame) ? kSiteFrameLength : 0;
    if (IsKept(data.buildingFrame)) length += kBuildingFrameLength;
    for (std::int32_t i = 0; i < data.otherBuildingFrames.Count(); ++i) {
        if (IsKept(data.otherBuildingFrames.GetAt(i))) length += kBuildingFrameLength;
    }
    for (std::int32_t i = 0; i < data.storeyBuildings.Count(); ++i) {
        if (IsKept(data.storeyBuildings.GetAt(i))) length += kStoreyBuildingLength;
    }
    return length;
}

void WriteFrames(SectionWriter& writer, const CXProjectData& data) {
    const CXSiteFrame& site = data.siteFrame;
    if (char* section = WriteFrame(writer, kSiteFrameSectionKind, kSiteFrameLength, site)) {
        const std::uint32_t flags = (site.hasLatitude ? kHasLatitude : 0) |
                                    (site.hasLongitude ? kHasLongitude : 0) |
                                    (site.hasElevation ? kHasElevation : 0);
        WriteLe(section + kReferenceFlagsOffset, flags, 4);
        WriteAngle(section + kLatitudeOffset, site.latitude);
        WriteAngle(section + kLongitudeOffset, site.longitude);
        WriteLeDouble(section + kRefElevationOffset, site.elevation);
    }
    WriteFrame(writer, kBuildingFrameSectionKind, kBuildingFrameLength, data.buildingFrame);
    for (std::int32_t i = 0; i < data.otherBuildingFrames.Count(); ++i) {
        WriteFrame(writer, kBuildingFrameSectionKind, kBuildingFrameLength,
                   data.otherBuildingFrames.GetAt(i));
    }
    for (std::int32_t i = 0; i < data.storeyBuildings.Count(); ++i) {
        const CXStoreyBuilding& noted = data.storeyBuildings.GetAt(i);
        if (!IsKept(noted)) continue;
        char* section = writer.Begin(kStoreyBuildingSectionKind, kStoreyBuildingLength);
        if (section == nullptr) return;
        std::memcpy(section + kGlobalIdOffset, noted.storeyId.CStr(), kGlobalIdLength);
        WriteLeDouble(section + kElevationOffset, noted.level);
        std::memcpy(section + kStoreyBuildingIdOffset, noted.buildingId.CStr(), kGlobalIdLength);
    }
}

bool TakeSiteFrame(CXProjectData& data, const char* section, std::int64_t length) {
    if (length != kSiteFrameLength || !HasGlobalIdField(section)) return false;
    CXSiteFrame& frame = data.siteFrame;
    TakeFrame(frame, section);
    const std::uint32_t flags = ReadLe32(section + kReferenceFlagsOffset);
    frame.hasLatitude = (flags & kHasLatitude) != 0;
    frame.hasLongitude = (flags & kHasLongitude) != 0;
    frame.hasElevation = (flags & kHasElevation) != 0;
    TakeAngle(frame.latitude, section + kLatitudeOffset);
    TakeAngle(frame.longitude, section + kLongitudeOffset);
    frame.elevation = ReadLeDouble(section + kRefElevationOffset);
    return true;
}

bool TakeBuildingFrame(CXProjectData& data, const char* section, std::int64_t length) {
    if (length != kBuildingFrameLength || !HasGlobalIdField(section)) return false;
    const bool first = data.buildingFrame.globalId.Length() == 0;
    TakeFrame(first ? data.buildingFrame : data.otherBuildingFrames.Append({}), section);
    return true;
}

bool TakeStoreyBuilding(CXProjectData& data, const char* section, std::int64_t length) {
    if (length != kStoreyBuildingLength || !HasGlobalIdField(section) ||
        !HasGlobalIdField(section + kStoreyBuildingIdOffset - kGlobalIdOffset)) {
        return false;
    }
    CXStoreyBuilding& noted = data.storeyBuildings.Append({});
    noted.storeyId.Assign(section + kGlobalIdOffset);
    noted.level = ReadLeDouble(section + kElevationOffset);
    noted.buildingId.Assign(section + kStoreyBuildingIdOffset);
    return true;
}

// Swaps the words of a kept frame section: its vectors and, in a site's, the reference point.
bool SwapFrame(char* section, std::uint32_t kind, std::int64_t length) {
    if (length < (kind == kSiteFrameSectionKind ? kSiteFrameLength : kBuildingFrameLength)) {
        return false;
    }
    for (std::int64_t k = 0; k < kFrameVectorsSize; k += 8) {
        SwapWord(section + kFrameOriginOffset + k, 8);
    }
    if (kind != kSiteFrameSectionKind) return true;
    for (std::int64_t k = kReferenceFlagsOffset; k < kRefElevationOffset - 4; k += 4) {
        SwapWord(section + k, 4);
    }
    SwapWord(section + kRefElevationOffset, 8);
    return true;
}

bool SwapStoreyBuilding(char* section, std::int64_t length) {
    if (length < kStoreyBuildingLength) return false;
    SwapWord(section + kElevationOffset, 8);
    return true;
}

}  // namespace project_data_block
