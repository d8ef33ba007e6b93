// PlanMotion: the move in plan (a turn about Z and a shift) that carries one set of points onto
// another, as the export round trip looks for it between an imported and a current model.
#pragma once

#include <vector>

#include "geometry/P3Vector.h"

struct PlanMotion {
    double angleRad = 0.0;  // the turn about Z, about `from`
    P3Vector from;          // the point that lands on `to`
    P3Vector to;

    P3Vector ApplyToPoint(const P3Vector& p) const;
    P3Vector ApplyToDirection(const P3Vector& d) const;
};

// A motion under which every point of a lies within tolerance of a point of b (both in project
// coordinates, of equal count); the identity is tried first, then the motions that carry the
// first edge of a with a length in plan onto an edge of b between neighbours: the first found, or
// with FirstPoint::Kept the one that also carries a's first point onto b's first (the first found
// where none does). False when none fits or the counts differ.
enum class FirstPoint { Any, Kept };
bool FindPlanMotion(const std::vector<P3Vector>& a, const std::vector<P3Vector>& b,
                    double tolerance, PlanMotion* motion, FirstPoint firstPoint = FirstPoint::Any);
