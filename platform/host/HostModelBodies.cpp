// HostModelBodies: built-in bodies of walls, meshes and roofs from their fields, of objects and
// lamps from their library parts' 3D scripts.
#include "platform/host/HostModelBodies.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

#include "platform/host/HostLibrary.h"
#include "platform/host/HostPrismBody.h"
#include "platform/host/HostProject.h"
#include "platform/host/HostScriptBodies.h"

namespace {

struct PlanPoint {
    double x = 0.0;
    double y = 0.0;
};

// Memo handles and their entry sizes: coordinates (x, y), sub-polygon ends and the per-point
// values of meshes.
constexpr std::size_t kCoordHandle = 0;
constexpr std::size_t kCoordSize = 16;
constexpr std::size_t kPendHandle = 1;
constexpr std::size_t kPendSize = 4;
constexpr std::size_t kValueHandle = 7;
constexpr std::size_t kValueSize = 8;
// Field offsets the bodies read beyond the named ones: the wall's end offset and outline point
// count, the mesh's coordinate count.
constexpr std::size_t kWallEndOffset = 136;
constexpr std::size_t kWallPointCount = 240;
constexpr std::size_t kMeshCoordCount = 160;

// The prism over the outline from bottom[k] up to top[k] at point k; the outline is turned
// counterclockwise first.
HostModelBody Prism(const std::vector<PlanPoint>& outline, const std::vector<double>& bottom,
                    const std::vector<double>& top, std::int32_t type, std::int32_t index,
                    double levelZ) {
    const std::size_t n = outline.size();
    double area = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const PlanPoint& a = outline[i];
        const PlanPoint& b = outline[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    std::vector<HostModelVertex> low;
    std::vector<HostModelVertex> high;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = area < 0.0 ? n - 1 - k : k;
        low.push_back({outline[i].x, outline[i].y, bottom[i]});
        high.push_back({outline[i].x, outline[i].y, top[i]});
    }
    HostModelBody body = BuildPrismBody(low, high);
    body.elementType = type;
    body.elementIndex = index;
    body.transformation[11] = levelZ;
    return body;
}

template <typename T>
T Field(const HostElement& element, std::size_t offset) {
    return ReadRecordField<T>(element.record, offset);
}

double StoreyLevel(const HostProject& project, const HostElement& element) {
    const HostStorey* storey =
        project.storeys.Find(Field<std::int16_t>(element, ElementField::kStorey));
    return storey != nullptr ? storey->level : 0.0;
}

// Entry k of a memo handle, null when the handle is too short.
const std::uint8_t* MemoEntry(const HostElement& element, std::size_t handle, std::int32_t k,
                              std::size_t size) {
    const HostBlock& block = element.memo.handles[handle];
    if (!block.has_value() || k < 0 || (static_cast<std::size_t>(k) + 1) * size > block->size()) {
        return nullptr;
    }
    return block->data() + static_cast<std::size_t>(k) * size;
}

// The closed outline of memo coordinates 1 to count (the last one repeats the first).
std::vector<PlanPoint> MemoOutline(const HostElement& element, std::int32_t count) {
    std::vector<PlanPoint> outline;
    for (std::int32_t k = 1; k < count; ++k) {
        const std::uint8_t* entry = MemoEntry(element, kCoordHandle, k, kCoordSize);
        if (entry == nullptr) break;
        outline.push_back({ReadRecordField<double>(entry, 0), ReadRecordField<double>(entry, 8)});
    }
    return outline;
}

// The box corners of a straight or trapezoid wall, measured from its reference line as the
// reference side (field 92) says.
std::vector<PlanPoint> WallCorners(const HostElement& wall, bool trapezoid) {
    const PlanPoint begin{Field<double>(wall, ElementField::kWallBeginX),
                          Field<double>(wall, ElementField::kWallBeginY)};
    const double dx = Field<double>(wall, ElementField::kWallEndX) - begin.x;
    const double dy = Field<double>(wall, ElementField::kWallEndY) - begin.y;
    const double length = std::hypot(dx, dy);
    if (!(length > 0.0)) return {};
    const double ux = dx / length, uy = dy / length;
    const double t1 = Field<double>(wall, ElementField::kWallThickness);
    const double o1 = Field<double>(wall, ElementField::kWallOffset);
    const double t2 = trapezoid ? Field<double>(wall, ElementField::kWallEndThickness) : t1;
    const double o2 = trapezoid ? Field<double>(wall, kWallEndOffset) : o1;
    const bool flipped = Field<std::int32_t>(wall, ElementField::kWallReferenceCode) != 0;
    const double plain[4][2] = {{0, -o1}, {length, -o2}, {length, t2 - o2}, {0, t1 - o1}};
    const double other[4][2] = {{0, o1}, {0, o1 - t1}, {length, o2 - t2}, {length, o2}};
    std::vector<PlanPoint> corners;
    for (const auto& c : flipped ? other : plain) {
        corners.push_back({begin.x + c[0] * ux - c[1] * uy, begin.y + c[0] * uy + c[1] * ux});
    }
    return corners;
}

std::vector<HostModelBody> WallBodies(const HostProject& project, const HostElement& wall,
                                      std::int32_t index) {
    const std::int32_t shape = Field<std::int32_t>(wall, ElementField::kWallShape);
    const bool curved = shape == 0 && Field<double>(wall, ElementField::kWallArcAngle) != 0.0;
    std::vector<PlanPoint> outline;
    if (shape == 2) {
        outline = MemoOutline(wall, Field<std::int32_t>(wall, kWallPointCount));
    } else if ((shape == 0 && !curved) || shape == 1) {
        outline = WallCorners(wall, shape == 1);
    }
    if (outline.size() < 3) return {};
    const double base = Field<double>(wall, ElementField::kWallBaseOffset);
    const double top = base + Field<double>(wall, ElementField::kWallHeight);
    return {Prism(outline, std::vector<double>(outline.size(), base),
                  std::vector<double>(outline.size(), top), HostType::kWall, index,
                  StoreyLevel(project, wall))};
}

std::vector<HostModelBody> MeshBodies(const HostElement& mesh, std::int32_t index) {
    const std::vector<PlanPoint> outline =
        MemoOutline(mesh, Field<std::int32_t>(mesh, kMeshCoordCount));
    if (outline.size() < 3) return {};
    const double base = Field<double>(mesh, ElementField::kMeshLevel);
    std::vector<double> top;
    for (std::int32_t k = 1; k <= static_cast<std::int32_t>(outline.size()); ++k) {
        const std::uint8_t* value = MemoEntry(mesh, kValueHandle, k, kValueSize);
        top.push_back(base + (value != nullptr ? ReadRecordField<double>(value, 0) : 0.0));
    }
    // The mesh's base level is absolute: its body needs no storey level.
    return {Prism(outline, std::vector<double>(outline.size(), base), top, HostType::kMesh, index,
                  0.0)};
}

// The roof as a plate on its plane: the upper face over the outline, its lower face on the roof
// plane through the pivot line at the level (rising to the left of the line, to the right with
// the rising flag off) the vertical thickness below it, the sides square to the plane.
std::vector<HostModelBody> RoofBodies(const HostProject& project, const HostElement& roof,
                                      std::int32_t index) {
    const std::uint8_t* end = MemoEntry(roof, kPendHandle, 1, kPendSize);
    if (end == nullptr) return {};
    std::vector<PlanPoint> outline = MemoOutline(roof, ReadRecordField<std::int32_t>(end, 0));
    if (outline.size() < 3) return {};
    const PlanPoint start{Field<double>(roof, ElementField::kRoofPivot),
                          Field<double>(roof, ElementField::kRoofPivot + 8)};
    double dx = Field<double>(roof, ElementField::kRoofPivot + 16) - start.x;
    double dy = Field<double>(roof, ElementField::kRoofPivot + 24) - start.y;
    const double length = std::hypot(dx, dy);
    if (!(length > 0.0)) return {};
    dx /= length;
    dy /= length;
    const double slope = roof.record[ElementField::kRoofRising] != 0
                             ? Field<double>(roof, ElementField::kRoofSlope)
                             : -Field<double>(roof, ElementField::kRoofSlope);
    const double level = Field<double>(roof, ElementField::kRoofLevel);
    const double vertical = Field<double>(roof, ElementField::kRoofThickness);
    // From a point of the upper face down to the lower one, against the plane's normal, which
    // leans away from the side the plane rises to; the plate is the vertical thickness times the
    // slope's cosine thick.
    const double across = vertical * std::cos(slope);
    const HostModelVertex down{-across * std::sin(slope) * dy, across * std::sin(slope) * dx,
                               -across * std::cos(slope)};
    double area = 0.0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const PlanPoint& a = outline[i];
        const PlanPoint& b = outline[(i + 1) % outline.size()];
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0.0) std::reverse(outline.begin(), outline.end());
    std::vector<HostModelVertex> low;
    std::vector<HostModelVertex> high;
    for (const PlanPoint& p : outline) {
        const double left = dx * (p.y - start.y) - dy * (p.x - start.x);
        const HostModelVertex top{p.x, p.y, level + vertical + left * std::tan(slope)};
        high.push_back(top);
        low.push_back({top.x + down.x, top.y + down.y, top.z + down.z});
    }
    HostModelBody body = BuildPrismBody(low, high);
    body.elementType = HostType::kRoof;
    body.elementIndex = index;
    body.transformation[11] = StoreyLevel(project, roof);
    return {body};
}

std::vector<HostModelBody> PlacedBodies(HostState& state, const HostElement& element,
                                        std::int32_t type, std::int32_t index) {
    const HostLibPart* part =
        state.Part<HostLibrary>().Get(Field<std::int32_t>(element, ElementField::kLibPart));
    if (part == nullptr) return {};
    const HostLibSection* script = part->Section(tectora::FourCc("3DSC"), 0);
    if (script == nullptr) return {};
    std::vector<HostModelBody> bodies = ReadScriptBodies(
        std::string_view(reinterpret_cast<const char*>(script->data.data()), script->data.size()));
    const double angle = Field<double>(element, ElementField::kObjectAngle);
    const double c = std::cos(angle), s = std::sin(angle);
    const double z = Field<double>(element, ElementField::kObjectLevel) +
                     StoreyLevel(state.Part<HostProject>(), element);
    const double placement[12] = {c, -s, 0, Field<double>(element, ElementField::kObjectX),
                                  s, c,  0, Field<double>(element, ElementField::kObjectY),
                                  0, 0,  1, z};
    for (HostModelBody& body : bodies) {
        body.elementType = type;
        body.elementIndex = index;
        std::copy(std::begin(placement), std::end(placement), body.transformation);
    }
    return bodies;
}

}  // namespace

std::vector<HostModelBody> BuildElementBodies(HostState& state, std::int32_t type,
                                              std::int32_t index) {
    const HostProject& project = state.Part<HostProject>();
    const HostElement* element = project.elements.Find(type, index);
    if (element == nullptr) return {};
    switch (type) {
        case HostType::kWall:
            return WallBodies(project, *element, index);
        case HostType::kMesh:
            return MeshBodies(*element, index);
        case HostType::kRoof:
            return RoofBodies(project, *element, index);
        case HostType::kObject:
        case HostType::kLamp:
            return PlacedBodies(state, *element, type, index);
        default:
            return {};
    }
}
