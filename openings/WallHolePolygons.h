// WallHolePolygons: the polygons of an opening's outline as the wall-hole writers take them.
#pragma once

#include <cstdint>

#include "addon/containers/PagedArray.h"
#include "geometry/P3Vector.h"

// One polygon: count outline points, named by the contour run that starts at first, or the
// outline points from first on when there is no contour.
struct WallHolePolygon {
    const PagedArray<P3Vector>* points;
    const PagedArray<std::int32_t>* contour;
    std::int32_t first;
    std::int32_t count;

    // Point k of the polygon; an index outside the outline names the outline's default point.
    const P3Vector& Point(std::int32_t k) const {
        return points->GetAt(contour != nullptr ? contour->GetAt(first + k) : first + k);
    }
};

// Calls visit with each polygon: all outline points in order when the contour is null or empty,
// else every run of at least 3 non-negative contour entries (shorter runs are skipped).
template <class Visit>
void ForEachWallHolePolygon(const PagedArray<P3Vector>& points,
                            const PagedArray<std::int32_t>* contour, Visit visit) {
    if (contour == nullptr || contour->Count() == 0) {
        visit(WallHolePolygon{&points, nullptr, 0, points.Count()});
        return;
    }
    std::int32_t runStart = 0;
    for (std::int32_t k = 0; k <= contour->Count(); ++k) {
        if (k < contour->Count() && contour->GetAt(k) >= 0) continue;
        if (k - runStart >= 3) visit(WallHolePolygon{&points, contour, runStart, k - runStart});
        runStart = k + 1;
    }
}

// The extent of all outline points in x and y; all 0 without points.
struct OutlineExtent {
    double xMin = 0.0, xMax = 0.0, yMin = 0.0, yMax = 0.0;
};
inline OutlineExtent MeasureOutline(const PagedArray<P3Vector>& points) {
    OutlineExtent extent;
    for (std::int32_t k = 0; k < points.Count(); ++k) {
        const P3Vector& p = points.GetAt(k);
        if (k == 0 || p.x < extent.xMin) extent.xMin = p.x;
        if (k == 0 || p.x > extent.xMax) extent.xMax = p.x;
        if (k == 0 || p.y < extent.yMin) extent.yMin = p.y;
        if (k == 0 || p.y > extent.yMax) extent.yMax = p.y;
    }
    return extent;
}
