// LineConstructions: plan-view constructions on lines and on the circle of a curved wall.
#pragma once

#include "geometry/P3Vector.h"

// The functions read x and y and ignore z unless stated. The frame of a line through o with
// direction r has the line as its local x axis; local y measures the distance to the left.

// The distance of p from the line through a and b (from a when a and b are closer than 1e-5).
double DistancePointToLine(const P3Vector& p, const P3Vector& a, const P3Vector& b);
// The signed position of p along the line through o in direction r.
double GetAbscissaOnLine(const P3Vector& o, const P3Vector& r, const P3Vector& p);
// The crossing of the line through p1 along d1 with the line through p2 along d2, at the height
// of p1; written when out is given. False for a direction shorter than 1e-5 or lines parallel
// within 1e-5.
bool IntersectLinesXY(const P3Vector& p1, const P3Vector& d1, const P3Vector& p2,
                      const P3Vector& d2, P3Vector* out);
// Where the line through p and q meets the circle centred at (0, h) whose lowest point is (0, b):
// the two points (first the one of smaller x, or of smaller y on a vertical line) at the height
// of p, and their angles counterclockwise at the centre from the lowest point, in [0, 2pi). Each
// output is written when given. False when the line misses the circle.
bool IntersectLineCircle(const P3Vector& p, const P3Vector& q, double h, double b, P3Vector* out1,
                         P3Vector* out2, double* angle1, double* angle2);
// Replaces the far arc of a curved wall piece q0 ... q3 (the arc centred at (0, h); q1-q2 and
// q3-q0 are its end sides) by the tangent at the arc's middle: the two far corners move along
// their end sides onto it and get z = 0. The middle lies in the direction of the sum of the unit
// vectors from the centre to the far corners. False, nothing changed, when a corner cannot move.
bool AdjustToMidTangent(P3Vector (&quad)[4], double h);
