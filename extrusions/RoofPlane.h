// RoofPlane: the slope of a roof, the direction of its pivot line and the side it rises to, read
// from the plane of its slab.
#pragma once

#include <cstdint>

#include "geometry/P3Vector.h"

struct RoofTilt {
    double slope = 0.0;       // radians between the plane and the level
    bool sloped = false;      // whether the plane has a level line of its own to pivot about
    P3Vector pivotDirection;  // when sloped: unit, level, the pivot line runs along it
    std::int32_t rising = 1;  // when sloped: 1 the roof rises to the left of the pivot line
};

// The tilt of a slab whose faces have the upward unit normal upNormal. The pivot line runs level
// within the plane; of its two senses it takes the one that does not point against the plan of
// frameX (the slab's own x), so that a slab drawn with its x along the pivot keeps it. A plane
// within tolerance of the level has slope 0 and no pivot of its own. False, out untouched, when
// the normal does not point up.
bool RoofTiltOfPlane(const P3Vector& upNormal, const P3Vector& frameX, double tolerance,
                     RoofTilt* out);
