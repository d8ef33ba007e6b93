// PlanTouch: whether points, lines and edges of a plan touch. Values read from a file lie on the
// raster the file writes them with, so two of them touch when they lie within that raster of
// each other, measured where each value is written: a point placed at some reach from the origin
// of its frame also moves by the rounding of the frame's directions over that reach. The host's
// own geometry touches within kHostTouchLength.
#pragma once

#include "geometry/P3Vector.h"

// Points of the host's own geometry this near are one point (host units).
inline constexpr double kHostTouchLength = 1e-5;

struct TouchRaster {
    // How far apart two written points may lie and be one point (host units).
    double length = kHostTouchLength;
    // How far a written direction may turn from the one meant (radians).
    double angle = 0.0;

    // The touch distance of a point written at that reach from its frame's origin.
    double At(double reach) const;
};

// Whether p and q are one point: within the raster at the farther one's reach from the origin.
bool PointsTouch(const P3Vector& p, const P3Vector& q, const TouchRaster& raster);
// Whether p lies on the line through a and b; a and b closer than the raster
// make no line and p touches it only when it touches a.
bool PointOnLine(const P3Vector& p, const P3Vector& a, const P3Vector& b,
                 const TouchRaster& raster);
// Whether the edges a0-a1 and b0-b1 run along each other: both ends of the shorter lie on the
// longer's line. False when either is shorter than the raster.
bool EdgesAlong(const P3Vector& a0, const P3Vector& a1, const P3Vector& b0, const P3Vector& b1,
                const TouchRaster& raster);
