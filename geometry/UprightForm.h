// UprightForm: a box however a file draws it, re-expressed as the same solid in a frame that
// stands upright, the caller choosing which of its level sides the frame runs along.
#pragma once

#include <optional>

#include "geometry/P3Vector.h"

// The box corner + a * xAxis + b * yAxis + c * zAxis for a, b and c from 0 to size.x, size.y and
// size.z: a size of either sign, a negative one running against its axis. zAxis is the sweep of
// an extruded body. The axes are unit vectors at right angles, a right-handed frame.
struct FramedBox {
    P3Vector corner;
    P3Vector xAxis = P3Vector::XAxis;
    P3Vector yAxis = P3Vector::YAxis;
    P3Vector zAxis = P3Vector::ZAxis;
    P3Vector size;
};

// Which level side of the body its upright frame runs along.
enum class UprightAlong {
    // The sweep (zAxis), in the sense the body is swept: a wall's extrusion.
    kSweep,
    // The level side of the face the sweep starts from, the sweep running to its right: an
    // opening cut across a wall, whose start face then lies on the frame's left.
    kAcrossSweep,
    // The longer of the two level sides, in its own sense; of equal sides X under a standing Z,
    // Z under a standing Y or X. A box without a sweep.
    kLongerSide,
    // The level line of the face across the sweep (a sloped face, such as a roof's), the face
    // rising to its left, in the sense not against the box's x: no side need stand.
    kFaceLevelLine,
    // The box's x, in its own sense, over a sweep that stands (up or down): a column or floor
    // stood on its foot.
    kStandingSweep,
};

// Why a body has no upright form.
enum class UprightFault {
    kNone,
    // A value not finite, or axes that are no right-handed frame of unit vectors.
    kNotAFrame,
    // No axis stands vertical; or, over a standing sweep, not the sweep.
    kNoStandingSide,
    // The side chosen to run along stands vertical: the sweep runs up or down.
    kAlongNotLevel,
    // Along a face's level line: the face lies level, its normal standing.
    kFaceLevel,
};

// The same solid in the upright frame with the drawn box's origin: xAxis along the chosen side
// (level, unit), yAxis = Z x xAxis, zAxis = Z; corner its lowest corner in those axes (a point
// of the drawn box's space, so that Dot(corner, axis) measures it from the origin) and size its
// extents along them, none negative: the box's own sizes where a side stands, the extents of
// its corners where none does (a sloped face). `angle` is the allowance of "does it touch" for
// directions (radians): an axis stands vertical, or lies level, when it turns from there by at
// most that much; axes miss unit length and right angles by at most as much. None, with the
// fault, when the body has no upright form.
std::optional<FramedBox> UprightForm(const FramedBox& drawn, UprightAlong along, double angle,
                                     UprightFault* fault = nullptr);
