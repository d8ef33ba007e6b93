// ArcPoints: cuts a circular arc of the plan into equal steps about its centre.
#include "geometry/ArcPoints.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "geometry/LocalPlace.h"
#include "geometry/LocalTran.h"
#include "geometry/PagedArrayEdit.h"
#include "geometry/PolygonArcs.h"

namespace {

// The factor is the double just above 1/36, which makes the step a hair above 5 degrees.
constexpr double kArcPointStep = kArcPi * 0.02777777777777778;

void ReverseArray(PagedArray<P3Vector>& array) {
    for (std::int32_t i = 0, j = array.Count() - 1; i < j; ++i, --j) {
        std::swap(array.GetAt(i), array.GetAt(j));
    }
}

}  // namespace

bool GetArcIntermediatePoints(const P3Vector& start, const P3Vector& end, double angleRad,
                              PagedArray<P3Vector>& out) {
    CutArray(out, 0);
    // Written so that an angle that is not a number also gets no point.
    if (!(std::fabs(angleRad) >= kArcPointStep)) return true;
    // A clockwise arc is built counterclockwise from its end and turned round at the close.
    const bool clockwise = angleRad < 0.0;
    const P3Vector& from = clockwise ? end : start;
    const P3Vector& to = clockwise ? start : end;
    const double sweep = std::fabs(angleRad);

    P3Vector centre;
    GetArcCenter(from, to, sweep, &centre);
    // The circle lies in the plan: a start point off z = 0 does not widen it.
    const double radius = std::hypot(from.x - centre.x, from.y - centre.y);
    const auto steps = static_cast<std::int32_t>(sweep / kArcPointStep);
    const double stepRad = sweep / steps;

    const LocalPlace place(centre, P3Vector::ZAxis, from - centre);
    const LocalTran frame(&place);
    for (std::int32_t k = 1; k < steps; ++k) {
        const double angle = k * stepRad;
        out.Append(
            frame.TransformPointXYZ(radius * std::cos(angle), radius * std::sin(angle), 0.0));
    }
    if (clockwise) ReverseArray(out);
    return true;
}
