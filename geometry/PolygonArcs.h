// PolygonArcs: arc centres, extents, areas and orientation of host-style polygons in the plan.
#pragma once

#include <cstdint>

#include "addon/containers/PagedArray.h"
#include "geometry/CXPolyArc.h"
#include "geometry/P3Vector.h"
#include "step/values/Tolerances.h"

// A host-style polygon is three arrays: points (entry 0 is not part of the polygon; contour k
// holds the entries ends[k-1] + 1 to ends[k], its last entry repeating its first), ends
// (ends[0] = 0; contour 1 is the outline, later contours are holes) and arc records, each
// marking the edge from point first to point last as a circular arc.

// The value of pi that the arc formulas of the system use.
constexpr double kArcPi = 3.141592653589793;

// The centre of the arc from a to b that turns by angleRad (positive counterclockwise), in the
// XY plane with z = 0: the origin for |angleRad| < 1e-5, the chord's midpoint for a half circle
// (|angleRad| within 1e-5 of pi), else the point on the chord's perpendicular bisector from which
// the chord is seen under the angle. Only x and y of a and b are read. Always true.
bool GetArcCenter(const P3Vector& a, const P3Vector& b, double angleRad, P3Vector* centre);

// The XY extent of entries 1 to count - 1; entry 0 is never looked at and the array is never
// changed. Fewer than two entries give four zeros.
void GetPolygonExtent(const PagedArray<P3Vector>& points, double* xMin, double* xMax, double* yMin,
                      double* yMax);

// The signed area of the contour of points first to last (its closing point included) seen
// along the reference normal: the straight polygon plus, for every arc record lying within
// [first, last], the segment between chord and arc. False, area 0, when the contour has fewer
// than three points or last is not a point.
bool GetContourArea(const P3Vector& normal, const PagedArray<P3Vector>& points,
                    const PagedArray<CXPolyArc>& arcs, std::int32_t first, std::int32_t last,
                    double* area);

// Turns the outline counterclockwise and every hole clockwise (seen from +Z): a contour of the
// wrong sense has its points reversed and its arc records mirrored (indices swapped to the
// reversed positions, angles negated). A contour whose area is 0 or cannot be measured keeps its
// order. Always true.
bool OrientContours(PagedArray<P3Vector>& points, const PagedArray<std::int32_t>& ends,
                    PagedArray<CXPolyArc>& arcs);
