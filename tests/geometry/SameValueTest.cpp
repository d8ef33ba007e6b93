// Tests of the rule of the same value for points, directions, file lengths and angles.
#include <gtest/gtest.h>

#include <numbers>

#include "geometry/SameValue.h"

namespace same_value_test {

namespace {

constexpr double kWholeTurn = 2.0 * std::numbers::pi;

}  // namespace

TEST(SameValueTest, TakesPointsAsOneOnlyWithinTheRoundOffAtTheirReach) {
    struct Case {
        const char* what;
        P3Vector host;
        P3Vector read;
        double reach;
        bool same;
    };
    const Case cases[] = {
        {"the same digits", {1.5, 2.25, 3.0}, {1.5, 2.25, 3.0}, 3.0, true},
        {"the round-off of arithmetic", {0.1 + 0.2, 0.0, 0.0}, {0.3, 0.0, 0.0}, 1.0, true},
        {"the tenth decimal near the origin", {0.1234567891, 0, 0}, {0.1234567892, 0, 0}, 1, false},
        {"one coordinate of three moved", {1.0, 2.0, 3.0}, {1.0, 2.0, 3.0 + 1e-9}, 3.0, false},
        {"the tenth decimal at 1.2 km",
         {1200.1234567891, 0, 0},
         {1200.1234567892, 0, 0},
         1200,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsSamePoint(c.host, c.read, c.reach), c.same);
    }
}

TEST(SameValueTest, AllowsADirectionOrAnAngleTheRoundOffOfItsLever) {
    // A direction or an angle made from points a metre apart, 1 km out, carries 1000 times the
    // round-off of one read as written.
    const P3Vector along(1.0, 0.0, 0.0);
    const P3Vector turned(1.0, 5e-11, 0.0);
    EXPECT_FALSE(IsSameDirection(along, turned));
    EXPECT_TRUE(IsSameDirection(along, turned, 1000.0));
    EXPECT_FALSE(IsSameAngle(0.5, 0.5 + 5e-11));
    EXPECT_TRUE(IsSameAngle(0.5, 0.5 + 5e-11, 1000.0));
    EXPECT_TRUE(IsSameAngle(0.1 + 0.2, 0.3));
}

TEST(SameValueTest, TakesNoAngleAWholeTurnApartAsTheSame) {
    // An arc of a whole turn is no arc of none, and a half turn either way differs.
    EXPECT_FALSE(IsSameAngle(kWholeTurn, 0.0));
    EXPECT_FALSE(IsSameAngle(std::numbers::pi, -std::numbers::pi));
    EXPECT_TRUE(IsSameAngle(kWholeTurn, kWholeTurn));
}

TEST(SameValueTest, MeasuresFileLengthsInHostUnits) {
    // A millimetre file: the allowance at a reach of 1 km (1e6 mm) is 1e-10 m, 1e-7 mm.
    EXPECT_TRUE(IsSameFileLength(1e6, 1e6 + 5e-8, 1e6, 1000.0));
    EXPECT_FALSE(IsSameFileLength(1e6, 1e6 + 5e-7, 1e6, 1000.0));
    // A factor that is no number of units keeps the values as they are.
    EXPECT_TRUE(IsSameFileLength(1.0, 1.0, 1.0, 0.0));
}

}  // namespace same_value_test
