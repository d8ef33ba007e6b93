// OpeningBox: an extruded rectangle re-expressed upright.
#include "geometry/OpeningBox.h"

#include <cmath>

namespace {

// Unit lengths and right angles of a frame read from a file hold to this much.
constexpr double kFrameTolerance = 1e-6;
// Slopes that differ by less than this do not tell which side rises.
constexpr double kSlopeTolerance = 1e-9;

bool IsFinite(const P3Vector& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsRightHandedUnitFrame(const P3Vector& x, const P3Vector& y, const P3Vector& z) {
    for (const P3Vector* axis : {&x, &y, &z}) {
        if (std::fabs(axis->Length() - 1.0) > kFrameTolerance) return false;
    }
    if (std::fabs(Dot(x, y)) > kFrameTolerance || std::fabs(Dot(y, z)) > kFrameTolerance ||
        std::fabs(Dot(z, x)) > kFrameTolerance) {
        return false;
    }
    return Dot(Cross(x, y), z) > 0.0;
}

}  // namespace

std::optional<ExtrudedBox> UprightExtrudedBox(const ExtrudedBox& box) {
    if (!IsFinite(box.corner) || !IsFinite(box.xAxis) || !IsFinite(box.yAxis) ||
        !IsFinite(box.zAxis) || !std::isfinite(box.xSize) || !std::isfinite(box.ySize) ||
        !std::isfinite(box.depth)) {
        return std::nullopt;
    }
    if (!IsRightHandedUnitFrame(box.xAxis, box.yAxis, box.zAxis)) return std::nullopt;
    const double xRise = std::fabs(box.xAxis.z);
    const double yRise = std::fabs(box.yAxis.z);
    if (std::fmax(xRise, yRise) < kSlopeTolerance) return std::nullopt;
    if (std::fabs(xRise - yRise) < kSlopeTolerance) return std::nullopt;

    ExtrudedBox upright;
    // A negative depth runs from the same start face against the axis.
    upright.corner = box.corner;
    upright.zAxis = box.depth < 0.0 ? box.zAxis * -1.0 : box.zAxis;
    upright.depth = std::fabs(box.depth);
    // The start face's sides as vectors from the corner, the rising one first.
    const P3Vector xSide = box.xAxis * box.xSize;
    const P3Vector ySide = box.yAxis * box.ySize;
    const bool yRises = yRise > xRise;
    const P3Vector& rising = yRises ? ySide : xSide;
    const P3Vector& level = yRises ? xSide : ySide;
    const P3Vector& risingAxis = yRises ? box.yAxis : box.xAxis;
    upright.yAxis = risingAxis.z > 0.0 ? risingAxis : risingAxis * -1.0;
    upright.xAxis = Cross(upright.yAxis, upright.zAxis);
    upright.ySize = std::fabs(yRises ? box.ySize : box.xSize);
    upright.xSize = std::fabs(yRises ? box.xSize : box.ySize);
    // The corner at the beginning of both sides.
    if (Dot(rising, upright.yAxis) < 0.0) upright.corner = upright.corner + rising;
    if (Dot(level, upright.xAxis) < 0.0) upright.corner = upright.corner + level;
    return upright;
}
