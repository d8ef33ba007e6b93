// FaceTriangulation: the fan and the ear clipping of a stream's last face, and the diagonal tests.
#include "geometry/FaceTriangulation.h"

#include <algorithm>
#include <cmath>

#include "geometry/FaceTests.h"
#include "geometry/LocalPlace.h"
#include "geometry/LocalTran.h"
#include "geometry/PagedArrayEdit.h"
#include "step/values/Tolerances.h"

namespace {

// The position after i in the remaining-vertex list: a marker or the end wraps to position 0.
std::int32_t NextPosition(const PagedArray<std::int32_t>& list, std::int32_t i) {
    const std::int32_t next = i + 1;
    if (next >= list.Count() || list.GetAt(next) < 0) return 0;
    return next;
}

// Cuts the first ear of the remaining vertices into the triangle list and removes its middle
// vertex; false when no candidate is a proper triangle with a valid diagonal.
bool CutFirstEar(const PagedArray<P3Vector>& points, PagedArray<std::int32_t>& list,
                 PagedArray<std::int32_t>& triangles) {
    for (std::int32_t j = 0; j < list.Count(); ++j) {
        const std::int32_t i0 = list.GetAt(j) < 0 ? 0 : j;
        const std::int32_t i1 = NextPosition(list, i0);
        const std::int32_t i2 = NextPosition(list, i1);
        const P3Vector a = points.GetAt(list.GetAt(i0));
        const P3Vector b = points.GetAt(list.GetAt(i1));
        const P3Vector c = points.GetAt(list.GetAt(i2));
        if (Cross(a - b, c - b).Length() < kIdentityTolerance) continue;
        if (!IsValidDiagonal(points, list, a, c)) continue;
        for (std::int32_t entry : {list.GetAt(i0), list.GetAt(i1), list.GetAt(i2), -2}) {
            triangles.Append(entry);
        }
        RemoveElements(list, i1, 1);
        return true;
    }
    return false;
}

// The crossing of the line u = mu with the edge ab, in coordinates (u, v) that are (x, y) for a
// vertical line and (y, x) for a horizontal one.
std::int32_t ClassifyCrossing(double au, double av, double bu, double bv, double mu, double mv) {
    double u0 = mu;
    if (std::fabs(bu - u0) < kIdentityTolerance || std::fabs(au - u0) < kIdentityTolerance) {
        u0 += kLengthTolerance;
    }
    if (std::min(au, bu) > u0 || std::max(au, bu) < u0) return 0;
    double v = 0.0;
    if (std::fabs(bu - au) < kLengthTolerance) {
        v = std::fabs(au - u0) <= std::fabs(bu - u0) ? av : bv;
    } else {
        v = av + (bv - av) * (u0 - au) / (bu - au);
    }
    return v >= mv ? 1 : -1;
}

}  // namespace

bool FanTriangulateLastFace(PagedArray<std::int32_t>& stream, std::int32_t s) {
    if (s < 0 || FaceHasHoles(stream, s)) return false;
    PagedArray<std::int32_t> face;
    for (std::int32_t i = s; i < stream.Count(); ++i) {
        const std::int32_t entry = stream.GetAt(i);
        if (entry >= 0) face.Append(entry);
        if (entry == -2) break;
    }
    CutArray(stream, s);
    for (std::int32_t k = 1; k + 1 < face.Count(); ++k) {
        for (std::int32_t entry : {face.GetAt(0), face.GetAt(k), face.GetAt(k + 1), -2}) {
            stream.Append(entry);
        }
    }
    return true;
}

bool EarClipLastFace(const PagedArray<P3Vector>& vertices, PagedArray<std::int32_t>& stream,
                     std::int32_t s, const P3Vector& n) {
    if (s < 0 || FaceHasHoles(stream, s)) return false;
    // The plane frame's x axis is the longer of n x X and n x Y.
    const P3Vector c1 = Cross(n, P3Vector::XAxis);
    const P3Vector c2 = Cross(n, P3Vector::YAxis);
    const P3Vector r = c2.Length() > c1.Length() ? c2 : c1;
    const LocalPlace place(P3Vector::Origin, n, r.Normalized());
    LocalTran frame(&place);

    PagedArray<P3Vector> planePoints;
    PagedArray<std::int32_t> remaining;
    PagedArray<std::int32_t> indexMap;
    for (std::int32_t i = s; i < stream.Count(); ++i) {
        const std::int32_t entry = stream.GetAt(i);
        if (entry < 0) {
            remaining.Append(entry);
            if (entry == -2) break;
            continue;
        }
        remaining.Append(indexMap.Count());
        indexMap.Append(entry);
        P3Vector local;
        frame.InverseTransformDirection(vertices.GetAt(entry), &local);
        planePoints.Append(local);
    }

    PagedArray<std::int32_t> triangles;
    const std::int32_t k = indexMap.Count();
    bool clipped = false;
    for (std::int32_t pass = 0; pass < k; ++pass) {
        if (remaining.Count() < 4 || remaining.GetAt(3) < 0) {
            clipped = true;
            break;
        }
        // A pass without an ear leaves everything as it was, so every later pass fails too.
        if (!CutFirstEar(planePoints, remaining, triangles)) return false;
    }
    if (!clipped) return false;

    for (std::int32_t i = 0; i < remaining.Count(); ++i) triangles.Append(remaining.GetAt(i));
    CutArray(stream, s);
    for (std::int32_t i = 0; i < triangles.Count(); ++i) {
        const std::int32_t entry = triangles.GetAt(i);
        stream.Append(entry < 0 ? entry : indexMap.GetAt(entry));
    }
    return true;
}

bool IsValidDiagonal(const PagedArray<P3Vector>& points, const PagedArray<std::int32_t>& list,
                     const P3Vector& p, const P3Vector& q) {
    return !DiagonalCrossesPolygon(points, list, p, q) && !IsMidpointOutside(points, list, p, q);
}

bool DiagonalCrossesPolygon(const PagedArray<P3Vector>& points,
                            const PagedArray<std::int32_t>& list, const P3Vector& p,
                            const P3Vector& q) {
    for (std::int32_t i = 0; i < list.Count() && list.GetAt(i) >= 0; ++i) {
        const bool closing = i + 1 >= list.Count() || list.GetAt(i + 1) < 0;
        const std::int32_t end = closing ? list.GetAt(0) : list.GetAt(i + 1);
        if (SegmentsCrossStrictly(points.GetAt(list.GetAt(i)), points.GetAt(end), p, q)) {
            return true;
        }
    }
    return false;
}

bool SegmentsCrossStrictly(const P3Vector& a, const P3Vector& b, const P3Vector& c,
                           const P3Vector& d) {
    const bool boxesOverlap =
        std::min(a.x, b.x) < std::max(c.x, d.x) && std::min(a.y, b.y) < std::max(c.y, d.y) &&
        std::min(c.x, d.x) < std::max(a.x, b.x) && std::min(c.y, d.y) < std::max(a.y, b.y);
    if (!boxesOverlap) return false;
    const double length = (b - a).Length();
    if (length < kLengthTolerance) return false;
    // ab becomes the local x axis from 0 to length.
    const LocalPlace place(a, P3Vector::ZAxis, (b - a).Normalized());
    LocalTran frame(&place);
    P3Vector cLocal;
    P3Vector dLocal;
    frame.InverseTransformPoint(c, &cLocal);
    frame.InverseTransformPoint(d, &dLocal);
    if (!(cLocal.y * dLocal.y < 0.0)) return false;
    if (std::fabs(dLocal.y - cLocal.y) < kLengthTolerance) return false;
    const double x = cLocal.x - (dLocal.x - cLocal.x) * cLocal.y / (dLocal.y - cLocal.y);
    return kIdentityTolerance <= x && x <= length - kIdentityTolerance;
}

bool IsMidpointOutside(const PagedArray<P3Vector>& points, const PagedArray<std::int32_t>& list,
                       const P3Vector& p, const P3Vector& q) {
    if ((p - q).Length() < kLengthTolerance) return false;
    const P3Vector m((p.x + q.x) / 2.0, (p.y + q.y) / 2.0, 0.0);
    const bool vertical = std::fabs(q.x - p.x) >= std::fabs(q.y - p.y);
    std::int32_t up = 0;
    std::int32_t down = 0;
    for (std::int32_t i = 1; i <= list.Count() - 1; ++i) {
        if (list.GetAt(i - 1) < 0) break;
        const std::int32_t end = list.GetAt(i) < 0 ? list.GetAt(0) : list.GetAt(i);
        const std::int32_t side =
            ClassifyRayCrossing(points.GetAt(list.GetAt(i - 1)), points.GetAt(end), m, vertical);
        if (side > 0) ++up;
        if (side < 0) ++down;
    }
    return up % 2 == 0 && down % 2 == 0;
}

std::int32_t ClassifyRayCrossing(const P3Vector& a, const P3Vector& b, const P3Vector& m,
                                 bool vertical) {
    if (vertical) return ClassifyCrossing(a.x, a.y, b.x, b.y, m.x, m.y);
    return ClassifyCrossing(a.y, a.x, b.y, b.x, m.y, m.x);
}

bool TriangulateBentFace(const PagedArray<P3Vector>& vertices, PagedArray<std::int32_t>& stream,
                         std::int32_t s) {
    P3Vector normal;
    if (IsFacePlanar(vertices, stream, s, &normal) || !(normal.Length() >= kIdentityTolerance))
        return false;
    const P3Vector unit = normal * (1.0 / normal.Length());
    if (IsFaceConvex(vertices, stream, s, unit)) return FanTriangulateLastFace(stream, s);
    return EarClipLastFace(vertices, stream, s, unit);
}
