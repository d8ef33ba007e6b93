// PolygonArcs: arc centres, extents, areas and orientation of host-style polygons in the plan.
#include "geometry/PolygonArcs.h"

#include <cmath>

bool GetArcCenter(const P3Vector& a, const P3Vector& b, double angleRad, P3Vector* centre) {
    if (std::fabs(angleRad) < kDegenerateArcAngle) {
        *centre = P3Vector::Origin;
    } else if (std::fabs(std::fabs(angleRad) - kArcPi) < kDegenerateArcAngle) {
        centre->Set((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, 0.0);
    } else {
        // cot(angle / 2) puts the centre left of a->b for 0 < angle < pi, right otherwise.
        const double k = 1.0 / std::tan(angleRad / 2.0);
        centre->Set(((a.x + b.x) - (b.y - a.y) * k) * 0.5, ((b.x - a.x) * k + (a.y + b.y)) * 0.5,
                    0.0);
    }
    return true;
}
