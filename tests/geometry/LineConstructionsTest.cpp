// Tests of the plan-view constructions on lines and on the circle of a curved wall.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/LineConstructions.h"
#include "geometry/Matrix3x4.h"
#include "tests/geometry/VectorExpect.h"

namespace {

constexpr double kPi = std::numbers::pi;
const double kRoot3 = std::sqrt(3.0);

}  // namespace

TEST(LineConstructionsTest, MeasuresDistanceAndPositionAlongLines) {
    EXPECT_NEAR(DistancePointToLine({0, 3, 7}, {-1, 0, 0}, {5, 0, 0}), 3.0, 1e-15);
    EXPECT_NEAR(DistancePointToLine({0, 3, 0}, {1, 0, 0}, {1, 0, 0}), std::sqrt(10.0), 1e-15);
    EXPECT_NEAR(DistancePointToLine({2, 2, 0}, {0, 0, 5}, {1, 1, -5}), 0.0, 1e-15);
    EXPECT_NEAR(GetAbscissaOnLine({1, 1, 0}, {0, 2, 0}, {5, 4, 9}), 3.0, 1e-15);
    EXPECT_NEAR(GetAbscissaOnLine({1, 1, 0}, {0, 2, 0}, {5, -1, 9}), -2.0, 1e-15);
}

TEST(LineConstructionsTest, IntersectsLinesInThePlan) {
    P3Vector crossing(9, 9, 9);
    ASSERT_TRUE(IntersectLinesXY({0, 0, 2}, {1, 0, 0}, {3, -1, 0}, {0, 1, 0}, &crossing));
    ExpectVector(crossing, {3, 0, 2});
    ASSERT_TRUE(IntersectLinesXY({0, 0, 0}, {1, 1, 0}, {4, 0, 0}, {-1, 1, 0}, &crossing));
    ExpectVector(crossing, {2, 2, 0});
    EXPECT_TRUE(IntersectLinesXY({0, 0, 0}, {1, 1, 0}, {4, 0, 0}, {-1, 1, 0}, nullptr));

    crossing.Set(9, 9, 9);
    EXPECT_FALSE(IntersectLinesXY({0, 0, 2}, {1, 0, 0}, {3, -1, 0}, {2, 1e-6, 0}, &crossing));
    EXPECT_FALSE(IntersectLinesXY({0, 0, 2}, {1e-6, 0, 0}, {3, -1, 0}, {0, 1, 0}, &crossing));
    EXPECT_FALSE(IntersectLinesXY({0, 0, 2}, {1, 0, 0}, {3, -1, 0}, {0, 0, 0}, &crossing));
    ExpectVector(crossing, {9, 9, 9}, 0.0);
}

TEST(LineConstructionsTest, IntersectsALineWithTheWallCircle) {
    struct Case {
        P3Vector p, q;
        bool meets;
        P3Vector point1, point2;
        double angle1, angle2;
    };
    const Case cases[] = {
        {{-5, 2, 1}, {5, 2, 1}, true, {-2, 2, 1}, {2, 2, 1}, 3 * kPi / 2, kPi / 2},
        {{0, -1, 0}, {0, 5, 0}, true, {0, 0, 0}, {0, 4, 0}, 0.0, kPi},
        {{-5, 5, 0}, {5, 5, 0}, false, {}, {}, 0, 0},
        {{3, -1, 0}, {3, 5, 0}, false, {}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y);
        P3Vector point1, point2;
        double angle1 = -1, angle2 = -1;
        ASSERT_EQ(IntersectLineCircle(c.p, c.q, 2.0, 0.0, &point1, &point2, &angle1, &angle2),
                  c.meets);
        if (!c.meets) continue;
        ExpectVector(point1, c.point1);
        ExpectVector(point2, c.point2);
        EXPECT_NEAR(angle1, c.angle1, 1e-12);
        EXPECT_NEAR(angle2, c.angle2, 1e-12);
    }
    // A circle that does not touch the x axis: centre (0, 3), lowest point (0, 1).
    P3Vector point1;
    ASSERT_TRUE(
        IntersectLineCircle({-5, 3, 0}, {5, 3, 0}, 3.0, 1.0, &point1, nullptr, nullptr, nullptr));
    ExpectVector(point1, {-2, 3, 0});
}

TEST(LineConstructionsTest, ReplacesTheFarArcByItsMiddleTangent) {
    const P3Vector piece[4] = {
        {1, kRoot3, 0}, {-1, kRoot3, 0}, {-0.5, kRoot3 / 2, 0}, {0.5, kRoot3 / 2, 0}};
    const P3Vector expected[4] = {{2 / kRoot3, 2, 0}, {-2 / kRoot3, 2, 0}, piece[2], piece[3]};
    // The piece as given, the same piece listed from its inner arc, and both turned by 100
    // degrees about the centre, where the far arc crosses the negative x axis.
    for (double turn : {0.0, 100.0}) {
        SCOPED_TRACE(turn);
        Matrix3x4 rotation;
        rotation.SetRotationZ(0, 0, 0, turn * kPi / 180);
        P3Vector quad[4];
        P3Vector reversed[4];
        for (int k = 0; k < 4; ++k) quad[k] = rotation.TransformPoint(piece[k]);
        for (int k = 0; k < 4; ++k) reversed[k] = quad[(k + 2) % 4];
        ASSERT_TRUE(AdjustToMidTangent(quad, 0.0));
        ASSERT_TRUE(AdjustToMidTangent(reversed, 0.0));
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            ExpectVector(quad[k], rotation.TransformPoint(expected[k]));
            ExpectVector(reversed[(k + 2) % 4], rotation.TransformPoint(expected[k]));
        }
    }
    // A piece whose end side has no length cannot move its corner.
    P3Vector flat[4] = {{1, 1, 0}, {-1, 1, 0}, {-1, 1, 0}, {1, 1, 0}};
    EXPECT_FALSE(AdjustToMidTangent(flat, 0.0));
    ExpectVector(flat[0], {1, 1, 0}, 0.0);
}

TEST(LineConstructionsTest, CrossesLinesStandingNearlySquareOnTheSecondLine) {
    // The second line leans 3e-6 from square over 58 m: the crossing lies on it, not at the
    // foot of the perpendicular from its point, 0.17 mm beside it.
    const P3Vector start(1, 58, 0);
    const P3Vector lean(3e-6, -1, 0);
    P3Vector crossing;
    ASSERT_TRUE(IntersectLinesXY({0, 0, 0}, {1, 0, 0}, start, lean, &crossing));
    EXPECT_NEAR(crossing.y, 0.0, 1e-12);
    EXPECT_NEAR(crossing.x, 1.0 + 58.0 * 3e-6, 1e-12);
    EXPECT_NEAR(DistancePointToLine(crossing, start, start + lean), 0.0, 1e-12);
}
