// ModelFrames: the rotations and nested frames of an extrusion model that its host-element and
// library-part writers share.
#pragma once

#include "extrusions/CAttDrExSeg.h"
#include "geometry/LocalPlace.h"
#include "geometry/LocalTran.h"
#include "step/values/Tolerances.h"

// The rotation of a frame's axis and refDirection, without its origin.
inline LocalTran FrameRotation(const CXFrame& frame) {
    const LocalPlace place(P3Vector::Origin, frame.axis, frame.refDirection);
    return LocalTran(&place);
}

// The transformation of an inner frame placed in an outer one; the outer frame's origin is left
// out when withOuterOrigin is clear.
inline LocalTran NestedFrameTransform(const CXFrame& inner, const CXFrame& outer,
                                      bool withOuterOrigin = true) {
    LocalPlace place;
    place.SetWithParent(inner.origin, inner.axis, inner.refDirection,
                        new LocalPlace(withOuterOrigin ? outer.origin : P3Vector::Origin,
                                       outer.axis, outer.refDirection));
    return LocalTran(&place);
}
