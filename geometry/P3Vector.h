// P3Vector: the one value type for points and directions in three dimensions.
#pragma once

// The angle rule of every direction in the plan is shared with the host shell.
#include "addon/elements/SafeAtan2.h"

// Three doubles and nothing else: a plain value that carries whatever length unit its user works
// in. Arrays of vectors are consecutive triples. The vector tolerance is 1e-12.
struct P3Vector {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr P3Vector() = default;
    constexpr P3Vector(double xValue, double yValue, double zValue)
        : x(xValue), y(yValue), z(zValue) {}

    // (0, 0, 0), (1, 0, 0), (0, 1, 0) and (0, 0, 1): the defaults of locations and axes.
    static const P3Vector Origin;
    static const P3Vector XAxis;
    static const P3Vector YAxis;
    static const P3Vector ZAxis;

    void Set(double xValue, double yValue, double zValue) {
        x = xValue;
        y = yValue;
        z = zValue;
    }
    double Length() const;
    // The unit vector; XAxis when the length is at most 1e-12 or not a number.
    P3Vector Normalized() const;
    // The unit vector when the length is strictly above the tolerance and the tolerance strictly
    // above 0; XAxis in every other case.
    P3Vector NormalizedAbove(double tolerance) const;
    // The unsigned angle to b in [0, pi] by the law of cosines; 0 when either length is below
    // 1e-12.
    double AngleBetween(const P3Vector& b) const;
    // The angle from this vector to b in [0, 2pi), counterclockwise seen against the normal n;
    // collinear vectors give 0 or pi.
    double AngleAbout(const P3Vector& b, const P3Vector& n) const;
};

inline constexpr P3Vector P3Vector::Origin{0.0, 0.0, 0.0};
inline constexpr P3Vector P3Vector::XAxis{1.0, 0.0, 0.0};
inline constexpr P3Vector P3Vector::YAxis{0.0, 1.0, 0.0};
inline constexpr P3Vector P3Vector::ZAxis{0.0, 0.0, 1.0};

inline double Dot(const P3Vector& a, const P3Vector& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline P3Vector Cross(const P3Vector& a, const P3Vector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline P3Vector operator+(const P3Vector& a, const P3Vector& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

inline P3Vector operator-(const P3Vector& a, const P3Vector& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

inline P3Vector operator*(const P3Vector& v, double s) { return {v.x * s, v.y * s, v.z * s}; }
inline P3Vector operator*(double s, const P3Vector& v) { return v * s; }

// Each component divided by d, where a divisor of at most 1e-12 in size (the bound included)
// becomes +1e-12 or, for a negative d, -1e-12: a division by zero scales by 1e12, never to an
// infinity.
P3Vector operator/(const P3Vector& v, double d);

// True when |x| + |y| + |z| is strictly greater than the tolerance; a NaN sum is false.
bool IsNonZeroVector(const P3Vector& v, double tolerance);

// True when every coordinate of a lies strictly within 1e-12 of b's; NaN never equals.
bool ArePointsEqual(const P3Vector& a, const P3Vector& b);

