// PolygonArcs: arc centres, extents, areas and orientation of host-style polygons in the plan.
#pragma once

#include "geometry/P3Vector.h"

// Tolerances of the planar algorithms: below kDegenerateArcAngle an arc is a straight edge.
constexpr double kDegenerateArcAngle = 1e-5;
// The value of pi that the arc formulas of the system use.
constexpr double kArcPi = 3.141592653589793;

// The centre of the arc from a to b that turns by angleRad (positive counterclockwise), in the
// XY plane with z = 0: the origin for |angleRad| < 1e-5, the chord's midpoint for a half circle
// (|angleRad| within 1e-5 of pi), else the point on the chord's perpendicular bisector from which
// the chord is seen under the angle. Only x and y of a and b are read. Always true.
bool GetArcCenter(const P3Vector& a, const P3Vector& b, double angleRad, P3Vector* centre);
