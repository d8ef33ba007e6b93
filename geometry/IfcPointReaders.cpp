// IfcPointReaders: IFC points, directions, vectors and axis placements read as vectors.
#include "geometry/IfcPointReaders.h"

#include "geometry/GeometryMessages.h"
#include "step/values/Tolerances.h"

namespace {

// Value i of the list and whether it is present and set.
bool ReadValue(const xL<IFC_Real>& values, std::int32_t i, double* value) {
    IFC_Real real;
    values.GetAt(real, i);
    *value = real.IsSet() ? real.value : 0.0;
    return real.IsSet();
}

// The direction in the given mode when it reads completely, else the fallback.
P3Vector DirectionOr(const IFC_Direction_Hnd& direction, int mode, const P3Vector& fallback) {
    P3Vector read;
    return GetDirectionWithDim(direction, &read, mode) == kReadComplete ? read : fallback;
}

}  // namespace

int RealsToP3Vector(const xL<IFC_Real>& values, P3Vector* out, int mode) {
    if (out == nullptr) {
        ReportGeometryError(kNullRealsParameterError);
        return kReadFailed;
    }
    const std::uint32_t n = values.Count();
    if (n == 2) mode = kRead2D;
    if (n != 2 && !(n == 3 && (mode == kRead3D || mode == kRead2D))) {
        *out = P3Vector::Origin;
        return kReadFailed;
    }
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    const bool hasX = ReadValue(values, 0, &x);
    const bool hasY = ReadValue(values, 1, &y);
    const bool hasZ = mode == kRead3D && ReadValue(values, 2, &z);
    out->Set(x, y, z);
    return hasX && hasY && (mode == kRead2D || hasZ) ? kReadComplete : kReadFailed;
}

P3Vector PointFromCoordinates(const xL<IFC_Real>& coordinates) {
    P3Vector point;
    return RealsToP3Vector(coordinates, &point, kRead3D) == kReadComplete ? point
                                                                          : P3Vector::Origin;
}

P3Vector GetCartesianPoint(const IFC_CartesianPoint_Hnd& point) {
    return PointFromCoordinates(point.GetCoordinates());
}

P3Vector GetPlacementLocation(const IFC_Placement_Hnd& placement) {
    return GetCartesianPoint(placement.GetLocation());
}

P3Vector GetAxis2PlacementLocation(const IFC_Axis2Placement& placement) {
    const IFC_Hnd held = placement.Reference();
    if (held.IsKindOf(kIfcAxis2Placement2D) || held.IsKindOf(kIfcAxis2Placement3D)) {
        return GetPlacementLocation(IFC_Placement_Hnd(held.Instance()));
    }
    ReportGeometryError(kNeither2DNor3DError);
    return P3Vector::Origin;
}

int GetDirectionWithDim(const IFC_Direction_Hnd& direction, P3Vector* out, int mode) {
    if (!direction.IsLive()) return kReadFailed;
    if (RealsToP3Vector(direction.GetDirectionRatios(), out, mode) != kReadComplete) {
        return kReadFailed;
    }
    return IsNonZeroVector(*out, kIdentityTolerance) ? kReadComplete : kReadFailed;
}

int GetDirection(const IFC_Direction_Hnd& direction, P3Vector* out) {
    return GetDirectionWithDim(direction, out, kRead3D);
}

void GetVector(const IFC_Vector_Hnd& vector, P3Vector* direction, double* magnitude) {
    if (direction != nullptr) {
        P3Vector read;
        const bool complete = RealsToP3Vector(vector.GetOrientation().GetDirectionRatios(), &read,
                                              kRead3D) == kReadComplete;
        *direction = complete ? read : P3Vector::Origin;
    }
    if (magnitude != nullptr) *magnitude = vector.GetMagnitude();
}

int GetRelativePlace(const IFC_Axis2Placement& placement, IFC_CartesianPoint_Hnd* location,
                     IFC_Direction_Hnd* refDirection, IFC_Direction_Hnd* axis, int* is2D,
                     int* is3D) {
    const IFC_Hnd held = placement.Reference();
    const bool flat = held.IsKindOf(kIfcAxis2Placement2D);
    const bool solid = held.IsKindOf(kIfcAxis2Placement3D);
    *is2D = flat ? kReadComplete : kReadFailed;
    *is3D = solid ? kReadComplete : kReadFailed;
    if (flat) {
        const IFC_Axis2Placement2D_Hnd place(held.Instance());
        *location = place.GetLocation();
        *refDirection = place.GetRefDirection();
        return kReadComplete;
    }
    if (solid) {
        const IFC_Axis2Placement3D_Hnd place(held.Instance());
        *location = place.GetLocation();
        *refDirection = place.GetRefDirection();
        *axis = place.GetAxis();
        return kReadComplete;
    }
    ReportGeometryWarning(kInvalidDimensionCountWarning);
    return kReadFailed;
}

void GetAxis2Placement(const IFC_Axis2Placement& placement, P3Vector* origin, P3Vector* zAxis,
                       P3Vector* xAxis, bool* is3D) {
    *origin = P3Vector::Origin;
    *zAxis = P3Vector::ZAxis;
    *xAxis = P3Vector::XAxis;
    *is3D = false;
    const IFC_Hnd held = placement.Reference();
    if (held.IsKindOf(kIfcAxis2Placement2D)) {
        const IFC_Axis2Placement2D_Hnd place(held.Instance());
        P3Vector x;
        if (RealsToP3Vector(place.GetRefDirection().GetDirectionRatios(), &x, kRead3D) ==
            kReadComplete) {
            *xAxis = x;
        }
        *origin = GetCartesianPoint(place.GetLocation());
    } else if (held.IsKindOf(kIfcAxis2Placement3D)) {
        GetAxis2Placement3D(IFC_Axis2Placement3D_Hnd(held.Instance()), origin, zAxis, xAxis);
        *is3D = true;
    }
}

bool GetAxis2Placement3D(const IFC_Axis2Placement3D_Hnd& placement, P3Vector* origin,
                         P3Vector* zAxis, P3Vector* xAxis) {
    const bool located =
        RealsToP3Vector(placement.GetLocation().GetCoordinates(), origin, kRead3D) == kReadComplete;
    if (!located) *origin = P3Vector::Origin;
    const P3Vector z = DirectionOr(placement.GetAxis(), kRead3D, P3Vector::ZAxis);
    const P3Vector x = DirectionOr(placement.GetRefDirection(), kRead3D, P3Vector::XAxis);
    // X keeps the part of the reference direction perpendicular to Z, scaled by |Z|^2.
    const P3Vector y = Cross(z, x);
    *zAxis = z;
    *xAxis = Cross(y, z);
    return located;
}

LocalPlace Placement2DToLocalPlace(const IFC_Axis2Placement2D_Hnd& placement) {
    P3Vector origin;
    if (RealsToP3Vector(placement.GetLocation().GetCoordinates(), &origin, kRead2D) !=
        kReadComplete) {
        origin = P3Vector::Origin;
    }
    const P3Vector x = DirectionOr(placement.GetRefDirection(), kRead2D, P3Vector::XAxis);
    return LocalPlace(origin, P3Vector::ZAxis, x);
}

bool SetLocalPlaceFromAxis2Placement(LocalPlace& place, bool* is3D, const IFC_Hnd& instance) {
    if (instance.IsKindOf(kIfcAxis2Placement2D)) {
        const IFC_Axis2Placement2D_Hnd flat(instance.Instance());
        const P3Vector origin = GetCartesianPoint(flat.GetLocation());
        // A missing RefDirection leaves X null; composing the level gives it the default axis.
        P3Vector x = P3Vector::Origin;
        GetDirectionWithDim(flat.GetRefDirection(), &x, kRead2D);
        place.Set(origin, P3Vector::ZAxis, x);
        *is3D = false;
        return true;
    }
    if (instance.IsKindOf(kIfcAxis2Placement3D)) {
        P3Vector origin;
        P3Vector z;
        P3Vector x;
        GetAxis2Placement3D(IFC_Axis2Placement3D_Hnd(instance.Instance()), &origin, &z, &x);
        place.Set(origin, z, x);
        *is3D = true;
        return true;
    }
    return false;
}

bool IsModelingAid(const IFC_ObjectWithPlacementSelect& select) {
    return select.Reference().IsKindOf(kIfcModelingAid);
}
