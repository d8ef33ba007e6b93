// SafeAtan2: the angle of a direction that answers 0 where the direction is too short to have one.
#pragma once

#include <cmath>

// Both components at most this far from 0 (bounds included) give the angle 0.
constexpr double kSafeAtan2Tolerance = 1e-5;

// atan2(y, x) in radians, in (-pi, pi] (a y of -0 reads as 0, so the negative x axis is pi);
// 0.0 when both |y| and |x| are at most 1e-5.
inline double SafeAtan2(double y, double x) {
    if (std::fabs(y) <= kSafeAtan2Tolerance && std::fabs(x) <= kSafeAtan2Tolerance) return 0.0;
    return std::atan2(y == 0.0 ? 0.0 : y, x);
}
