// UprightForm: a box re-expressed as the same solid in an upright frame.
#include "geometry/UprightForm.h"

#include <cmath>

namespace {

double Component(const P3Vector& v, int k) { return k == 0 ? v.x : (k == 1 ? v.y : v.z); }

bool IsFinite(const P3Vector& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The angle between a unit axis and the vertical, and between it and the level (radians).
double FromVertical(const P3Vector& a) { return std::atan2(std::hypot(a.x, a.y), std::fabs(a.z)); }
double FromLevel(const P3Vector& a) { return std::atan2(std::fabs(a.z), std::hypot(a.x, a.y)); }

std::optional<FramedBox> Refuse(UprightFault why, UprightFault* fault) {
    if (fault != nullptr) *fault = why;
    return std::nullopt;
}

// A right-handed frame of unit vectors, each within the direction allowance: the frame of a
// file holds its axes no finer than the file writes them.
bool IsFrame(const P3Vector (&axes)[3], double angle) {
    for (const P3Vector& axis : axes) {
        if (std::fabs(axis.Length() - 1.0) > angle) return false;
    }
    if (std::fabs(Dot(axes[0], axes[1])) > angle || std::fabs(Dot(axes[1], axes[2])) > angle ||
        std::fabs(Dot(axes[2], axes[0])) > angle) {
        return false;
    }
    return Dot(Cross(axes[0], axes[1]), axes[2]) > 0.0;
}

// The axis the upright frame runs along, of the two level ones (first, second) beside the
// standing one.
int AlongAxis(const P3Vector& size, int standing, UprightAlong along) {
    if (along != UprightAlong::kLongerSide) return 2;
    // Of equal sides the second of each pair.
    constexpr int kLevel[3][2] = {{1, 2}, {0, 2}, {1, 0}};
    const int first = kLevel[standing][0];
    const int second = kLevel[standing][1];
    return std::fabs(Component(size, first)) > std::fabs(Component(size, second)) ? first
                                                                                  : second;
}

}  // namespace

std::optional<FramedBox> UprightForm(const FramedBox& drawn, UprightAlong along, double angle,
                                     UprightFault* fault) {
    if (fault != nullptr) *fault = UprightFault::kNone;
    const P3Vector axes[3] = {drawn.xAxis, drawn.yAxis, drawn.zAxis};
    if (!IsFinite(drawn.corner) || !IsFinite(drawn.size) || !IsFinite(axes[0]) ||
        !IsFinite(axes[1]) || !IsFinite(axes[2]) || !IsFrame(axes, angle)) {
        return Refuse(UprightFault::kNotAFrame, fault);
    }
    // Does it touch, for directions: the axis that stands within the allowance of the vertical.
    // Of axes at right angles at most one can.
    int standing = -1;
    for (int k = 2; k >= 0 && standing < 0; --k) {
        if (FromVertical(axes[k]) <= angle) standing = k;
    }
    if (along != UprightAlong::kLongerSide) {
        // The same rule for the sweep lying level.
        if (standing == 2 || FromLevel(axes[2]) > angle) {
            return Refuse(UprightFault::kAlongNotLevel, fault);
        }
    }
    if (standing < 0) return Refuse(UprightFault::kNoStandingSide, fault);
    const int k = AlongAxis(drawn.size, standing, along);
    // The sweep in the sense the body is swept.
    const double sense = along != UprightAlong::kLongerSide && drawn.size.z < 0.0 ? -1.0 : 1.0;
    const P3Vector side = axes[k] * sense;
    P3Vector level(side.x, side.y, 0.0);
    if (along == UprightAlong::kAcrossSweep) level = Cross(P3Vector::ZAxis, level);
    FramedBox upright;
    upright.zAxis = P3Vector::ZAxis;
    upright.xAxis = level.Normalized();
    upright.yAxis = Cross(upright.zAxis, upright.xAxis);
    const P3Vector frame[3] = {upright.xAxis, upright.yAxis, upright.zAxis};
    // The drawn axis that lies along each new one: the standing one up, the side chosen along
    // (or, across the sweep, the face's level side), the third across. The extents are the
    // body's own sizes, whatever rounding its axes carry; the corner's projection plus the
    // sizes that run against the new axes gives the lowest corner.
    const int xFrom = along == UprightAlong::kAcrossSweep ? 3 - standing - 2 : k;
    const int drawnAxis[3] = {xFrom, 3 - standing - xFrom, standing};
    double low[3] = {0.0, 0.0, 0.0};
    double extent[3] = {0.0, 0.0, 0.0};
    for (int n = 0; n < 3; ++n) {
        const int m = drawnAxis[n];
        const double d = Component(drawn.size, m);
        const bool against = Dot(axes[m], frame[n]) * d < 0.0;
        low[n] = Dot(drawn.corner, frame[n]) + (against ? -std::fabs(d) : 0.0);
        extent[n] = std::fabs(d);
    }
    upright.corner = frame[0] * low[0] + frame[1] * low[1] + frame[2] * low[2];
    upright.size.Set(extent[0], extent[1], extent[2]);
    return upright;
}
