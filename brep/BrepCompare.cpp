// BrepCompare: whether two placed B-reps are the same solid, the placement that moves one onto
// the other, and moving all vertices of a B-rep through a transform.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "brep/CManSolBRep.h"
#include "geometry/FaceTests.h"
#include "geometry/ProductShapes.h"
#include "geometry/SameValue.h"
#include "step/values/Tolerances.h"

namespace {

LocalTran PlacementTransform(const CManSolBRep& brep) {
    const LocalPlace place(brep.origin, brep.axis, brep.refDirection);
    return LocalTran(&place);
}

bool IsFinite(const P3Vector& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The vertices of a B-rep placed by a transform, sorted into cells of a grid so that the
// vertices near a point are found among the cells next to it instead of by a scan of the whole
// list. A cell is twice the widest reach of a match along one axis: every vertex that matches a
// point lies in the point's cell or a neighbouring one, rounding included.
class PlacedVertexGrid {
public:
    PlacedVertexGrid(const CManSolBRep& brep, const LocalTran& t, double matchReach)
        : cellSize_(2 * matchReach) {
        const std::int32_t n = brep.vertices.Count();
        entries_.reserve(static_cast<std::size_t>(n));
        for (std::int32_t k = 0; k < n; ++k) {
            const P3Vector placed = t.TransformPoint(brep.vertices.GetAt(k));
            // A coordinate that is not finite is never within the tolerance of anything.
            if (!IsFinite(placed)) continue;
            entries_.push_back({CellOf(placed), placed, k});
        }
        std::sort(entries_.begin(), entries_.end(),
                  [](const Entry& l, const Entry& r) { return l.cell < r.cell; });
    }

    // The index of a vertex of the grid that matches the point (isMatch(point, vertex)); -1 when
    // none does.
    template <typename Match>
    std::int32_t FindVertex(const P3Vector& p, Match isMatch) const {
        if (!IsFinite(p)) return -1;
        const Cell centre = CellOf(p);
        // Cells sort by x, then y, then z: the three cells along z of one column are consecutive.
        for (std::int64_t dx = -1; dx <= 1; ++dx) {
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                const Cell low{centre[0] + dx, centre[1] + dy, centre[2] - 1};
                const Cell high{centre[0] + dx, centre[1] + dy, centre[2] + 1};
                auto it = std::lower_bound(
                    entries_.begin(), entries_.end(), low,
                    [](const Entry& e, const Cell& cell) { return e.cell < cell; });
                for (; it != entries_.end() && !(high < it->cell); ++it) {
                    if (isMatch(p, it->point)) return it->vertex;
                }
            }
        }
        return -1;
    }

    // The point lies within kCounterpartReach of some vertex of the grid.
    bool HasVertexNear(const P3Vector& p) const {
        return FindVertex(p, [](const P3Vector& a, const P3Vector& b) {
                   return (a - b).Length() < kCounterpartReach;
               }) >= 0;
    }

private:
    using Cell = std::array<std::int64_t, 3>;
    struct Entry {
        Cell cell;
        P3Vector point;
        std::int32_t vertex;
    };

    // Cell indices stay far from the ends of their type, so that a neighbour never overflows.
    static constexpr double kCellLimit = 1e15;

    std::int64_t CellIndex(double coordinate) const {
        const double cell = std::clamp(std::floor(coordinate / cellSize_), -kCellLimit, kCellLimit);
        return static_cast<std::int64_t>(cell);
    }
    Cell CellOf(const P3Vector& p) const {
        return {CellIndex(p.x), CellIndex(p.y), CellIndex(p.z)};
    }

    double cellSize_;
    std::vector<Entry> entries_;
};

// A grid for kCounterpartReach, in which a point finds the vertices it may have moved to.
PlacedVertexGrid LooseGrid(const CManSolBRep& brep, const LocalTran& t) {
    return PlacedVertexGrid(brep, t, kCounterpartReach);
}

// Every step-th vertex of a, placed by ta, lands on a vertex of the grid; step 1 takes them all.
bool VerticesMatched(const CManSolBRep& a, const LocalTran& ta, const PlacedVertexGrid& b,
                     std::int32_t step) {
    const std::int32_t na = a.vertices.Count();
    for (std::int32_t i = 0; i < na; i += step) {
        if (!b.HasVertexNear(ta.TransformPoint(a.vertices.GetAt(i)))) return false;
    }
    return true;
}

// Every vertex of a, placed by ta, lies within kCounterpartReach of some vertex of b.
bool AllVerticesMatched(const CManSolBRep& a, const LocalTran& ta, const PlacedVertexGrid& b) {
    return VerticesMatched(a, ta, b, 1);
}

// The farthest coordinate that placing the vertices of both B-reps is made from and gives: of
// every vertex as held and as placed, and of both origins. Coordinates that are not finite are
// passed over; they match nothing.
double ComparisonReach(const CManSolBRep& a, const LocalTran& ta, const CManSolBRep& b,
                       const LocalTran& tb) {
    double reach = 0.0;
    const auto widen = [&reach](const P3Vector& p) {
        if (IsFinite(p)) reach = std::max({reach, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    };
    for (const auto& [brep, t] : {std::pair{&a, &ta}, std::pair{&b, &tb}}) {
        widen(brep->origin);
        for (std::int32_t k = 0; k < brep->vertices.Count(); ++k) {
            widen(brep->vertices.GetAt(k));
            widen(t->TransformPoint(brep->vertices.GetAt(k)));
        }
    }
    return reach;
}

// A face as a key that does not depend on the vertex each loop begins at or on the order of the
// holes: the directed edges of its outer loop, sorted, then kHoleMark and the directed edges of
// all its holes, sorted; each vertex by its name (VertexNames). Faces of equal keys have the same
// bounds, each turning the same way.
using FaceKey = std::vector<std::int32_t>;
using DirectedEdge = std::pair<std::int32_t, std::int32_t>;
constexpr std::int32_t kHoleMark = -1;

// The face being walked: its outer loop and holes as directed edges, and the loop at hand.
struct FaceWalk {
    std::vector<DirectedEdge> outer;
    std::vector<DirectedEdge> holes;
    std::vector<std::int32_t> loop;

    // The loop at hand becomes the outer loop, or a hole once the face has one; an empty loop
    // makes no bound.
    void EndLoop() {
        std::vector<DirectedEdge>& edges = outer.empty() ? outer : holes;
        const std::size_t n = loop.size();
        for (std::size_t k = 0; k < n; ++k) edges.emplace_back(loop[k], loop[(k + 1) % n]);
        loop.clear();
    }
    // Appends the key of the face walked, when it has a bound, and starts the next face.
    void EndFace(std::vector<FaceKey>& keys) {
        EndLoop();
        if (outer.empty()) return;
        std::sort(outer.begin(), outer.end());
        std::sort(holes.begin(), holes.end());
        FaceKey key;
        key.reserve(2 * (outer.size() + holes.size()) + 1);
        for (const DirectedEdge& e : outer) key.insert(key.end(), {e.first, e.second});
        key.push_back(kHoleMark);
        for (const DirectedEdge& e : holes) key.insert(key.end(), {e.first, e.second});
        keys.push_back(std::move(key));
        outer.clear();
        holes.clear();
    }
};

// Names each vertex of a B-rep, placed, by the vertex of the grid that is the same point by the
// same-value rule over reach: points alike get the same name, so that a point the grid's model
// lists twice is one name. -1 for a vertex the grid holds no match of. Each vertex is looked up
// once.
class VertexNames {
public:
    VertexNames(const CManSolBRep& brep, const LocalTran& t, const PlacedVertexGrid& grid,
                double reach)
        : brep_(brep),
          t_(t),
          grid_(grid),
          reach_(reach),
          names_(static_cast<std::size_t>(brep.vertices.Count()), kNotLooked) {}

    std::int32_t NameOf(std::int32_t vertex) {
        std::int32_t& name = names_[static_cast<std::size_t>(vertex)];
        if (name == kNotLooked) {
            const double reach = reach_;
            name = grid_.FindVertex(t_.TransformPoint(brep_.vertices.GetAt(vertex)),
                                    [reach](const P3Vector& p, const P3Vector& gridPoint) {
                                        return IsSamePoint(gridPoint, p, reach);
                                    });
        }
        return name;
    }

private:
    static constexpr std::int32_t kNotLooked = -2;
    const CManSolBRep& brep_;
    const LocalTran& t_;
    const PlacedVertexGrid& grid_;
    double reach_;
    std::vector<std::int32_t> names_;
};

// The keys of every face of the B-rep, sorted, with the vertices named by names. False when an
// entry is neither a vertex of the model nor an end mark, or a vertex of a face has no name.
bool CollectFaceKeys(const CManSolBRep& brep, VertexNames& names, std::vector<FaceKey>& keys) {
    FaceWalk face;
    const std::int32_t n = brep.faceStream.Count();
    for (std::int32_t pos = 0; pos < n; ++pos) {
        const std::int32_t entry = brep.faceStream.GetAt(pos);
        if (entry >= brep.vertices.Count() || entry < -3) return false;
        if (entry >= 0) {
            const std::int32_t name = names.NameOf(entry);
            if (name < 0) return false;
            face.loop.push_back(name);
        } else if (entry == -1) {
            face.EndLoop();
        } else {
            face.EndFace(keys);
        }
    }
    // A stream cut short ends its last face.
    face.EndFace(keys);
    std::sort(keys.begin(), keys.end());
    return true;
}

// The frame of the first face: its first two vertices and the area vector of its first loop,
// null when the loop has none.
void FirstFaceFrame(const CManSolBRep& brep, P3Vector* p0, P3Vector* p1, P3Vector* normal) {
    *p0 = brep.vertices.GetAt(brep.faceStream.GetAt(0));
    *p1 = brep.vertices.GetAt(brep.faceStream.GetAt(1));
    *normal = P3Vector();
    CalcFaceNormal(brep.vertices, brep.faceStream, 0, normal);
}

// The frame of the face loop at start, entered at its vertex offset (0 the loop's first): that
// vertex, the next one round the loop and the area vector of the loop, null when it has none.
void LoopFrame(const CManSolBRep& brep, std::int32_t start, std::int32_t length,
               std::int32_t offset, P3Vector* p0, P3Vector* p1, P3Vector* normal) {
    *p0 = brep.vertices.GetAt(brep.faceStream.GetAt(start + offset));
    *p1 = brep.vertices.GetAt(brep.faceStream.GetAt(start + (offset + 1) % length));
    *normal = P3Vector();
    CalcFaceNormal(brep.vertices, brep.faceStream, start, normal);
}

// The number of vertex entries of the loop at start, up to the next negative entry.
std::int32_t LoopLength(const PagedArray<std::int32_t>& stream, std::int32_t start) {
    std::int32_t end = start;
    while (end < stream.Count() && stream.GetAt(end) >= 0) ++end;
    return end - start;
}

// A placement tried for a B-rep: origin, Z axis and X axis.
struct Placing {
    P3Vector origin;
    P3Vector axis;
    P3Vector refDirection;
};

// The first loop of a, placed by ta, lies on the loop of b at start entered at offset, placed
// by tb, vertex by vertex.
bool LoopLandsOn(const CManSolBRep& a, const LocalTran& ta, std::int32_t length,
                 const CManSolBRep& b, const LocalTran& tb, std::int32_t start,
                 std::int32_t offset) {
    for (std::int32_t j = 0; j < length; ++j) {
        const P3Vector pa = ta.TransformPoint(a.vertices.GetAt(a.faceStream.GetAt(j)));
        const std::int32_t k = b.faceStream.GetAt(start + (offset + j) % length);
        if ((pa - tb.TransformPoint(b.vertices.GetAt(k))).Length() >= kCounterpartReach) {
            return false;
        }
    }
    return true;
}

// Vertices of a spread over its list that a candidate placement must bring onto vertices of b
// before all of them are compared.
constexpr std::int32_t kSampledVertices = 16;

bool SampledVerticesMatched(const CManSolBRep& a, const LocalTran& ta, const PlacedVertexGrid& b) {
    return VerticesMatched(a, ta, b,
                           std::max<std::int32_t>(1, a.vertices.Count() / kSampledVertices));
}

// Full vertex comparisons a match may spend on the candidate placements whose first loop fits:
// a solid of many congruent faces (a mesh of equal triangles) fits nearly everywhere.
constexpr std::int32_t kFullComparisons = 8;

// The placement under which a's first loop lands on some outer loop of b and all of a's vertices
// on b's: the loops of b in stream order, each entered at every vertex. False when none is found
// within the full comparisons allowed.
bool FindFacePlacement(const CManSolBRep& a, const CManSolBRep& b, Placing* found) {
    const std::int32_t length = LoopLength(a.faceStream, 0);
    if (length < 3) return false;
    P3Vector a0, a1, an;
    LoopFrame(a, 0, length, 0, &a0, &a1, &an);
    const LocalPlace base(b.origin, b.axis, b.refDirection);
    const LocalTran tb(&base);
    const PlacedVertexGrid placedB = LooseGrid(b, tb);
    std::int32_t comparisons = 0;
    const std::int32_t n = b.faceStream.Count();
    std::int32_t start = 0;
    while (start < n && comparisons < kFullComparisons) {
        const std::int32_t loop = LoopLength(b.faceStream, start);
        for (std::int32_t offset = 0; loop == length && offset < loop; ++offset) {
            P3Vector b0, b1, bn;
            LoopFrame(b, start, loop, offset, &b0, &b1, &bn);
            Placing placing;
            if (!FrameToFrameTransform(a0, a1, an, b0, b1, bn, &base, &placing.origin,
                                       &placing.axis, &placing.refDirection)) {
                continue;
            }
            const LocalPlace place(placing.origin, placing.axis, placing.refDirection);
            const LocalTran ta(&place);
            if (!LoopLandsOn(a, ta, length, b, tb, start, offset) ||
                !SampledVerticesMatched(a, ta, placedB)) {
                continue;
            }
            if (AllVerticesMatched(a, ta, placedB)) {
                *found = placing;
                return true;
            }
            if (++comparisons >= kFullComparisons) return false;
        }
        // On to the first loop of the next face: holes are passed over.
        std::int32_t pos = start + loop;
        bool faceEnded = false;
        while (!faceEnded && pos < n) {
            while (pos < n && b.faceStream.GetAt(pos) >= 0) ++pos;
            while (pos < n && b.faceStream.GetAt(pos) < 0) {
                faceEnded = faceEnded || b.faceStream.GetAt(pos) != -1;
                ++pos;
            }
        }
        start = pos;
    }
    return false;
}

}  // namespace

bool CManSolBRep::IsEqual(const CManSolBRep& other) const {
    const LocalTran ta = PlacementTransform(*this);
    const LocalTran tb = PlacementTransform(other);
    // The vertices of both models' faces are named by the vertices of other they are the same
    // points as: the faces then compare by those names.
    const double reach = ComparisonReach(*this, ta, other, tb);
    const PlacedVertexGrid placedOther(other, tb, SameValueTolerance(reach));
    VertexNames ownNames(*this, ta, placedOther, reach);
    VertexNames otherNames(other, tb, placedOther, reach);
    std::vector<FaceKey> ownFaces;
    std::vector<FaceKey> otherFaces;
    return CollectFaceKeys(*this, ownNames, ownFaces) &&
           CollectFaceKeys(other, otherNames, otherFaces) && ownFaces == otherFaces;
}

bool CManSolBRep::MatchPlacement(const CManSolBRep& other) {
    if (vertices.Count() < 3 || other.vertices.Count() < 1) return false;
    // A solid only moved or turned has its vertices in the same frame as other's: it takes
    // other's placement as it is, so that a symmetric solid is not placed a part turn off.
    const Placing own{other.origin, other.axis, other.refDirection};
    const LocalTran otherPlaced = PlacementTransform(other);
    if (AllVerticesMatched(*this, otherPlaced, LooseGrid(other, otherPlaced))) {
        origin = own.origin;
        axis = own.axis;
        refDirection = own.refDirection;
        return true;
    }
    Placing placing;
    if (!FindFacePlacement(*this, other, &placing)) {
        // No face of other takes this one's first face: the frames of both first faces.
        P3Vector a0, a1, an, b0, b1, bn;
        FirstFaceFrame(*this, &a0, &a1, &an);
        FirstFaceFrame(other, &b0, &b1, &bn);
        const LocalPlace base(other.origin, other.axis, other.refDirection);
        if (!FrameToFrameTransform(a0, a1, an, b0, b1, bn, &base, &placing.origin, &placing.axis,
                                   &placing.refDirection)) {
            return false;
        }
    }
    origin = placing.origin;
    axis = placing.axis;
    refDirection = placing.refDirection;
    return true;
}

bool CManSolBRep::Transform(const LocalTran& t) {
    const std::int32_t n = vertices.Count();
    if (valid == 0 || n == 0) return false;
    for (std::int32_t i = 0; i < n; ++i) vertices.GetAt(i) = t.TransformPoint(vertices.GetAt(i));
    return true;
}

bool CManSolBRep::TransformInverse(LocalTran& t) {
    const std::int32_t n = vertices.Count();
    if (valid == 0 || n == 0) return false;
    for (std::int32_t i = 0; i < n; ++i) {
        P3Vector local;
        t.InverseTransformPoint(vertices.GetAt(i), &local);
        vertices.GetAt(i) = local;
    }
    return true;
}
