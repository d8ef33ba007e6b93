// Tests of the vector type: guarded division, normalising, angles and point identity.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/P3Vector.h"
#include "tests/geometry/VectorExpect.h"

namespace p3_vector_test {

namespace {

constexpr double kPi = std::numbers::pi;

}  // namespace

TEST(P3VectorTest, IsThreeDoublesWithFixedConstants) {
    static_assert(sizeof(P3Vector) == 3 * sizeof(double));
    ExpectVector(P3Vector(), P3Vector::Origin);
    ExpectVector(P3Vector::XAxis, {1, 0, 0});
    ExpectVector(P3Vector::YAxis, {0, 1, 0});
    ExpectVector(P3Vector::ZAxis, {0, 0, 1});
    P3Vector v(1, 2, 3);
    v = v;
    ExpectVector(v, {1, 2, 3});
    v.Set(4, 5, 6);
    ExpectVector(v, {4, 5, 6});
    ExpectVector(Cross({1, 2, 3}, {4, 5, 6}), {-3, 6, -3});
    EXPECT_EQ(Dot({1, 2, 3}, {4, 5, 6}), 32.0);
    ExpectVector(2.0 * P3Vector(1, 2, 3), P3Vector(1, 2, 3) * 2.0);
    ExpectVector(P3Vector(1, 2, 3) - P3Vector(1, 1, 1) + P3Vector(0, 0, 1), {0, 1, 3});
}

TEST(P3VectorTest, DividesThroughAGuardedDivisor) {
    struct Case {
        double divisor;
        P3Vector expected;
    };
    const Case cases[] = {
        {0.0, {2e12, 4e12, 6e12}},
        {-1e-15, {-2e12, -4e12, -6e12}},
        {1e-12, {2e12, 4e12, 6e12}},
        {-1e-12, {-2e12, -4e12, -6e12}},
        {2.0, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.divisor);
        const P3Vector v = P3Vector(2, 4, 6) / c.divisor;
        EXPECT_TRUE(std::isfinite(v.x));
        ExpectVector(v, c.expected, 1e-3);
    }
}

TEST(P3VectorTest, NormalisesOrFallsBackToTheXAxis) {
    struct Case {
        P3Vector v;
        P3Vector expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}},       {{1e-13, 0, 0}, {1, 0, 0}},
        {{0, 1e-12, 0}, {1, 0, 0}},  // a length of exactly 1e-12
        {{0, 0, NAN}, {1, 0, 0}},     {{0, 3, 4}, {0, 0.6, 0.8}},
        {{0, -2e-12, 0}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v.x << " " << c.v.y << " " << c.v.z);
        ExpectVector(c.v.Normalized(), c.expected, 1e-15);
    }
    // The tolerance rule comes first: no tolerance, or a length not above it, gives the X axis.
    ExpectVector(P3Vector(0, 3, 0).NormalizedAbove(0.0), {1, 0, 0});
    ExpectVector(P3Vector(3, 0, 0).NormalizedAbove(0.0), {1, 0, 0});
    ExpectVector(P3Vector(0, 3, 4).NormalizedAbove(5.0), {1, 0, 0});
    ExpectVector(P3Vector(0, 3, 4).NormalizedAbove(4.9), {0, 0.6, 0.8}, 1e-15);
}

TEST(P3VectorTest, MeasuresAnglesByTheLawOfCosines) {
    struct Case {
        P3Vector a, b;
        double angle;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 2, 0}, kPi / 2},
        {{1, 0, 0}, {-3, 0, 0}, kPi},
        {{0.1, 0.7, 0.3}, {0.3, 2.1, 0.9}, 0.0},  // the cosine may round above 1
        {{0, 0, 0}, {1, 0, 0}, 0.0},
        {{1, 0, 0}, {0, 9e-13, 0}, 0.0},
        {{1e-12, 0, 0}, {0, 1e-12, 0}, kPi / 2},  // exactly 1e-12 is accepted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_NEAR(c.a.AngleBetween(c.b), c.angle, 1e-7);
    }
    EXPECT_NEAR(P3Vector::XAxis.AngleAbout(P3Vector::YAxis, {0, 0, 1}), kPi / 2, 1e-15);
    EXPECT_NEAR(P3Vector::XAxis.AngleAbout(P3Vector::YAxis, {0, 0, -1}), 3 * kPi / 2, 1e-15);
    EXPECT_NEAR(P3Vector::XAxis.AngleAbout({-1, 0, 0}, {0, 0, -1}), kPi, 1e-15);
}

TEST(P3VectorTest, ComparesPointsWithinAStrictTolerance) {
    struct Case {
        P3Vector b;
        bool equal;
    };
    const Case cases[] = {
        {{0.9e-12, 0, 0}, true}, {{1e-12, 0, 0}, false}, {{0, 0, -0.5e-12}, true},
        {{0, 0, -1e-12}, false}, {{0, NAN, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.b.x << " " << c.b.y << " " << c.b.z);
        EXPECT_EQ(ArePointsEqual(P3Vector::Origin, c.b), c.equal);
    }
    // Far from the origin the tolerance vanishes in rounding: equal points stay equal there.
    const P3Vector far{16384.0, -1e9, 3e15};
    EXPECT_TRUE(ArePointsEqual(far, far));
    EXPECT_FALSE(ArePointsEqual(far, {std::nextafter(far.x, 1e300), far.y, far.z}));
    EXPECT_FALSE(ArePointsEqual({INFINITY, 0, 0}, {INFINITY, 0, 0}));
    EXPECT_FALSE(IsNonZeroVector({1e-12, 0, 0}, 1e-12));
    EXPECT_TRUE(IsNonZeroVector({2e-12, 0, 0}, 1e-12));
    EXPECT_FALSE(IsNonZeroVector({NAN, 0, 0}, 1e-12));
}

TEST(P3VectorTest, SafeAtan2AnswersZeroNearTheOrigin) {
    struct Case {
        double y, x, angle;
    };
    const Case cases[] = {
        {1e-5, -1e-5, 0.0}, {0, 0, 0.0},       {0, -1, kPi},
        {2e-5, 0, kPi / 2}, {-1, 0, -kPi / 2}, {1, 1, kPi / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << ", " << c.x);
        EXPECT_DOUBLE_EQ(SafeAtan2(c.y, c.x), c.angle);
    }
}

}  // namespace p3_vector_test
