// CXCutRecord: one cut plane of a wall or an extruded element, optionally limited to a strip.
#include "geometry/CXCutRecord.h"

#include <algorithm>
#include <cmath>

#include "addon/elements/ElementMemo.h"
#include "step/values/Tolerances.h"

void CXCutRecord::SetDefault() {
    planeA = 1.0;
    planeB = planeC = planeD = 0.0;
    xBegin = xEnd = nx = ny = 0.0;
}

bool CXCutRecord::IsUnlimited() const { return std::hypot(nx, ny) < kDirectionTolerance; }

bool CXCutRecord::CalculateCorners(double t, double e) {
    if (IsUnlimited()) return true;
    const P3Vector normal(nx, ny, 0.0);
    const P3Vector p1 = normal * xBegin;
    const P3Vector p2 = normal * xEnd;
    const double low = -e - t / 2.0;
    const double high = low + t;
    if (std::fabs(nx) <= kDirectionTolerance || std::fabs(planeC) < kIdentityTolerance) {
        xBegin = xEnd = nx = ny = 0.0;
        return false;
    }
    // The x of a boundary line through p at height y.
    const double k = -ny / nx;
    const auto xAt = [k](const P3Vector& p, double y) { return p.x - (p.y - y) * k; };
    const double x1lo = xAt(p1, low);
    const double x1hi = xAt(p1, high);
    const double x2lo = xAt(p2, low);
    const double x2hi = xAt(p2, high);
    if (x1lo >= x2lo) {
        xBegin = std::min(x2lo, x2hi);
        xEnd = std::max(x1lo, x1hi);
    } else {
        xBegin = std::min(x1lo, x1hi);
        xEnd = std::max(x2lo, x2hi);
    }
    bandLow = low;
    bandHigh = high;
    const P3Vector q = P3Vector(planeA, planeB, planeC) * planeD;
    const auto lift = [this, &q](double x, double y) {
        return P3Vector(x, y, q.z - ((x - q.x) * planeA + (y - q.y) * planeB) / planeC);
    };
    corners[0] = lift(x1lo, low);
    corners[1] = lift(x1hi, high);
    corners[2] = lift(x2hi, high);
    corners[3] = lift(x2lo, low);
    return true;
}

CXCutRecord CXCutRecord::FromGable(const GableValues& gable) {
    CXCutRecord record;
    record.planeA = gable.a;
    record.planeB = gable.b;
    record.planeC = gable.c;
    record.planeD = gable.d;
    record.nx = gable.nx;
    record.ny = gable.ny;
    record.xBegin = gable.xb;
    record.xEnd = gable.xe;
    return record;
}
