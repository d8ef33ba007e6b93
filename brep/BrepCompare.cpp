// BrepCompare: whether two placed B-reps are the same solid, the placement that moves one onto
// the other, and moving all vertices of a B-rep through a transform.
#include "brep/CManSolBRep.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "geometry/FaceTests.h"
#include "geometry/ProductShapes.h"

namespace {

// A vertex of the object is matched by a vertex of the argument closer than this.
constexpr double kVertexMatchTolerance = 1e-5 * 100;
// Corresponding vertices of the face-stream walk may be at most this far apart.
constexpr double kStreamMatchTolerance = 1e-5;

enum class RunKind { kNone, kHole, kEnd, kBad };

// Passes over the run of negative entries at pos and tells what kind it was, by its last entry.
RunKind SkipRun(const PagedArray<std::int32_t>& stream, std::int32_t& pos) {
    RunKind kind = RunKind::kNone;
    const std::int32_t n = stream.Count();
    for (; pos < n && stream.GetAt(pos) < 0; ++pos) {
        const std::int32_t entry = stream.GetAt(pos);
        if (entry == -1) {
            kind = RunKind::kHole;
        } else if (entry == -2 || entry == -3) {
            kind = RunKind::kEnd;
        } else {
            return RunKind::kBad;
        }
    }
    return kind;
}

LocalTran PlacementTransform(const CManSolBRep& brep) {
    const LocalPlace place(brep.origin, brep.axis, brep.refDirection);
    return LocalTran(&place);
}

// The vertices of a B-rep placed by a transform, sorted into cells of a grid so that the
// vertices near a point are found among the cells next to it instead of by a scan of the whole
// list. A cell is twice the match tolerance wide: every vertex within the tolerance of a point lies
// in the point's cell or a neighbouring one, rounding included.
class PlacedVertexGrid {
public:
    PlacedVertexGrid(const CManSolBRep& brep, const LocalTran& t) {
        const std::int32_t n = brep.vertices.Count();
        entries_.reserve(static_cast<std::size_t>(n));
        for (std::int32_t k = 0; k < n; ++k) {
            const P3Vector placed = t.TransformPoint(brep.vertices.GetAt(k));
            // A coordinate that is not finite is never within the tolerance of anything.
            if (!std::isfinite(placed.x) || !std::isfinite(placed.y) || !std::isfinite(placed.z)) {
                continue;
            }
            entries_.push_back({CellOf(placed), placed});
        }
        std::sort(entries_.begin(), entries_.end(),
                  [](const Entry& l, const Entry& r) { return l.cell < r.cell; });
    }

    // The point lies within the vertex match tolerance of some vertex of the grid.
    bool HasVertexNear(const P3Vector& p) const {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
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
                    if ((p - it->point).Length() < kVertexMatchTolerance) return true;
                }
            }
        }
        return false;
    }

private:
    using Cell = std::array<std::int64_t, 3>;
    struct Entry {
        Cell cell;
        P3Vector point;
    };

    static constexpr double kCellSize = 2 * kVertexMatchTolerance;
    // Cell indices stay far from the ends of their type, so that a neighbour never overflows.
    static constexpr double kCellLimit = 1e15;

    static std::int64_t CellIndex(double coordinate) {
        const double cell = std::clamp(std::floor(coordinate / kCellSize), -kCellLimit, kCellLimit);
        return static_cast<std::int64_t>(cell);
    }
    static Cell CellOf(const P3Vector& p) {
        return {CellIndex(p.x), CellIndex(p.y), CellIndex(p.z)};
    }

    std::vector<Entry> entries_;
};

// Every step-th vertex of a, placed by ta, lands on a vertex of the grid; step 1 takes them all.
bool VerticesMatched(const CManSolBRep& a, const LocalTran& ta, const PlacedVertexGrid& b,
                     std::int32_t step) {
    const std::int32_t na = a.vertices.Count();
    for (std::int32_t i = 0; i < na; i += step) {
        if (!b.HasVertexNear(ta.TransformPoint(a.vertices.GetAt(i)))) return false;
    }
    return true;
}

// Every vertex of a, placed by ta, lies within the vertex match tolerance of some vertex of b.
bool AllVerticesMatched(const CManSolBRep& a, const LocalTran& ta, const PlacedVertexGrid& b) {
    return VerticesMatched(a, ta, b, 1);
}

// Both face streams have the same loops, holes, faces and solids over the same placed vertices.
bool StreamsMatch(const CManSolBRep& a, const LocalTran& ta, const CManSolBRep& b,
                  const LocalTran& tb) {
    const std::int32_t na = a.faceStream.Count();
    const std::int32_t nb = b.faceStream.Count();
    if (na == 0) return nb == 0;
    std::int32_t i = 0;
    std::int32_t k = 0;
    for (;;) {
        if (k >= nb) return false;
        const RunKind runA = SkipRun(a.faceStream, i);
        const RunKind runB = SkipRun(b.faceStream, k);
        if (runA == RunKind::kBad || runB == RunKind::kBad || runA != runB) return false;
        if (i >= na && k >= nb && runA == RunKind::kEnd) return true;
        // A stream that ended on one side only has no vertex left to compare.
        if (i >= na || k >= nb) return false;
        const P3Vector pa = ta.TransformPoint(a.vertices.GetAt(a.faceStream.GetAt(i)));
        const P3Vector pb = tb.TransformPoint(b.vertices.GetAt(b.faceStream.GetAt(k)));
        if ((pa - pb).Length() > kStreamMatchTolerance) return false;
        ++i;
        ++k;
        if (i >= na) return false;
    }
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
        if ((pa - tb.TransformPoint(b.vertices.GetAt(k))).Length() >= kVertexMatchTolerance) {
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
    const PlacedVertexGrid placedB(b, tb);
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
    if (vertices.Count() > 0 && other.vertices.Count() > 0 &&
        AllVerticesMatched(*this, ta, PlacedVertexGrid(other, tb))) {
        return true;
    }
    return StreamsMatch(*this, ta, other, tb);
}

bool CManSolBRep::MatchPlacement(const CManSolBRep& other) {
    if (vertices.Count() < 3 || other.vertices.Count() < 1) return false;
    // A solid only moved or turned has its vertices in the same frame as other's: it takes
    // other's placement as it is, so that a symmetric solid is not placed a part turn off.
    const Placing own{other.origin, other.axis, other.refDirection};
    const LocalTran otherPlaced = PlacementTransform(other);
    if (AllVerticesMatched(*this, otherPlaced, PlacedVertexGrid(other, otherPlaced))) {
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
        if (!FrameToFrameTransform(a0, a1, an, b0, b1, bn, &base, &placing.origin,
                                   &placing.axis, &placing.refDirection)) {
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
