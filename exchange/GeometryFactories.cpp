// GeometryFactories: the point, direction and axis-placement instances the geometry writers make.
#include "exchange/GeometryFactories.h"

#include <cmath>

namespace {

constexpr double kZeroComponent = 1e-12;

// The ratios of a unit vector, a negative zero written as 0.
xL<IFC_Real> Ratios(const P3Vector& unit, int count) {
    xL<IFC_Real> ratios{{unit.x + 0.0}, {unit.y + 0.0}};
    if (count == 3) ratios.Add({unit.z + 0.0});
    return ratios;
}

bool IsZero(const P3Vector& v) {
    return std::fabs(v.x) < kZeroComponent && std::fabs(v.y) < kZeroComponent &&
           std::fabs(v.z) < kZeroComponent;
}

IFC_Direction_Hnd NewDirection3D(xIF& file, const P3Vector& direction) {
    if (IsZero(direction)) return IFC_Direction_Hnd();
    return NewDirection(file, Ratios(direction.Normalized(), 3));
}

}  // namespace

IFC_CartesianPoint_Hnd NewPoint2D(xIF& file, double x, double y) {
    return NewCartesianPoint(file, xL<IFC_Real>{{x}, {y}});
}

IFC_Direction_Hnd NewDirection2D(xIF& file, double x, double y) {
    return NewDirection(file, Ratios(P3Vector(x, y, 0.0).Normalized(), 2));
}

IFC_Axis2Placement2D_Hnd NewAxis2Placement2DFromVectors(xIF& file, double x, double y, double dx,
                                                        double dy) {
    const IFC_CartesianPoint_Hnd location = NewPoint2D(file, x, y);
    return NewAxis2Placement2D(file, location, NewDirection2D(file, dx, dy));
}

IFC_Axis2Placement3D_Hnd NewAxis2Placement3DFromVectors(xIF& file, const P3Vector& origin,
                                                        const P3Vector& axis,
                                                        const P3Vector& reference) {
    const IFC_CartesianPoint_Hnd location =
        NewCartesianPoint(file, xL<IFC_Real>{{origin.x}, {origin.y}, {origin.z}});
    const IFC_Direction_Hnd axisDirection = NewDirection3D(file, axis);
    return NewAxis2Placement3D(file, location, axisDirection, NewDirection3D(file, reference));
}
