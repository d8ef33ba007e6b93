// ArcPoints: the polygon points that stand for a circular arc of the plan between its end points.
#pragma once

#include "addon/containers/PagedArray.h"
#include "geometry/P3Vector.h"

// Clears out and appends the points strictly between start and end on the arc that turns by
// angleRad (positive counterclockwise seen from +Z), running from start to end, with z = 0. Only x
// and y of start and end define the circle. The arc is cut into as many equal steps as it holds
// whole steps of a hair above 5 degrees, so that an arc of exactly k * 5 degrees gets k - 1 steps
// (90 degrees: 17 steps, 16 points) and an arc of up to 10 degrees no point. Always true.
bool GetArcIntermediatePoints(const P3Vector& start, const P3Vector& end, double angleRad,
                              PagedArray<P3Vector>& out);
