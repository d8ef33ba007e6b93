// BrepOutline: the outline of a B-rep's faces within a depth range, seen along a view direction.
#include <cmath>
#include <numbers>

#include "brep/CManSolBRep.h"
#include "geometry/CXBit.h"
#include "geometry/FaceTests.h"
#include "geometry/OutlineEdges.h"
#include "geometry/ProductShapes.h"
#include "step/values/Tolerances.h"

namespace {

// Two points are one in the first walk, and its closing test.
constexpr double kSamePoint = 0.1;
// The least share of the projection's bounding rectangle that a second walk's outline covers.
constexpr double kLeastAreaRatio = 0.1;

// An edge that leaves the current point, and its far point.
struct Candidate {
    std::int32_t edge = 0;
    std::int32_t far = 0;
};

bool IsNear(const P3Vector& a, const P3Vector& b, double tolerance) {
    return (a - b).Length() < tolerance;
}

double CrossZ(const P3Vector& a, const P3Vector& b) { return a.x * b.y - a.y * b.x; }

// The position after the face that starts at pos: after its -2, or at the next -3 or the end.
std::int32_t SkipFace(const PagedArray<std::int32_t>& stream, std::int32_t pos) {
    while (pos < stream.Count()) {
        const std::int32_t entry = stream.GetAt(pos);
        if (entry == -3) return pos;
        ++pos;
        if (entry == -2) return pos;
    }
    return pos;
}

// The faces whose first loop has an area and reaches more than kLengthTolerance into zFrom to zTo.
void SelectFaces(const PagedArray<std::int32_t>& stream, const PagedArray<P3Vector>& points,
                 double zFrom, double zTo, PagedArray<std::int32_t>& selected) {
    std::int32_t pos = 0;
    while (pos < stream.Count()) {
        const std::int32_t first = stream.GetAt(pos);
        if (first == -3) {
            ++pos;
            continue;
        }
        P3Vector normal;
        const bool hasArea = first >= 0 && CalcFaceNormal(points, stream, pos, &normal);
        const std::int32_t next = SkipFace(stream, pos);
        if (hasArea) {
            double zMin = points.GetAt(first).z;
            double zMax = zMin;
            for (std::int32_t k = pos; k < next && stream.GetAt(k) >= 0; ++k) {
                const double z = points.GetAt(stream.GetAt(k)).z;
                zMin = std::fmin(zMin, z);
                zMax = std::fmax(zMax, z);
            }
            if (zMin < zTo && zTo - zMin > kLengthTolerance && zMax > zFrom &&
                zMax - zFrom > kLengthTolerance)
                selected.Append(pos);
        }
        pos = next == pos ? pos + 1 : next;
    }
}

// Adds the edge, merged into the first collinear edge that overlaps or touches it, if any.
void OfferEdge(const PagedArray<P3Vector>& points, PagedArray<BrepEdge>& edges,
               const BrepEdge& edge) {
    for (std::int32_t k = 0; k < edges.Count(); ++k) {
        BrepEdge merged;
        if (MergeCollinearEdges(points, edges.GetAt(k), edge, merged)) {
            edges.GetAt(k) = merged;
            return;
        }
    }
    edges.Append(edge);
}

// The projected edges of the first loops of the selected faces.
void BuildEdges(const PagedArray<std::int32_t>& stream, const PagedArray<P3Vector>& points,
                const PagedArray<std::int32_t>& selected, PagedArray<BrepEdge>& edges) {
    for (std::int32_t f = 0; f < selected.Count(); ++f) {
        const std::int32_t start = selected.GetAt(f);
        for (std::int32_t j = start; j < stream.Count() && stream.GetAt(j) >= 0; ++j) {
            const std::int32_t a = stream.GetAt(j);
            const bool last = j + 1 >= stream.Count() || stream.GetAt(j + 1) < 0;
            const std::int32_t b = last ? stream.GetAt(start) : stream.GetAt(j + 1);
            if (IsNear(points.GetAt(a), points.GetAt(b), kLengthTolerance)) continue;
            OfferEdge(points, edges, BrepEdge{a, b, -1, -1});
        }
    }
}

// The endpoint of smallest x, then (x within kLengthTolerance) smallest y.
std::int32_t ChooseStart(const PagedArray<P3Vector>& points, const PagedArray<BrepEdge>& edges) {
    std::int32_t best = edges.GetAt(0).a;
    for (std::int32_t k = 0; k < edges.Count(); ++k) {
        for (const std::int32_t v : {edges.GetAt(k).a, edges.GetAt(k).b}) {
            const P3Vector& p = points.GetAt(v);
            const P3Vector& b = points.GetAt(best);
            const bool tie = std::fabs(p.x - b.x) <= kLengthTolerance;
            if ((!tie && p.x < b.x) || (tie && p.y < b.y)) best = v;
        }
    }
    return best;
}

// The first candidate with no other candidate clockwise of it, seen from cur; -1 for none.
std::int32_t ChooseMostClockwise(const PagedArray<P3Vector>& points, const P3Vector& cur,
                                 const PagedArray<Candidate>& candidates) {
    for (std::int32_t c = 0; c < candidates.Count(); ++c) {
        const P3Vector toC = points.GetAt(candidates.GetAt(c).far) - cur;
        bool rejected = false;
        for (std::int32_t o = 0; o < candidates.Count() && !rejected; ++o) {
            rejected = o != c && CrossZ(toC, points.GetAt(candidates.GetAt(o).far) - cur) < 0.0;
        }
        if (!rejected) return c;
    }
    return -1;
}

// The unused edges with an end within kSamePoint of cur, with their far points.
void FirstWalkCandidates(const PagedArray<P3Vector>& points, const PagedArray<BrepEdge>& edges,
                         const CXBit& used, std::int32_t cur, PagedArray<Candidate>& candidates) {
    candidates.Clear();
    const P3Vector& p = points.GetAt(cur);
    for (std::int32_t k = 0; k < edges.Count(); ++k) {
        if (used.Test(k)) continue;
        const BrepEdge& e = edges.GetAt(k);
        if (IsNear(points.GetAt(e.a), p, kSamePoint)) {
            candidates.Append({k, e.b});
        } else if (IsNear(points.GetAt(e.b), p, kSamePoint)) {
            candidates.Append({k, e.a});
        }
    }
}

// The edges with an end within kLengthTolerance of cur, and the two pieces of every edge that cur
// lies inside (appended to the edges).
void TraceCandidates(const PagedArray<P3Vector>& points, PagedArray<BrepEdge>& edges,
                     std::int32_t cur, PagedArray<Candidate>& candidates) {
    candidates.Clear();
    const P3Vector p = points.GetAt(cur);
    const std::int32_t count = edges.Count();
    for (std::int32_t k = 0; k < count; ++k) {
        const BrepEdge e = edges.GetAt(k);
        const P3Vector& a = points.GetAt(e.a);
        const P3Vector& b = points.GetAt(e.b);
        if (IsNear(a, p, kLengthTolerance)) {
            candidates.Append({k, e.b});
        } else if (IsNear(b, p, kLengthTolerance)) {
            candidates.Append({k, e.a});
        } else if (IsPointOnSegment(p, a, b, kLengthTolerance)) {
            candidates.Append({edges.Count(), e.a});
            edges.Append(BrepEdge{cur, e.a, -1, -1});
            candidates.Append({edges.Count(), e.b});
            edges.Append(BrepEdge{cur, e.b, -1, -1});
        }
    }
}

// The candidate that turns farthest clockwise, that is the one reached last when the way back to
// previous turns clockwise, short of a full turn; the first of equal ones. -1 for none. Walking
// counterclockwise round the outline, this keeps to its outside where edges branch or cross.
std::int32_t ChooseRightmostTurn(const PagedArray<P3Vector>& points, const P3Vector& previous,
                                 const P3Vector& cur, const PagedArray<Candidate>& candidates) {
    const P3Vector back = previous - cur;
    std::int32_t best = -1;
    double widest = 0.0;
    for (std::int32_t c = 0; c < candidates.Count(); ++c) {
        const P3Vector out = points.GetAt(candidates.GetAt(c).far) - cur;
        const double angle = out.AngleAbout(back, P3Vector::ZAxis);
        if (angle >= 2.0 * std::numbers::pi - kArcAngleTolerance) continue;
        if (best < 0 || angle > widest) {
            best = c;
            widest = angle;
        }
    }
    return best;
}

// Whether the point is one of the outline's points after the first.
bool IsWalked(const PagedArray<P3Vector>& outline, const P3Vector& p) {
    for (std::int32_t i = 1; i < outline.Count(); ++i) {
        if (ArePointsEqual(outline.GetAt(i), p)) return true;
    }
    return false;
}

enum class WalkEnd { kClosed, kFailed, kNeedsTrace };

// The first walk: convex outlines, always turning the same way.
WalkEnd FirstWalk(const PagedArray<P3Vector>& points, const PagedArray<BrepEdge>& edges,
                  std::int32_t start, PagedArray<P3Vector>& outline) {
    CXBit used(edges.Count());
    PagedArray<Candidate> candidates;
    const P3Vector& startPoint = points.GetAt(start);
    outline.Append(startPoint);
    std::int32_t cur = start;
    for (std::int32_t step = 0;; ++step) {
        if (step > 0 && IsNear(points.GetAt(cur), startPoint, kSamePoint)) return WalkEnd::kClosed;
        FirstWalkCandidates(points, edges, used, cur, candidates);
        if (candidates.Count() == 0) {
            outline.Clear();
            return WalkEnd::kFailed;
        }
        const std::int32_t c = ChooseMostClockwise(points, points.GetAt(cur), candidates);
        if (c < 0) return WalkEnd::kNeedsTrace;
        const Candidate chosen = candidates.GetAt(c);
        const P3Vector& far = points.GetAt(chosen.far);
        const std::int32_t n = outline.Count();
        if (n >= 2) {
            const P3Vector& q1 = outline.GetAt(n - 2);
            const P3Vector& q2 = outline.GetAt(n - 1);
            if (CrossZ(far - q2, q1 - q2) < -kLengthTolerance) return WalkEnd::kNeedsTrace;
        }
        used.Set(chosen.edge);
        outline.Append(far);
        cur = chosen.far;
        if (cur == start) return WalkEnd::kClosed;
    }
}

}  // namespace

bool CManSolBRep::GetOutline(LocalTran& view, double zFrom, double zTo,
                             PagedArray<P3Vector>& outline) const {
    if (vertices.Count() == 0) return false;
    PagedArray<P3Vector> points;
    P3Vector low;
    P3Vector high;
    for (std::int32_t i = 0; i < vertices.Count(); ++i) {
        P3Vector p;
        view.InverseTransformPoint(vertices.GetAt(i), &p);
        if (i == 0) low = high = p;
        ::UpdateBoundingBox(p, low, high);
        points.Append(p);
    }
    PagedArray<std::int32_t> selected;
    SelectFaces(faceStream, points, zFrom, zTo, selected);
    for (std::int32_t i = 0; i < points.Count(); ++i) {
        P3Vector& p = points.GetAt(i);
        p = {p.x, -p.y, 0.0};
    }
    PagedArray<BrepEdge> edges;
    BuildEdges(faceStream, points, selected, edges);
    if (edges.Count() == 0) return false;
    const std::int32_t start = ChooseStart(points, edges);
    outline.Clear();
    const WalkEnd end = FirstWalk(points, edges, start, outline);
    if (end != WalkEnd::kNeedsTrace) return end == WalkEnd::kClosed;
    outline.Clear();
    if (!TraceOutline(points, edges, start, outline)) return false;
    const double area = CalcSignedAreaXY(outline);
    const double box = (high.x - low.x) * (high.y - low.y);
    if (box < kLengthTolerance || area / box < kLeastAreaRatio) {
        outline.Clear();
        return false;
    }
    return true;
}

bool CManSolBRep::TraceOutline(PagedArray<P3Vector>& points, PagedArray<BrepEdge>& edges,
                               std::int32_t start, PagedArray<P3Vector>& outline) {
    outline.Clear();
    outline.Append(points.GetAt(start));
    PagedArray<Candidate> candidates;
    std::int32_t cur = start;
    const std::int32_t steps = 2 * points.Count();
    for (std::int32_t step = 0; step < steps; ++step) {
        const P3Vector here = points.GetAt(cur);
        if (step > 1 && IsNear(here, points.GetAt(start), kLengthTolerance)) return true;
        TraceCandidates(points, edges, cur, candidates);
        std::int32_t c = -1;
        if (step == 0) {
            c = ChooseMostClockwise(points, here, candidates);
        } else if (outline.Count() >= 2) {
            c = ChooseRightmostTurn(points, outline.GetAt(outline.Count() - 2), here, candidates);
        }
        if (c < 0) {
            outline.Clear();
            return false;
        }
        // The walk goes on from cur to the crossing nearest to it when the chosen edge crosses
        // another one inside both.
        std::int32_t next = candidates.GetAt(c).far;
        if (SplitEdgeAtNearestCrossing(cur, next, points, edges, nullptr)) {
            next = points.Count() - 1;
        }
        if (IsWalked(outline, points.GetAt(next))) {
            outline.Clear();
            return false;
        }
        outline.Append(points.GetAt(next));
        cur = next;
    }
    return false;
}
