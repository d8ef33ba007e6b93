// P3Vector: the guarded operations and the angle functions of the vector type.
#include "geometry/P3Vector.h"

#include <cmath>
#include <numbers>

#include "step/values/Tolerances.h"

namespace {

// Strictly within the vector tolerance of b; false for NaN and infinities. From 16384 on, b plus
// the tolerance rounds back to b, so equal coordinates are taken as equal in their own right.
bool IsNear(double a, double b) {
    return (b - kIdentityTolerance < a && a < b + kIdentityTolerance) ||
           (a == b && std::isfinite(a));
}

}  // namespace

double P3Vector::Length() const { return std::sqrt(x * x + y * y + z * z); }

P3Vector P3Vector::Normalized() const {
    const double length = Length();
    if (!(length > kIdentityTolerance)) return XAxis;
    return *this / length;
}

P3Vector P3Vector::NormalizedAbove(double tolerance) const {
    const double length = Length();
    if (!(tolerance > 0.0) || !(length > tolerance)) return XAxis;
    return *this / length;
}

double P3Vector::AngleBetween(const P3Vector& b) const {
    const double la = Length();
    const double lb = b.Length();
    if (la < kIdentityTolerance || lb < kIdentityTolerance) return 0.0;
    const double ld = (b - *this).Length();
    double q = (lb * lb + la * la - ld * ld) / (2.0 * la * lb);
    if (q > 1.0) q = 1.0;
    if (q < -1.0) q = -1.0;
    return std::acos(q);
}

double P3Vector::AngleAbout(const P3Vector& b, const P3Vector& n) const {
    const double theta = AngleBetween(b);
    return Dot(n, Cross(*this, b)) < 0.0 ? 2.0 * std::numbers::pi - theta : theta;
}

P3Vector operator/(const P3Vector& v, double d) {
    if (std::fabs(d) <= kIdentityTolerance) d = d >= 0.0 ? kIdentityTolerance : -kIdentityTolerance;
    return {v.x / d, v.y / d, v.z / d};
}

bool IsNonZeroVector(const P3Vector& v, double tolerance) {
    return std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z) > tolerance;
}

bool ArePointsEqual(const P3Vector& a, const P3Vector& b) {
    return IsNear(a.x, b.x) && IsNear(a.y, b.y) && IsNear(a.z, b.z);
}

