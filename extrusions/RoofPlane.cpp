// RoofPlane: the slope, pivot direction and rising side of a roof from the plane of its slab.
#include "extrusions/RoofPlane.h"

bool RoofTiltOfPlane(const P3Vector& upNormal, const P3Vector& frameX, double tolerance,
                     RoofTilt* out) {
    if (!(upNormal.z >= tolerance)) return false;
    RoofTilt tilt;
    // Z x n runs along the plane's level line, the plane rising to its left.
    const P3Vector level = Cross(P3Vector::ZAxis, upNormal);
    if (level.Length() >= tolerance) {
        tilt.slope = upNormal.AngleBetween(P3Vector::ZAxis);
        tilt.sloped = true;
        tilt.pivotDirection = level.Normalized();
        if (frameX.x * tilt.pivotDirection.x + frameX.y * tilt.pivotDirection.y < -tolerance) {
            tilt.pivotDirection = tilt.pivotDirection * -1.0;
            tilt.rising = 0;
        }
    }
    *out = tilt;
    return true;
}
