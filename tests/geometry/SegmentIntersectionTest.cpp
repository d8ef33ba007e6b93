// Tests of the crossings of straight and circular boundary pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/PolygonArcs.h"
#include "geometry/SegmentIntersection.h"
#include "tests/geometry/VectorExpect.h"

namespace segment_intersection_test {

namespace {

constexpr double kHalfPi = kArcPi / 2;
const double kRoot3Half = std::sqrt(3.0) / 2;
const double kRoot2Half = std::sqrt(2.0) / 2;

}  // namespace

TEST(SegmentIntersectionTest, CentresArcsAtTheStartsHeight) {
    struct Case {
        double angle;
        bool result;
        P3Vector centre;
    };
    const Case cases[] = {
        {kHalfPi, true, {0, 0, 5}},
        {-kHalfPi, true, {1, 1, 5}},
        {kArcPi, true, {0.5, 0.5, 5}},
        {1e-6, false, {0, 0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        P3Vector centre(9, 9, 9);
        EXPECT_EQ(CalcArcCenter({1, 0, 5}, {0, 1, 0}, c.angle, &centre), c.result);
        ExpectVector(centre, c.centre);
    }
    EXPECT_TRUE(CalcArcCenter({1, 0, 5}, {0, 1, 0}, kHalfPi, nullptr));
}

TEST(SegmentIntersectionTest, TellsPointsOnAnArcByTheirAngleFromTheStart) {
    struct Case {
        P3Vector start;
        double angle;
        P3Vector point;
        bool on;
    };
    const Case cases[] = {
        {{1, 0, 0}, kHalfPi, {0.7, 0.7, 0}, true},
        {{1, 0, 0}, kHalfPi, {0, 1, 0}, true},   // the end belongs
        {{1, 0, 0}, kHalfPi, {1, 0, 0}, false},  // the start does not
        {{1, 0, 0}, kHalfPi, {0, -1, 0}, false},
        {{0, 1, 0}, -kHalfPi, {0.7, 0.7, 0}, true},
        {{0, 1, 0}, -kHalfPi, {-0.7, 0.7, 0}, false},
        {{0, 1, 0}, 0.0, {0.7, 0.7, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " " << c.point.x << "," << c.point.y);
        EXPECT_EQ(IsPointOnArc(c.point, P3Vector::Origin, c.start, c.angle), c.on);
    }
    EXPECT_TRUE(IsBetween(2, 3, 1));
    EXPECT_TRUE(IsBetween(1, 1, 3));
    EXPECT_FALSE(IsBetween(3.0000001, 1, 3));
}

TEST(SegmentIntersectionTest, IntersectsPiecesOfEitherKind) {
    struct Case {
        const char* what;
        P3Vector s1, e1;
        double a1;
        P3Vector s2, e2;
        double a2;
        std::vector<P3Vector> points;
        double tolerance;
    };
    const Case cases[] = {
        {"crossing straight pieces",
         {0, 0, 0},
         {2, 0, 0},
         0,
         {1, -1, 0},
         {1, 1, 0},
         0,
         {{1, 0, 0}},
         1e-12},
        {"a shared end", {0, 0, 0}, {2, 0, 0}, 0, {2, 0, 0}, {2, 5, 0}, 0, {{2, 0, 0}}, 1e-12},
        {"collinear and overlapping", {0, 0, 0}, {2, 0, 0}, 0, {1, 0, 0}, {3, 0, 0}, 0, {}, 0},
        {"diagonals by the sines",
         {0, 0, 0},
         {2, 2, 0},
         0,
         {0, 2, 0},
         {2, 0, 0},
         0,
         {{1, 1, 0}},
         1e-15},
        {"missing each other", {0, 0, 0}, {1, 1, 0}, 0, {0, 3, 0}, {3, 0, 0}, 0, {}, 0},
        {"a line through the upper half circle",
         {-2, 0.5, 0},
         {2, 0.5, 0},
         0,
         {1, 0, 0},
         {-1, 0, 0},
         kArcPi,
         {{kRoot3Half, 0.5, 0}, {-kRoot3Half, 0.5, 0}},
         1e-12},
        {"the same line and the lower half circle",
         {-2, 0.5, 0},
         {2, 0.5, 0},
         0,
         {1, 0, 0},
         {-1, 0, 0},
         -kArcPi,
         {},
         0},
        {"the arc first",
         {1, 0, 0},
         {-1, 0, 0},
         kArcPi,
         {-2, 0.5, 0},
         {2, 0.5, 0},
         0,
         {{kRoot3Half, 0.5, 0}, {-kRoot3Half, 0.5, 0}},
         1e-12},
        {"a quarter arc",
         {0, 0, 0},
         {2, 2, 0},
         0,
         {1, 0, 0},
         {0, 1, 0},
         kHalfPi,
         {{kRoot2Half, kRoot2Half, 0}},
         1e-12},
        {"the quarter arc clockwise",
         {0, 0, 0},
         {2, 2, 0},
         0,
         {0, 1, 0},
         {1, 0, 0},
         -kHalfPi,
         {{kRoot2Half, kRoot2Half, 0}},
         1e-12},
        {"a tangent", {-2, 1, 0}, {2, 1, 0}, 0, {1, 0, 0}, {-1, 0, 0}, kArcPi, {{0, 1, 0}}, 1e-12},
        {"a line ending on the arc",
         {0, 0, 0},
         {0, 1, 0},
         0,
         {1, 0, 0},
         {-1, 0, 0},
         kArcPi,
         {{0, 1, 0}},
         1e-12},
        {"two upper half circles",
         {1, 0, 0},
         {-1, 0, 0},
         kArcPi,
         {2, 0, 0},
         {0, 0, 0},
         kArcPi,
         {{0.5, kRoot3Half, 0}},
         1e-12},
        {"touching half circles",
         {0, -1, 0},
         {0, 1, 0},
         kArcPi,
         {2, 1, 0},
         {2, -1, 0},
         kArcPi,
         {{1, 0, 0}},
         1e-12},
        // The radicand falls just below 0 by rounding.
        {"touching small half circles",
         {0, -0.1, 0},
         {0, 0.1, 0},
         kArcPi,
         {0.2, 0.1, 0},
         {0.2, -0.1, 0},
         kArcPi,
         {{0.1, 0, 0}},
         1e-12},
        {"concentric arcs", {1, 0, 0}, {-1, 0, 0}, kArcPi, {2, 0, 0}, {-2, 0, 0}, kArcPi, {}, 0},
        {"circles apart", {1, 0, 0}, {-1, 0, 0}, kArcPi, {6, 0, 0}, {4, 0, 0}, kArcPi, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        P3Vector out[2];
        ASSERT_EQ(IntersectSegments(c.s1, c.e1, c.a1, c.s2, c.e2, c.a2, out),
                  static_cast<int>(c.points.size()));
        for (std::size_t k = 0; k < c.points.size(); ++k)
            ExpectVector(out[k], c.points[k], c.tolerance);
    }
}

TEST(SegmentIntersectionTest, KeepsTheCallersHeightOnlyInAxisParallelCases) {
    P3Vector out(0, 0, 7);
    EXPECT_EQ(IntersectLineLine({0, 0, 0}, {2, 0, 0}, {1, -1, 0}, {1, 1, 0}, &out), 1);
    ExpectVector(out, {1, 0, 7});
    // The arc piece's points take z along the straight piece.
    P3Vector points[2];
    ASSERT_EQ(IntersectLineArc({0, 0, 0}, {0, 2, 4}, {1, 0, 0}, {-1, 0, 0}, kArcPi, points), 1);
    ExpectVector(points[0], {0, 1, 2});
    // Arcs lifted off the plan meet where their plan circles do, at z = 0.
    ASSERT_EQ(IntersectArcArc({1, 0, 3}, {-1, 0, 3}, kArcPi, {2, 0, 5}, {0, 0, 5}, kArcPi, points),
              1);
    ExpectVector(points[0], {0.5, kRoot3Half, 0});
}

}  // namespace segment_intersection_test
