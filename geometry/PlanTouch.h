// PlanTouch: whether points, lines and edges of a plan touch. Values read from a file lie on the
// raster the file writes them with, so two of them touch when they lie within that raster of
// each other, measured where each value is written: a point placed at some reach from the origin
// of its frame also moves by the rounding of the frame's directions over that reach. The host's
// own geometry touches within kHostTouchLength.
#pragma once

#include "geometry/P3Vector.h"
#include "step/values/Tolerances.h"

// Points of the host's own geometry this near are one point (host units).
inline constexpr double kHostTouchLength = kLengthTolerance;
// A file's rounding sets two written points that are one no farther apart than
// kCoarsestTouchStep through its point step, and as far again through the turn of its
// directions over their reach.

struct TouchRaster {
    // How far apart two written points may lie and be one point (host units).
    double length = kHostTouchLength;
    // How far a written direction may turn from the one meant (radians).
    double angle = 0.0;

    // The touch distance of a point written at that reach from the origin of the frame whose
    // directions placed it: the length, and the turn of the angle over the reach, which moves
    // the point by at most kCoarsestTouchStep.
    double At(double reach) const;

    // The raster of two things that the file places through that many written points together:
    // each rounded point moves them by up to half the length (the length covers two, one on
    // either side). The host's own touch is no rounding and stays as it is; a count of two or
    // fewer gives this raster.
    TouchRaster Covering(int placements) const;
};

// Where two sets of points are written (in the coordinates they are handed in): the origin of
// the frame whose directions placed the points of set a, and that of set b. A point's reach is
// its distance from its own set's origin, never from the origin of the coordinates: a rounded
// direction turns the points of its frame about the frame's origin, and a frame that placed both
// sets moves them alike.
struct TouchFrames {
    P3Vector a;
    P3Vector b;
};

// Whether p (of set a) and q (of set b) are one point: within the raster at the farther one's
// reach.
bool PointsTouch(const P3Vector& p, const P3Vector& q, const TouchRaster& raster,
                 const TouchFrames& frames);
// Whether p lies on the line through a and b, `reach` the farthest reach of the three points;
// a and b closer than the raster make no line and p touches it only when it touches a.
bool PointOnLine(const P3Vector& p, const P3Vector& a, const P3Vector& b, const TouchRaster& raster,
                 double reach);
// Whether the edges a0-a1 (of set a) and b0-b1 (of set b) run along each other: both ends of the
// shorter lie on the longer's line. False when either is shorter than the raster.
bool EdgesAlong(const P3Vector& a0, const P3Vector& a1, const P3Vector& b0, const P3Vector& b1,
                const TouchRaster& raster, const TouchFrames& frames);
