// Tests of the points that stand for an arc of the plan.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "geometry/ArcPoints.h"
#include "geometry/PolygonArcs.h"
#include "tests/geometry/VectorExpect.h"

namespace {

constexpr double kDegree = kArcPi / 180.0;

// Start turned about the centre by angleRad in the plan, at z = 0.
P3Vector Turned(const P3Vector& start, const P3Vector& centre, double angleRad) {
    const double dx = start.x - centre.x;
    const double dy = start.y - centre.y;
    const double c = std::cos(angleRad);
    const double s = std::sin(angleRad);
    return {centre.x + c * dx - s * dy, centre.y + s * dx + c * dy, 0.0};
}

}  // namespace

// Every point lies on the arc's circle, at equal steps from the given start towards the end.
TEST(ArcPointsTest, CutsTheArcIntoEqualStepsFromTheGivenStart) {
    const double cosine = std::cos(12 * kDegree);
    const double sine = std::sin(12 * kDegree);
    struct Case {
        const char* what;
        P3Vector start;
        P3Vector end;
        double angleRad;
        std::int32_t count;
    };
    const Case cases[] = {
        {"4.99 degrees: below one step", {1, 0, 0}, {1, 0.087, 0}, 4.99 * kDegree, 0},
        {"9.99 degrees: one step", {1, 0, 0}, {1, 0.17, 0}, 9.99 * kDegree, 0},
        {"12 degrees: one point at the middle", {1, 0, 0}, {cosine, sine, 0}, 12 * kDegree, 1},
        {"a quarter circle", {0, 0, 0}, {1, 0, 0}, 90 * kDegree, 16},
        {"a clockwise quarter circle", {0, 0, 0}, {1, 0, 0}, -90 * kDegree, 16},
        {"a half circle", {0, 0, 0}, {2, 0, 0}, kArcPi, 34},
        {"a clockwise half circle", {0, 0, 0}, {2, 0, 0}, -kArcPi, 34},
        {"ends above the plan", {0, 0, 3}, {2, 0, 3}, kArcPi, 34},
        {"an angle that is not a number", {0, 0, 0}, {1, 0, 0}, std::nan(""), 0},
        {"three quarters", {5, 1, 0}, {4, 2, 0}, 270 * kDegree, 52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PagedArray<P3Vector> points;
        points.Append({9, 9, 9});  // the output is cleared first
        ASSERT_TRUE(GetArcIntermediatePoints(c.start, c.end, c.angleRad, points));
        ASSERT_EQ(points.Count(), c.count);
        P3Vector centre;
        GetArcCenter(c.start, c.end, c.angleRad, &centre);
        const P3Vector start(c.start.x, c.start.y, 0.0);
        for (std::int32_t k = 0; k < c.count; ++k) {
            SCOPED_TRACE(k);
            ExpectVector(points.GetAt(k),
                         Turned(start, centre, (k + 1) * c.angleRad / (c.count + 1)), 1e-9);
        }
    }
}

// A clockwise arc gives the points of the same arc taken counterclockwise from its end, listed
// from the given start.
TEST(ArcPointsTest, ListsAClockwiseArcFromItsGivenStart) {
    const P3Vector start(0, 0, 0);
    const P3Vector end(1, 0, 0);
    PagedArray<P3Vector> clockwise;
    PagedArray<P3Vector> counterclockwise;
    ASSERT_TRUE(GetArcIntermediatePoints(start, end, -90 * kDegree, clockwise));
    ASSERT_TRUE(GetArcIntermediatePoints(end, start, 90 * kDegree, counterclockwise));
    ASSERT_EQ(clockwise.Count(), 16);
    ASSERT_EQ(counterclockwise.Count(), 16);
    for (std::int32_t k = 0; k < 16; ++k) {
        SCOPED_TRACE(k);
        ExpectVector(clockwise.GetAt(k), counterclockwise.GetAt(15 - k), 0.0);
    }
    // The first point lies next to the start.
    EXPECT_LT((clockwise.GetAt(0) - start).Length(), (clockwise.GetAt(0) - end).Length());
}

TEST(ArcPointsTest, RunsAHalfCircleBelowItsChordFromTheLeft) {
    PagedArray<P3Vector> points;
    ASSERT_TRUE(GetArcIntermediatePoints({0, 0, 0}, {2, 0, 0}, kArcPi, points));
    ASSERT_EQ(points.Count(), 34);
    for (std::int32_t k = 0; k < points.Count(); ++k) {
        SCOPED_TRACE(k);
        const P3Vector& p = points.GetAt(k);
        EXPECT_LT(p.y, 0.0);
        EXPECT_NEAR((p - P3Vector(1, 0, 0)).Length(), 1.0, 1e-12);
    }
    // Past (1, -1) at the middle step.
    ExpectVector(points.GetAt(16), Turned({0, 0, 0}, {1, 0, 0}, 17 * kArcPi / 35));
}
