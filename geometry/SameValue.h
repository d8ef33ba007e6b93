// SameValue: the one rule by which a save tells the value the host holds from the value the held
// file gives, for numbers, points, directions and angles.
#pragma once

#include "geometry/P3Vector.h"

// Is it the same value? A save keeps what the held file writes of an element only where the
// host's value is the value that reading the file's own digits makes. Both sides are made from
// those digits by the same reads, so they can differ only by the round-off of double arithmetic
// over the numbers the values were made from, which the rule allows for as kReadRoundOff of
// `reach` (host units): the largest magnitude the values were made from, the farthest coordinate
// of the element's frame or points, never less than one host unit. A change of one unit of the
// last digit the file writes is a change where that unit (in host units) exceeds the allowance
// at the value's reach: a coordinate of metres written with 10 decimals within 1 km of the
// origin, with 9 within 10 km, one of millimetres with 7 within 1 km. Farther out such a change
// is within the round-off and reads as unchanged: the tenth decimal of a metre at 1.2 km, though
// a double holds it.
double SameValueTolerance(double reach);
bool IsSameValue(double host, double read, double reach);
// The rule for two values in file length units, `lengthFactor` of them a host unit, `reach` in
// file length units too.
bool IsSameFileLength(double host, double read, double reach, double lengthFactor);
// Two points (host units), each coordinate by the rule above.
bool IsSamePoint(const P3Vector& host, const P3Vector& read, double reach);
// Two unit directions, each component by the rule above. A direction made from two points `arm`
// apart at `reach` from the origin carries their round-off divided by arm: `lever` is
// reach / arm (1 for a direction read as written).
bool IsSameDirection(const P3Vector& host, const P3Vector& read, double lever = 1.0);
// Two angles (radians) by the rule above, not taken modulo a whole turn: an arc of a whole turn
// is no arc of none. An angle made from points `arm` apart at `reach` from the origin carries
// their round-off as a direction does: `lever` is reach / arm (1 for an angle read as written).
bool IsSameAngle(double hostRad, double readRad, double lever = 1.0);
