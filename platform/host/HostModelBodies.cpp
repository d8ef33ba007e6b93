// HostModelBodies: built-in bodies of walls, meshes and roofs from their fields, of objects and
// lamps from their library parts' 3D scripts.
#include "platform/host/HostModelBodies.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <numbers>
#include <string_view>
#include <utility>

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
constexpr std::size_t kGableHandle = 5;
constexpr std::size_t kGableSize = 88;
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

// The plane (nx, ny, nz) . p = d; a cut keeps the half space (nx, ny, nz) . p <= d.
struct CutPlane {
    double nx = 0.0;
    double ny = 0.0;
    double nz = 0.0;
    double d = 0.0;
};

// The faces of the body as loops of their start vertices (1-based), contour breaks left out.
std::vector<std::vector<std::int32_t>> BodyLoops(const HostModelBody& body) {
    std::vector<std::vector<std::int32_t>> loops;
    for (const HostModelPolygon& polygon : body.polygons) {
        std::vector<std::int32_t>& loop = loops.emplace_back();
        for (std::uint32_t k = polygon.firstEdge; k <= polygon.lastEdge; ++k) {
            const std::int32_t e = body.polygonEdges[k - 1];
            if (e == 0) continue;
            const HostModelEdge& edge = body.edges[static_cast<std::size_t>(std::abs(e) - 1)];
            loop.push_back(e > 0 ? edge.vertex1 : edge.vertex2);
        }
    }
    return loops;
}

// The body cut down to the plane's half space: each face clipped to it, the opening closed by
// faces on the plane (one for a convex body). A vertex within 1e-9 of the plane lies on it. The
// body stays as it is when nothing lies beyond the plane; false when nothing is left of it.
bool CutBody(HostModelBody& body, const CutPlane& plane) {
    constexpr double kOnPlane = 1e-9;
    std::vector<HostModelVertex> vertices = body.vertices;
    std::vector<double> distance;
    std::vector<int> side;  // -1 kept, 0 on the plane, 1 cut away
    for (const HostModelVertex& v : vertices) {
        const double s = plane.nx * v.x + plane.ny * v.y + plane.nz * v.z - plane.d;
        distance.push_back(s);
        side.push_back(s < -kOnPlane ? -1 : s > kOnPlane ? 1 : 0);
    }
    if (std::find(side.begin(), side.end(), 1) == side.end()) return true;
    if (std::find(side.begin(), side.end(), -1) == side.end()) return false;
    // The vertex made where an edge crosses the plane, once for both faces of the edge.
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> crossings;
    const auto crossing = [&](std::int32_t a, std::int32_t b) {
        if (a > b) std::swap(a, b);
        const auto [at, added] = crossings.try_emplace({a, b}, 0);
        if (added) {
            const HostModelVertex& p = vertices[static_cast<std::size_t>(a - 1)];
            const HostModelVertex& q = vertices[static_cast<std::size_t>(b - 1)];
            const double t = distance[static_cast<std::size_t>(a - 1)] /
                             (distance[static_cast<std::size_t>(a - 1)] -
                              distance[static_cast<std::size_t>(b - 1)]);
            vertices.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y),
                                p.z + t * (q.z - p.z)});
            distance.push_back(0.0);
            side.push_back(0);
            at->second = static_cast<std::int32_t>(vertices.size());
        }
        return at->second;
    };
    const auto sideOf = [&](std::int32_t v) { return side[static_cast<std::size_t>(v - 1)]; };
    std::vector<std::vector<std::int32_t>> loops;
    // The edges on the plane that the kept faces leave open, run backwards: the cut faces' edges.
    std::map<std::int32_t, std::int32_t> capNext;
    for (const std::vector<std::int32_t>& loop : BodyLoops(body)) {
        if (std::none_of(loop.begin(), loop.end(), [&](std::int32_t v) { return sideOf(v) < 0; })) {
            continue;
        }
        std::vector<std::int32_t> kept;
        for (std::size_t i = 0; i < loop.size(); ++i) {
            const std::int32_t a = loop[i];
            const std::int32_t b = loop[(i + 1) % loop.size()];
            if (sideOf(a) <= 0) kept.push_back(a);
            if (sideOf(a) * sideOf(b) < 0) kept.push_back(crossing(a, b));
        }
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const std::int32_t a = kept[i];
            const std::int32_t b = kept[(i + 1) % kept.size()];
            if (sideOf(a) != 0 || sideOf(b) != 0) continue;
            // An edge on the plane that two kept faces share is no edge of the cut.
            const auto shared = capNext.find(a);
            if (shared != capNext.end() && shared->second == b) {
                capNext.erase(shared);
            } else {
                capNext[b] = a;
            }
        }
        loops.push_back(std::move(kept));
    }
    while (!capNext.empty()) {
        std::vector<std::int32_t> cap;
        std::int32_t v = capNext.begin()->first;
        for (auto next = capNext.find(v); next != capNext.end(); next = capNext.find(v)) {
            cap.push_back(v);
            v = next->second;
            capNext.erase(next);
        }
        if (cap.size() >= 3) loops.push_back(std::move(cap));
    }
    // The vertices left, renumbered in their order.
    std::vector<std::int32_t> number(vertices.size(), 0);
    for (const std::vector<std::int32_t>& loop : loops) {
        for (std::int32_t v : loop) number[static_cast<std::size_t>(v - 1)] = 1;
    }
    std::vector<HostModelVertex> used;
    for (std::size_t k = 0; k < vertices.size(); ++k) {
        if (number[k] == 0) continue;
        used.push_back(vertices[k]);
        number[k] = static_cast<std::int32_t>(used.size());
    }
    for (std::vector<std::int32_t>& loop : loops) {
        for (std::int32_t& v : loop) v = number[static_cast<std::size_t>(v - 1)];
    }
    HostModelBody cut = BuildLoopBody(used, loops);
    cut.elementType = body.elementType;
    cut.elementIndex = body.elementIndex;
    std::copy(std::begin(body.transformation), std::end(body.transformation),
              std::begin(cut.transformation));
    body = std::move(cut);
    return true;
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

// The box corners of a straight or trapezoid wall, its faces laid across its reference line as
// its reference-line code reads its offsets (WallFacesOf) at either end.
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
    const std::int32_t code = Field<std::int32_t>(wall, ElementField::kWallReferenceCode);
    const WallFaces start = WallFacesOf(t1, o1, code);
    const WallFaces end = WallFacesOf(t2, o2, code);
    const double corners[4][2] = {
        {0, start.right}, {length, end.right}, {length, end.left}, {0, start.left}};
    std::vector<PlanPoint> outline;
    for (const auto& c : corners) {
        outline.push_back({begin.x + c[0] * ux - c[1] * uy, begin.y + c[0] * uy + c[1] * ux});
    }
    return outline;
}

// The outline of a curved wall (its reference line an arc of its arc angle, counterclockwise
// when positive) between its faces, each face's arc taken as chords of at most 6 degrees.
std::vector<PlanPoint> CurvedWallOutline(const HostElement& wall) {
    constexpr double kPi = std::numbers::pi;
    const PlanPoint begin{Field<double>(wall, ElementField::kWallBeginX),
                          Field<double>(wall, ElementField::kWallBeginY)};
    const PlanPoint end{Field<double>(wall, ElementField::kWallEndX),
                        Field<double>(wall, ElementField::kWallEndY)};
    const double angle = Field<double>(wall, ElementField::kWallArcAngle);
    const double chord = std::hypot(end.x - begin.x, end.y - begin.y);
    if (!(chord > 0.0) || !std::isfinite(angle) || std::fabs(angle) >= 2.0 * kPi) return {};
    // The centre lies on the chord's bisector, to the left of a counterclockwise arc.
    const double ux = (end.x - begin.x) / chord, uy = (end.y - begin.y) / chord;
    const double toCentre = chord / 2.0 / std::tan(angle / 2.0);
    const PlanPoint centre{(begin.x + end.x) / 2.0 - uy * toCentre,
                           (begin.y + end.y) / 2.0 + ux * toCentre};
    const double radius = std::hypot(begin.x - centre.x, begin.y - centre.y);
    const double start = std::atan2(begin.y - centre.y, begin.x - centre.x);
    const WallFaces faces =
        WallFacesOf(Field<double>(wall, ElementField::kWallThickness),
                    Field<double>(wall, ElementField::kWallOffset),
                    Field<std::int32_t>(wall, ElementField::kWallReferenceCode));
    // A face at distance y to the left of the arc lies y nearer the centre of a counterclockwise
    // arc and y farther from that of a clockwise one.
    const double side = angle > 0.0 ? -1.0 : 1.0;
    const double rightRadius = radius + side * faces.right;
    const double leftRadius = radius + side * faces.left;
    if (!(rightRadius >= 0.0) || !(leftRadius >= 0.0)) return {};
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(angle) / (kPi / 30.0))));
    std::vector<PlanPoint> outline;
    const auto onFace = [&](double r, int k) {
        const double phi = start + angle * k / steps;
        outline.push_back({centre.x + r * std::cos(phi), centre.y + r * std::sin(phi)});
    };
    for (int k = 0; k <= steps; ++k) onFace(rightRadius, k);
    // Along the right face and back along the left one: counterclockwise, as for a straight wall.
    for (int k = steps; k >= 0; --k) onFace(leftRadius, k);
    return outline;
}

// The wall's gables that reach over its whole length, as planes in project coordinates above the
// storey. A gable is given in the wall's frame: from its begin point at its base offset, x along
// the wall (a curved wall's tangent at its begin), y to its left. A gable limited to a strip of
// the wall, or the gables of a wall without length, cut nothing.
std::vector<CutPlane> WallGables(const HostElement& wall) {
    const HostBlock& block = wall.memo.handles[kGableHandle];
    const double bx = Field<double>(wall, ElementField::kWallBeginX);
    const double by = Field<double>(wall, ElementField::kWallBeginY);
    const double dx = Field<double>(wall, ElementField::kWallEndX) - bx;
    const double dy = Field<double>(wall, ElementField::kWallEndY) - by;
    const double length = std::hypot(dx, dy);
    if (!block.has_value() || !(length > 0.0)) return {};
    // The tangent at a curved wall's begin turns from its chord by half its arc angle.
    const bool curved = Field<std::int32_t>(wall, ElementField::kWallShape) == 0;
    const double half = curved ? -Field<double>(wall, ElementField::kWallArcAngle) / 2.0 : 0.0;
    const double cx = dx / length, cy = dy / length;
    const double ux = std::isfinite(half) ? cx * std::cos(half) - cy * std::sin(half) : cx;
    const double uy = std::isfinite(half) ? cx * std::sin(half) + cy * std::cos(half) : cy;
    const double base = Field<double>(wall, ElementField::kWallBaseOffset);
    std::vector<CutPlane> planes;
    const auto count = static_cast<std::int32_t>(block->size() / kGableSize);
    for (std::int32_t k = 0; k < count; ++k) {
        const std::uint8_t* entry = MemoEntry(wall, kGableHandle, k, kGableSize);
        double v[6];
        for (std::size_t i = 0; i < 6; ++i) v[i] = ReadRecordField<double>(entry, 8 * i);
        if (std::hypot(v[4], v[5]) >= 1e-5) continue;
        const CutPlane plane{v[0] * ux - v[1] * uy, v[0] * uy + v[1] * ux, v[2], 0.0};
        const double d = v[3] + plane.nx * bx + plane.ny * by + plane.nz * base;
        if (!std::isfinite(d) || std::hypot(plane.nx, plane.ny, plane.nz) < 1e-12) continue;
        planes.push_back({plane.nx, plane.ny, plane.nz, d});
    }
    return planes;
}

std::vector<HostModelBody> WallBodies(const HostProject& project, const HostElement& wall,
                                      std::int32_t index) {
    const std::int32_t shape = Field<std::int32_t>(wall, ElementField::kWallShape);
    // An arc angle so small that the arc strays less than chord x angle / 8 from its chord is
    // taken as straight: its centre lies so far off that its faces' radii would lose the
    // thickness to rounding.
    constexpr double kTinyArcAngle = 1e-6;
    const double arc = Field<double>(wall, ElementField::kWallArcAngle);
    const bool curved = shape == 0 && !(std::fabs(arc) < kTinyArcAngle);
    std::vector<PlanPoint> outline;
    if (shape == 2) {
        outline = MemoOutline(wall, Field<std::int32_t>(wall, kWallPointCount));
    } else if (curved) {
        outline = CurvedWallOutline(wall);
    } else if (shape == 0 || shape == 1) {
        outline = WallCorners(wall, shape == 1);
    }
    if (outline.size() < 3) return {};
    const double base = Field<double>(wall, ElementField::kWallBaseOffset);
    const double top = base + Field<double>(wall, ElementField::kWallHeight);
    HostModelBody body = Prism(outline, std::vector<double>(outline.size(), base),
                               std::vector<double>(outline.size(), top), HostType::kWall, index,
                               StoreyLevel(project, wall));
    for (const CutPlane& gable : WallGables(wall)) {
        if (!CutBody(body, gable)) return {};
    }
    return {body};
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
    const HostLibSection* script = state.Part<HostLibrary>().Section(
        Field<std::int32_t>(element, ElementField::kLibPart), tectora::FourCc("3DSC"), 0);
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
