// OutlineEdges: outline areas, collinear merging, splitting at crossings, point-on-segment and
// the rectangle tests of door and window outlines.
#include "geometry/OutlineEdges.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geometry/FaceTests.h"
#include "geometry/LineConstructions.h"
#include "step/values/Tolerances.h"

namespace {

constexpr double kSideContact = 0.2;

// One end of an edge: its vertex index, its point and its coordinate along the merge direction.
struct EdgeEnd {
    std::int32_t vertex;
    P3Vector point;
    double along;
};

// The ends of an edge ordered by the coordinate along the merge direction.
std::pair<EdgeEnd, EdgeEnd> OrderedEnds(const PagedArray<P3Vector>& points, const BrepEdge& edge,
                                        bool alongY) {
    const P3Vector p0 = points.GetAt(edge.a);
    const P3Vector p1 = points.GetAt(edge.b);
    EdgeEnd first{edge.a, p0, alongY ? p0.y : p0.x};
    EdgeEnd second{edge.b, p1, alongY ? p1.y : p1.x};
    if (first.along > second.along) std::swap(first, second);
    return {first, second};
}

bool IsCollinearWith(const P3Vector& a0, const P3Vector& da, const P3Vector& b1) {
    P3Vector w = b1 - a0;
    if (w.Length() > kLengthTolerance) w = w.Normalized();
    return Cross(da.Normalized(), w).Length() <= kDirectionTolerance;
}

// True when the outline, after simplification, is four corners (a fifth closing one allowed)
// with opposite sides parallel and a square first corner.
bool IsPlainRectangle(const PagedArray<P3Vector>& outline) {
    const std::int32_t n = outline.Count();
    const bool closed = n == 5 && (outline.GetAt(0) - outline.GetAt(4)).Length() < kLengthTolerance;
    if (n != 4 && !closed) return false;
    const P3Vector e0 = outline.GetAt(0) - outline.GetAt(1);
    const P3Vector e1 = outline.GetAt(1) - outline.GetAt(2);
    const P3Vector e2 = outline.GetAt(2) - outline.GetAt(3);
    const P3Vector e3 = outline.GetAt(3) - outline.GetAt(0);
    return Cross(e0, e2).Length() < kDirectionTolerance &&
           Cross(e1, e3).Length() < kDirectionTolerance &&
           std::fabs(Dot(e0, e1)) < kDirectionTolerance;
}

}  // namespace

double CalcSignedAreaXY(const PagedArray<P3Vector>& outline) {
    P3Vector sum;
    CalcPolygonAreaVector(outline, 0, outline.Count() - 1, &sum);
    return 0.5 * sum.z;
}

bool MergeCollinearEdges(const PagedArray<P3Vector>& points, const BrepEdge& a, const BrepEdge& b,
                         BrepEdge& out) {
    out = a;
    const P3Vector a0 = points.GetAt(a.a);
    const P3Vector da = points.GetAt(a.b) - a0;
    const P3Vector db = points.GetAt(b.b) - points.GetAt(b.a);
    if (da.Length() < kLengthTolerance || db.Length() < kLengthTolerance) return false;
    if (Cross(da.Normalized(), db.Normalized()).Length() > kDirectionTolerance) return false;
    if (!IsCollinearWith(a0, da, points.GetAt(b.b))) return false;
    if ((a0 - points.GetAt(b.a)).Length() < kLengthTolerance &&
        (points.GetAt(a.b) - points.GetAt(b.b)).Length() < kLengthTolerance) {
        return true;
    }
    const bool alongY = std::fabs(da.y) >= std::fabs(da.x);
    const auto [aStart, aEnd] = OrderedEnds(points, a, alongY);
    const auto [bStart, bEnd] = OrderedEnds(points, b, alongY);
    if (aStart.along > bEnd.along || bStart.along > aEnd.along) return false;
    const bool startsWithA = aStart.along <= bStart.along;
    std::int32_t end = 0;
    if (startsWithA) {
        end = aEnd.along >= bEnd.along ? aEnd.vertex : bEnd.vertex;
    } else {
        end = aEnd.along <= bEnd.along ? bEnd.vertex : aEnd.vertex;
    }
    out.a = startsWithA ? aStart.vertex : bStart.vertex;
    out.b = end;
    return true;
}

bool SplitEdgeAtNearestCrossing(std::int32_t i0, std::int32_t i1, PagedArray<P3Vector>& points,
                                PagedArray<BrepEdge>& edges, std::int32_t* firstNew) {
    const P3Vector a = points.GetAt(i0);
    const P3Vector d = a - points.GetAt(i1);
    double limit = d.Length() - kLengthTolerance;
    bool found = false;
    P3Vector best;
    BrepEdge crossed;
    for (std::int32_t k = 0; k < edges.Count(); ++k) {
        const BrepEdge edge = edges.GetAt(k);
        const P3Vector e = points.GetAt(edge.a);
        const P3Vector ef = e - points.GetAt(edge.b);
        P3Vector p;
        if (!IntersectLinesXY(a, d, points.GetAt(edge.b), ef, &p)) continue;
        const double fromA = (a - p).Length();
        const double fromE = (e - p).Length();
        const bool accepted = fromA < limit && Dot(a - p, d) > 0.0 && Dot(e - p, ef) > 0.0 &&
                              fromA > kLengthTolerance && fromE > kLengthTolerance &&
                              fromE < ef.Length();
        if (!accepted) continue;
        found = true;
        best = p;
        crossed = edge;
        limit = fromA;
    }
    if (!found) return false;
    const std::int32_t n = points.Count();
    points.Append(best);
    const std::int32_t k = edges.Count();
    for (std::int32_t from : {i0, i1, crossed.a, crossed.b})
        edges.Append(BrepEdge{from, n, -1, -1});
    if (firstNew != nullptr) *firstNew = k;
    return true;
}

bool IsPointOnSegment(const P3Vector& p, const P3Vector& a, const P3Vector& b, double t) {
    const double toA = (p - a).Length();
    const double toB = (p - b).Length();
    if (toA < t || toB < t) return true;
    const double length = (a - b).Length();
    if (length < t) return false;
    if (Cross((p - a).Normalized(), (p - b).Normalized()).Length() >= kDirectionTolerance)
        return false;
    return toA + toB < length + t && toA + toB + t > length;
}

bool PointsInRectangle(const PagedArray<P3Vector>& outline, double x0, double y0, double x1,
                       double y1) {
    for (std::int32_t i = 0; i < outline.Count(); ++i) {
        const P3Vector& p = outline.GetAt(i);
        if (p.x < x0 - kLengthTolerance || p.y < y0 - kLengthTolerance ||
            p.x > x1 + kLengthTolerance || p.y > y1 + kLengthTolerance) {
            return false;
        }
    }
    return true;
}

bool CleanOutline(PagedArray<P3Vector>& outline) {
    std::int32_t kept = 0;
    for (std::int32_t i = 0; i < outline.Count(); ++i) {
        const P3Vector p = outline.GetAt(i);
        if (kept > 0 && (p - outline.GetAt(kept - 1)).Length() < kLengthTolerance) continue;
        outline.GetAt(kept++) = p;
    }
    while (outline.Count() > kept) outline.Pop(nullptr);
    return kept >= 3 && std::fabs(CalcSignedAreaXY(outline)) >= kLengthTolerance;
}

bool ClampOutlineToRectangle(PagedArray<P3Vector>& outline, double x0, double y0, double x1,
                             double y1) {
    const P3Vector lo(x0 - kLengthTolerance, y0 - kLengthTolerance, 0.0);
    const P3Vector hi(x1 + kLengthTolerance, y1 + kLengthTolerance, 0.0);
    const bool outside = !PointsInRectangle(outline, x0, y0, x1, y1);
    bool left = false;
    bool right = false;
    bool bottom = false;
    bool top = false;
    for (std::int32_t i = 0; i < outline.Count(); ++i) {
        P3Vector& p = outline.GetAt(i);
        if (outside) {
            p.x = std::min(std::max(p.x, x0), x1);
            p.y = std::min(std::max(p.y, y0), y1);
        }
        left = left || std::fabs(p.x - lo.x) < kSideContact;
        right = right || std::fabs(p.x - hi.x) < kSideContact;
        bottom = bottom || std::fabs(p.y - lo.y) < kSideContact;
        top = top || std::fabs(p.y - hi.y) < kSideContact;
    }
    return left && right && bottom && top;
}

bool IsFreeFormOutline(PagedArray<P3Vector>& outline) {
    if (outline.Count() < 3) return false;
    double area = 0.0;
    if (!CalcPolygonNormal(outline, nullptr, &area) || area < kLengthTolerance) return false;
    PagedArray<P3Vector> simple;
    for (std::int32_t i = 0; i < outline.Count(); ++i) {
        const P3Vector p = outline.GetAt(i);
        const std::int32_t m = simple.Count();
        if (m > 0 && (p - simple.GetAt(m - 1)).Length() <= kLengthTolerance) continue;
        if (m >= 2) {
            const P3Vector& before = simple.GetAt(m - 2);
            P3Vector& last = simple.GetAt(m - 1);
            if (Cross(before - last, last - p).Length() <= kLengthTolerance) {
                last = p;
                continue;
            }
        }
        simple.Append(p);
    }
    if (simple.Count() < outline.Count()) outline = simple;
    return !IsPlainRectangle(outline);
}
