// Tests of the arc tangent that answers 0 for a direction too short to have an angle.
#include <gtest/gtest.h>

#include <numbers>

#include "addon/elements/SafeAtan2.h"

TEST(SafeAtan2Test, AnswersZeroOnlyWhenBothComponentsAreWithinTheTolerance) {
    constexpr double kPi = std::numbers::pi;
    struct Case {
        double y, x;
        double angle;
    };
    const Case cases[] = {
        {0.0, 0.0, 0.0},
        {1e-5, -1e-5, 0.0},  // the bounds belong to the origin
        {-1e-5, -1e-5, 0.0},
        {5e-6, -3e-6, 0.0},
        {0.0, -1.0, kPi},
        {-0.0, -1.0, kPi},  // never -pi
        {1.0, 0.0, kPi / 2},
        {-1.0, 0.0, -kPi / 2},
        {0.0, -2e-5, kPi},  // one component past the tolerance is a direction
        {-1.1e-5, 1e-5, -0.8329812666744316},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << ", " << c.x);
        EXPECT_DOUBLE_EQ(SafeAtan2(c.y, c.x), c.angle);
    }
}

TEST(SafeAtan2Test, PlanTurnsRunFromZeroToJustBelowAWholeTurn) {
    constexpr double kPi = std::numbers::pi;
    struct Case {
        double y, x;
        double turn;
    };
    const Case cases[] = {
        {0.0, 1.0, 0.0},
        {1.0, 0.0, kPi / 2},
        {0.0, -1.0, kPi},
        {-1.0, 0.0, 1.5 * kPi},
        {-1.0, 1.0, 1.75 * kPi},
        {-1e-17, 1.0, 0.0},              // rounding just below the x axis is no turn
        {-1e-12, 1.0, 2 * kPi - 1e-12},  // a turn of its own, however small
        {-9e-10, 1.0, 2 * kPi - 9e-10},
        {-1e-8, 1.0, 2 * kPi - 1e-8},
        {1e-17, 1.0, 1e-17},
        {-5e-6, 5e-6, 0.0},  // too short to have a direction
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << ", " << c.x);
        const double turn = PlanTurn(c.y, c.x);
        EXPECT_DOUBLE_EQ(turn, c.turn);
        EXPECT_GE(turn, 0.0);
        EXPECT_LT(turn, 2 * kPi);
    }
}
