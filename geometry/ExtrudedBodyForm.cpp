// ExtrudedBodyForm: the upright form of a straight extrusion of a rectangle.
#include "geometry/ExtrudedBodyForm.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kZeroLength = 1e-12;

std::optional<UprightExtrusion> Refuse(UprightFormFault why, UprightFormFault* fault) {
    if (fault != nullptr) *fault = why;
    return std::nullopt;
}

// The lower end of an edge of this size along a direction whose component is c: 0 when the edge
// runs up (or to the left), -size when it runs the other way.
double LowerEnd(double c, double size) { return c < 0.0 ? -size : 0.0; }

}  // namespace

std::optional<UprightExtrusion> UprightExtrusionForm(const ExtrudedRectangle& body,
                                                     double tolerance, UprightFormFault* fault) {
    if (fault != nullptr) *fault = UprightFormFault::kNone;
    if (body.depth < 0.0) return Refuse(UprightFormFault::kNegativeDepth, fault);
    if (body.xDim < 0.0 || body.yDim < 0.0) {
        return Refuse(UprightFormFault::kNegativeProfileSize, fault);
    }
    if (!IsNonZeroVector(body.zAxis, kZeroLength)) {
        return Refuse(UprightFormFault::kSweepNotHorizontal, fault);
    }
    const P3Vector sweep = body.zAxis.Normalized();
    if (std::fabs(sweep.z) >= tolerance) return Refuse(UprightFormFault::kSweepNotHorizontal, fault);
    const P3Vector along = P3Vector(sweep.x, sweep.y, 0.0).Normalized();
    const P3Vector left = Cross(P3Vector::ZAxis, along);

    const double dx = body.profileDirection.x;
    const double dy = body.profileDirection.y;
    const double d = std::hypot(dx, dy);
    if (!(d > kZeroLength)) return Refuse(UprightFormFault::kNoVerticalEdge, fault);
    // The profile's edges and its corner in the upright frame.
    const P3Vector xEdge = (body.xAxis * (dx / d) + body.yAxis * (dy / d));
    const P3Vector yEdge = (body.xAxis * (-dy / d) + body.yAxis * (dx / d));
    const P3Vector corner =
        body.xAxis * body.profileLocation.x + body.yAxis * body.profileLocation.y;

    UprightExtrusion form;
    form.along = along;
    form.length = body.depth;
    const double xUp = xEdge.Length() > kZeroLength ? xEdge.z / xEdge.Length() : 0.0;
    const double yUp = yEdge.Length() > kZeroLength ? yEdge.z / yEdge.Length() : 0.0;
    // The edge that stands vertical gives the height, the other one, lying across the sweep,
    // the thickness.
    if (std::fabs(std::fabs(xUp) - 1.0) < tolerance) {
        form.height = body.xDim;
        form.thickness = body.yDim;
        form.bottom = Dot(corner, P3Vector::ZAxis) + LowerEnd(xUp, body.xDim);
        form.right = Dot(corner, left) + LowerEnd(Dot(yEdge, left), body.yDim);
    } else if (std::fabs(std::fabs(yUp) - 1.0) < tolerance) {
        form.height = body.yDim;
        form.thickness = body.xDim;
        form.bottom = Dot(corner, P3Vector::ZAxis) + LowerEnd(yUp, body.yDim);
        form.right = Dot(corner, left) + LowerEnd(Dot(xEdge, left), body.xDim);
    } else {
        return Refuse(UprightFormFault::kNoVerticalEdge, fault);
    }
    return form;
}
