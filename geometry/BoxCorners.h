// BoxCorners: the world position of a corner of a box and of its neighbour corners.
#pragma once

#include <cstdint>

#include "geometry/LocalTran.h"
#include "geometry/P3Vector.h"

// A box is a local origin and extents dx, dy, dz (any sign) in the frame of a LocalTran. Corners
// 0 to 3 run counterclockwise round the bottom from the origin (seen from +z): origin, +dx,
// +dx+dy, +dy; corners 4 to 7 repeat them dz higher.

// The number of neighbour directions: 0 the next corner on the same level, 1 the previous one,
// 2 the corner on the other level.
constexpr std::int32_t kBoxNeighbourDirections = 3;

// The corner transformed into the world; false, out untouched, for a corner outside 0 ... 7.
bool GetBoxCorner(std::int32_t corner, const LocalTran& frame, const P3Vector& origin, double dx,
                  double dy, double dz, P3Vector* out);
// The corner next to the given one in the given direction, as GetBoxCorner gives it; false, out
// untouched, for a corner outside 0 ... 7 or a direction outside 0 ... 2.
bool GetBoxNeighbourCorner(std::int32_t corner, std::int32_t direction, const LocalTran& frame,
                           const P3Vector& origin, double dx, double dy, double dz, P3Vector* out);
