// SafeAtan2: the angle of a direction that answers 0 where the direction is too short to have one.
#pragma once

#include <cmath>
#include <numbers>

#include "step/values/Tolerances.h"

// atan2(y, x) in radians, in (-pi, pi] (a y of -0 reads as 0, so the negative x axis is pi);
// 0.0 when both |y| and |x| are at most kDirectionTolerance.
inline double SafeAtan2(double y, double x) {
    if (std::fabs(y) <= kDirectionTolerance && std::fabs(x) <= kDirectionTolerance) return 0.0;
    return std::atan2(y == 0.0 ? 0.0 : y, x);
}

// The turn of the direction (x, y) from the x axis in [0, 2pi): SafeAtan2 with a negative angle
// taken a whole turn on. A turn below the x axis within the round-off of reading it (the x axis
// with a rounding of -1e-16 in y) is none, so that writing the x axis and reading it back gives
// no turn again; any larger one is a turn of its own, however small.
inline double PlanTurn(double y, double x) {
    constexpr double kWholeTurn = 2.0 * std::numbers::pi;
    double angle = SafeAtan2(y, x);
    if (angle < 0.0) angle += kWholeTurn;
    return kWholeTurn - angle <= kReadRoundOff * kWholeTurn ? 0.0 : angle;
}
