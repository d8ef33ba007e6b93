// UprightBox: a box given in a frame re-expressed in an upright frame with the same origin.
#include "geometry/UprightBox.h"

#include <cmath>

namespace {

double Along(const P3Vector& v, int k) { return k == 0 ? v.x : (k == 1 ? v.y : v.z); }

bool StandsVertical(const P3Vector& axis, double tolerance) {
    const P3Vector c = Cross(axis, P3Vector::ZAxis);
    return std::fabs(c.x) + std::fabs(c.y) + std::fabs(c.z) <= tolerance;
}

}  // namespace

bool ToUprightBox(const LocalTran& frame, const P3Vector& corner, const P3Vector& size,
                  double tolerance, UprightBox* out) {
    P3Vector axes[3] = {frame.TransformDirection(P3Vector::XAxis),
                        frame.TransformDirection(P3Vector::YAxis),
                        frame.TransformDirection(P3Vector::ZAxis)};
    for (P3Vector& axis : axes) {
        if (axis.Length() <= 0.0) return false;
        axis = axis.Normalized();
    }
    // The vertical axis, and the two horizontal ones in the order that breaks a tie.
    struct Split {
        int vertical;
        int first;
        int second;
    };
    constexpr Split kSplits[3] = {{2, 1, 0}, {1, 0, 2}, {0, 1, 2}};
    const Split* split = nullptr;
    for (const Split& candidate : kSplits) {
        if (StandsVertical(axes[candidate.vertical], tolerance)) {
            split = &candidate;
            break;
        }
    }
    if (split == nullptr) return false;
    const int along = Along(size, split->first) > Along(size, split->second) ? split->first
                                                                              : split->second;
    const P3Vector plan(axes[along].x, axes[along].y, 0.0);
    if (plan.Length() <= 0.0) return false;
    UprightBox box;
    box.zAxis = P3Vector::ZAxis;
    box.xAxis = plan.Normalized();
    box.yAxis = Cross(box.zAxis, box.xAxis);
    const P3Vector upright[3] = {box.xAxis, box.yAxis, box.zAxis};
    double low[3] = {0.0, 0.0, 0.0};
    double extent[3] = {0.0, 0.0, 0.0};
    // Along each new axis the box spans its corner's projection plus, per frame axis, the part
    // of that axis's extent that points the new axis's way.
    for (int n = 0; n < 3; ++n) {
        for (int k = 0; k < 3; ++k) {
            const double c = Dot(axes[k], upright[n]);
            const double d = c * Along(size, k);
            low[n] += c * Along(corner, k) + std::fmin(0.0, d);
            extent[n] += std::fabs(d);
        }
    }
    box.corner.Set(low[0], low[1], low[2]);
    box.size.Set(extent[0], extent[1], extent[2]);
    *out = box;
    return true;
}
