// Tests of the slope, pivot direction and rising side read from a roof slab's plane.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "extrusions/RoofPlane.h"

namespace roof_plane_test {

TEST(RoofPlaneTest, ReadsTheTiltFromThePlaneWhicheverWayItsFrameRuns) {
    const double s = 0.5;
    const double c = std::sqrt(3.0) / 2;
    struct Case {
        const char* what;
        P3Vector normal;
        P3Vector frameX;
        P3Vector pivot;
        int rising;
    };
    // The plane rises away from the normal's plan part: to the left of the pivot when rising.
    const Case cases[] = {
        {"tilted about its x", {0, -s, c}, {1, 0, 0}, {1, 0, 0}, 1},
        {"tilted about its y", {s, 0, c}, {c, 0, -s}, {0, 1, 0}, 1},
        {"x against the level line", {0, -s, c}, {-1, 0, 0}, {-1, 0, 0}, 0},
        {"falling to its left", {0, s, c}, {1, 0, 0}, {1, 0, 0}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        RoofTilt tilt;
        ASSERT_TRUE(RoofTiltOfPlane(k.normal, k.frameX, 1e-5, &tilt));
        EXPECT_TRUE(tilt.sloped);
        EXPECT_NEAR(tilt.slope, std::numbers::pi / 6, 1e-12);
        EXPECT_NEAR((tilt.pivotDirection - k.pivot).Length(), 0.0, 1e-12);
        EXPECT_EQ(tilt.rising, k.rising);
        // The point one to the left of the pivot lies higher on a rising roof.
        const P3Vector left = Cross(P3Vector::ZAxis, tilt.pivotDirection);
        const double rise = -(k.normal.x * left.x + k.normal.y * left.y) / k.normal.z;
        EXPECT_EQ(rise > 0.0, tilt.rising == 1);
    }
}

TEST(RoofPlaneTest, GivesALevelPlaneNoPivotAndRefusesADownwardNormal) {
    RoofTilt tilt;
    ASSERT_TRUE(RoofTiltOfPlane(P3Vector::ZAxis, P3Vector::XAxis, 1e-5, &tilt));
    EXPECT_FALSE(tilt.sloped);
    EXPECT_EQ(tilt.slope, 0.0);
    tilt.slope = 7.0;
    EXPECT_FALSE(RoofTiltOfPlane(P3Vector(0, 0.5, -0.8), P3Vector::XAxis, 1e-5, &tilt));
    EXPECT_EQ(tilt.slope, 7.0);
}

}  // namespace roof_plane_test
