// SameValue: the rule that tells a host value from the file's.
#include "geometry/SameValue.h"

#include <algorithm>
#include <cmath>

#include "step/values/Tolerances.h"

double SameValueTolerance(double reach) { return kReadRoundOff * std::max(1.0, std::fabs(reach)); }

bool IsSameValue(double host, double read, double reach) {
    return std::fabs(host - read) <= SameValueTolerance(reach);
}

bool IsSameFileLength(double host, double read, double reach, double lengthFactor) {
    const double factor = lengthFactor > 0.0 ? lengthFactor : 1.0;
    return IsSameValue(host / factor, read / factor, reach / factor);
}

bool IsSamePoint(const P3Vector& host, const P3Vector& read, double reach) {
    return IsSameValue(host.x, read.x, reach) && IsSameValue(host.y, read.y, reach) &&
           IsSameValue(host.z, read.z, reach);
}

bool IsSameDirection(const P3Vector& host, const P3Vector& read, double lever) {
    return IsSamePoint(host, read, lever);
}

bool IsSameAngle(double hostRad, double readRad, double lever) {
    return IsSameValue(hostRad, readRad, lever);
}
