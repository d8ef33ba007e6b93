// UprightBox: a box given in a frame re-expressed in an upright frame with the same origin, its
// longer horizontal side along the new x.
#pragma once

#include "geometry/LocalTran.h"
#include "geometry/P3Vector.h"

// The box corner + [0, size.x] x [0, size.y] x [0, size.z] of a frame, in an upright frame with
// the same origin: zAxis up, xAxis (horizontal, unit) along one of the frame's horizontal axes,
// yAxis = zAxis x xAxis. corner is the box's minimum corner in those axes and size its extents
// along them: size.x its length, size.y its width, size.z its height. The same solid.
struct UprightBox {
    P3Vector xAxis;
    P3Vector yAxis;
    P3Vector zAxis;
    P3Vector corner;
    P3Vector size;
};

// The box in the upright frame. The frame's vertical axis is the first of its Z, Y and X that
// stands within tolerance of the vertical, either sense; of the two others the one along which
// the box is longer becomes the new x, in its own sense: of equal sides, the second of (Y, X)
// under a vertical Z, of (X, Z) under a vertical Y and of (Y, Z) under a vertical X. False, out
// untouched, when no axis of the frame stands vertical (the box then has no upright form).
bool ToUprightBox(const LocalTran& frame, const P3Vector& corner, const P3Vector& size,
                  double tolerance, UprightBox* out);
