// PolygonArcs: arc centres, extents, areas and orientation of host-style polygons in the plan.
#include "geometry/PolygonArcs.h"

#include <algorithm>
#include <cmath>

#include "geometry/FaceTests.h"
#include "step/values/Tolerances.h"

namespace {

// The contour k (1-based) whose range ends[k-1] + 1 .. ends[k] holds the index, by a search
// over ascending ends; 0 when none does.
std::int32_t FindContour(const PagedArray<std::int32_t>& ends, std::int32_t index) {
    std::int32_t low = 1;
    std::int32_t high = ends.Count() - 1;
    while (low <= high) {
        const std::int32_t k = low + (high - low) / 2;
        if (index > ends.GetAt(k)) {
            low = k + 1;
        } else if (index <= ends.GetAt(k - 1)) {
            high = k - 1;
        } else {
            return k;
        }
    }
    return 0;
}

void ReversePoints(PagedArray<P3Vector>& points, std::int32_t first, std::int32_t last) {
    for (std::int32_t i = first, j = last; i < j; ++i, --j) {
        std::swap(points.At(i), points.At(j));
    }
}

}  // namespace

bool GetArcCenter(const P3Vector& a, const P3Vector& b, double angleRad, P3Vector* centre) {
    if (std::fabs(angleRad) < kArcAngleTolerance) {
        *centre = P3Vector::Origin;
    } else if (std::fabs(std::fabs(angleRad) - kArcPi) < kArcAngleTolerance) {
        centre->Set((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, 0.0);
    } else {
        // cot(angle / 2) puts the centre left of a->b for 0 < angle < pi, right otherwise.
        const double k = 1.0 / std::tan(angleRad / 2.0);
        centre->Set(((a.x + b.x) - (b.y - a.y) * k) * 0.5, ((b.x - a.x) * k + (a.y + b.y)) * 0.5,
                    0.0);
    }
    return true;
}

void GetPolygonExtent(const PagedArray<P3Vector>& points, double* xMin, double* xMax, double* yMin,
                      double* yMax) {
    *xMin = *xMax = *yMin = *yMax = 0.0;
    if (points.Count() < 2) return;
    const P3Vector& firstPoint = points.GetAt(1);
    *xMin = *xMax = firstPoint.x;
    *yMin = *yMax = firstPoint.y;
    for (std::int32_t i = 2; i < points.Count(); ++i) {
        const P3Vector& p = points.GetAt(i);
        *xMin = std::min(*xMin, p.x);
        *xMax = std::max(*xMax, p.x);
        *yMin = std::min(*yMin, p.y);
        *yMax = std::max(*yMax, p.y);
    }
}

bool GetContourArea(const P3Vector& normal, const PagedArray<P3Vector>& points,
                    const PagedArray<CXPolyArc>& arcs, std::int32_t first, std::int32_t last,
                    double* area) {
    *area = 0.0;
    P3Vector sum;
    if (!CalcPolygonAreaVector(points, first, last, &sum)) return false;
    for (std::int32_t k = 0; k < arcs.Count(); ++k) {
        const CXPolyArc& arc = arcs.GetAt(k);
        const bool inside =
            arc.first >= first && arc.first <= last && arc.last >= first && arc.last <= last;
        if (!inside || std::fabs(arc.angleRad) < kIdentityTolerance) continue;
        const P3Vector& start = points.GetAt(arc.first);
        P3Vector centre;
        GetArcCenter(start, points.GetAt(arc.last), arc.angleRad, &centre);
        const double r = (start - centre).Length();
        // Twice the circular segment's area, along the normal as the fan's cross products are.
        sum = sum + normal * (r * r * (arc.angleRad - std::sin(arc.angleRad)));
    }
    *area = Dot(sum, normal) / 2.0;
    return true;
}

bool OrientContours(PagedArray<P3Vector>& points, const PagedArray<std::int32_t>& ends,
                    PagedArray<CXPolyArc>& arcs) {
    // Areas are measured before any arc record moves; a contour's own records decide its area.
    PagedArray<std::uint8_t> reversed;
    reversed.Append(0);
    for (std::int32_t k = 1; k < ends.Count(); ++k) {
        const std::int32_t first = ends.GetAt(k - 1) + 1;
        const std::int32_t last = ends.GetAt(k);
        double area = 0.0;
        const bool measured = GetContourArea(P3Vector::ZAxis, points, arcs, first, last, &area);
        const bool reverse = measured && (k == 1 ? area < 0.0 : area > 0.0);
        if (reverse) ReversePoints(points, first, last);
        reversed.Append(reverse ? 1 : 0);
    }
    for (std::int32_t a = 0; a < arcs.Count(); ++a) {
        CXPolyArc& arc = arcs.At(a);
        const std::int32_t k = FindContour(ends, arc.first);
        if (k == 0 || reversed.GetAt(k) == 0) continue;
        const std::int32_t first = ends.GetAt(k - 1) + 1;
        const std::int32_t last = ends.GetAt(k);
        if (arc.last < first || arc.last > last) continue;
        const std::int32_t oldFirst = arc.first;
        arc.first = last - arc.last + first;
        arc.last = last - oldFirst + first;
        arc.angleRad = -arc.angleRad;
    }
    return true;
}
