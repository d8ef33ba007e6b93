// ExtrudedBodyForm: a rectangle extruded straight, re-expressed as the same body standing upright
// and extruded along a horizontal direction, whichever way its frame draws it.
#pragma once

#include <optional>

#include "geometry/P3Vector.h"

// A rectangle swept straight: the axes of the segment's frame (orthonormal, in the coordinates of
// an upright frame whose Z points up), the profile's position in the frame's
// X-Y plane (its corner and the direction of its x edge; only x and y are read) and its sizes.
// The body spans profileLocation + a * xDirection + b * yDirection for a in [0, xDim] and b in
// [0, yDim], yDirection being xDirection turned a quarter counterclockwise, swept from 0 to
// depth along zAxis, all from the segment's origin.
struct ExtrudedRectangle {
    P3Vector xAxis = P3Vector::XAxis;
    P3Vector yAxis = P3Vector::YAxis;
    P3Vector zAxis = P3Vector::ZAxis;
    P3Vector profileLocation;
    P3Vector profileDirection = P3Vector::XAxis;
    double xDim = 0.0;
    double yDim = 0.0;
    double depth = 0.0;
};

// The same body as an upright box measured from the segment's origin: it spans 0 to length
// along `along` (horizontal, of unit length, the direction of the sweep), right to right +
// thickness across it (positive to the left, Z x along) and bottom to bottom + height up.
struct UprightExtrusion {
    P3Vector along = P3Vector::XAxis;
    double length = 0.0;
    double thickness = 0.0;
    double height = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

// Why a body has no upright form.
enum class UprightFormFault {
    kNone,
    // The sweep does not run horizontal within the tolerance, or has no direction.
    kSweepNotHorizontal,
    // Neither edge of the profile stands vertical within the tolerance, or the profile has no
    // direction.
    kNoVerticalEdge,
    // A negative depth.
    kNegativeDepth,
    // A negative size of the profile.
    kNegativeProfileSize,
};

// The upright form of the body; none, with the fault, when it has none. Directions count as
// vertical or horizontal when they differ from it by less than tolerance (in their unit
// vector's components); the sizes are the body's own, whatever rounding its frame carries.
std::optional<UprightExtrusion> UprightExtrusionForm(const ExtrudedRectangle& body,
                                                     double tolerance,
                                                     UprightFormFault* fault = nullptr);
