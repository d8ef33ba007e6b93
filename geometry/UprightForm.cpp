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
    if (along == UprightAlong::kStandingSweep) return 0;
    if (along != UprightAlong::kLongerSide) return 2;
    // Of equal sides the second of each pair.
    constexpr int kLevel[3][2] = {{1, 2}, {0, 2}, {1, 0}};
    const int first = kLevel[standing][0];
    const int second = kLevel[standing][1];
    return std::fabs(Component(size, first)) > std::fabs(Component(size, second)) ? first : second;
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
    FramedBox upright;
    upright.zAxis = P3Vector::ZAxis;
    int standingFrom = standing;
    if (along == UprightAlong::kFaceLevelLine) {
        // A face whose normal stands lies level: it has no level line of its own.
        if (standing == 2) return Refuse(UprightFault::kFaceLevel, fault);
        // Z x normal runs level in the face, the face rising to its left; of its two senses the
        // one not against the box's x (at right angles to it within the allowance, this one).
        P3Vector line = Cross(P3Vector::ZAxis, axes[2]).Normalized();
        if (Dot(line, axes[0]) < -angle) line = line * -1.0;
        upright.xAxis = line;
        // A sloped face has no standing side: its extents are those of its placed corners.
        standingFrom = -1;
    } else {
        const bool levelSweep =
            along == UprightAlong::kSweep || along == UprightAlong::kAcrossSweep;
        if (along == UprightAlong::kStandingSweep && standing != 2) {
            return Refuse(UprightFault::kNoStandingSide, fault);
        }
        if (levelSweep) {
            // The same rule for the sweep lying level.
            if (standing == 2 || FromLevel(axes[2]) > angle) {
                return Refuse(UprightFault::kAlongNotLevel, fault);
            }
        }
        if (standing < 0) return Refuse(UprightFault::kNoStandingSide, fault);
        const int k = AlongAxis(drawn.size, standing, along);
        // The sweep in the sense the body is swept.
        const double sense = levelSweep && drawn.size.z < 0.0 ? -1.0 : 1.0;
        const P3Vector side = axes[k] * sense;
        P3Vector level(side.x, side.y, 0.0);
        if (along == UprightAlong::kAcrossSweep) level = Cross(P3Vector::ZAxis, level);
        upright.xAxis = level.Normalized();
    }
    upright.yAxis = Cross(upright.zAxis, upright.xAxis);
    const P3Vector frame[3] = {upright.xAxis, upright.yAxis, upright.zAxis};
    double low[3] = {0.0, 0.0, 0.0};
    double extent[3] = {0.0, 0.0, 0.0};
    for (int n = 0; n < 3; ++n) low[n] = Dot(drawn.corner, frame[n]);
    if (standingFrom >= 0) {
        // The drawn axis that lies along each new one: the standing one up, the side chosen
        // along (or, across the sweep, the face's level side), the third across. The extents
        // are the body's own sizes, whatever rounding its axes carry; the sizes that run
        // against the new axes move the lowest corner.
        const int alongFrom = along == UprightAlong::kAcrossSweep
                                  ? 3 - standing - 2
                                  : AlongAxis(drawn.size, standing, along);
        const int drawnAxis[3] = {alongFrom, 3 - standing - alongFrom, standing};
        for (int n = 0; n < 3; ++n) {
            const int m = drawnAxis[n];
            const double d = Component(drawn.size, m);
            if (Dot(axes[m], frame[n]) * d < 0.0) low[n] -= std::fabs(d);
            extent[n] = std::fabs(d);
        }
    } else {
        // Along each new axis the box spans, per drawn axis, the part of that axis's extent
        // that points the new axis's way.
        for (int n = 0; n < 3; ++n) {
            for (int m = 0; m < 3; ++m) {
                const double d = Dot(axes[m], frame[n]) * Component(drawn.size, m);
                low[n] += std::fmin(0.0, d);
                extent[n] += std::fabs(d);
            }
        }
    }
    upright.corner = frame[0] * low[0] + frame[1] * low[1] + frame[2] * low[2];
    upright.size.Set(extent[0], extent[1], extent[2]);
    return upright;
}
