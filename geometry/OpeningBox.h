// OpeningBox: an extruded rectangle re-expressed as the same solid in one upright form, whichever
// way a file draws it.
#pragma once

#include <optional>

#include "geometry/P3Vector.h"

// A box extruded from a rectangle: a corner of its start face, the directions of the
// rectangle's sides (xAxis, yAxis) and of the extrusion (zAxis), a right-handed frame of unit
// vectors, and the sizes along them, of any sign: a negative size runs against its axis.
struct ExtrudedBox {
    P3Vector corner;
    P3Vector xAxis = P3Vector::XAxis;
    P3Vector yAxis = P3Vector::YAxis;
    P3Vector zAxis = P3Vector::ZAxis;
    double xSize = 0.0;
    double ySize = 0.0;
    double depth = 0.0;
};

// The same solid drawn upright: the extrusion runs forward (depth not negative), the side of the
// rectangle that rises more steeply is yAxis and points up, xAxis completes the right-handed
// frame along the other side, every size is not negative, and the corner is the start face's
// corner at the beginning of both sides, its lowest. A profile drawn from the top down, turned
// a quarter round, or extruded back from its other face thus gives one form. Empty when no side
// of the start face rises (an extrusion that runs upright, or a face that stands on its edge at
// the same slope both ways), when the frame is not a right-handed one of unit vectors, or when a
// value is not finite.
std::optional<ExtrudedBox> UprightExtrudedBox(const ExtrudedBox& box);
