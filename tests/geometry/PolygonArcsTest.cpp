// Tests of the arc centres, extents, areas and orientation of host-style polygons.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/PolygonArcs.h"
#include "tests/geometry/VectorExpect.h"

TEST(PolygonArcsTest, PlacesTheArcCentreBySideAndAngle) {
    const double halfPi = kArcPi / 2;
    struct Case {
        double angleRad;
        P3Vector centre;
    };
    const Case cases[] = {
        {halfPi, {0.5, 0.5, 0}},    // counterclockwise: left of the chord
        {-halfPi, {0.5, -0.5, 0}},  // clockwise: right of it
        {kArcPi, {0.5, 0, 0}},      // a half circle: the midpoint
        {-kArcPi + 5e-6, {0.5, 0, 0}},
        {3 * halfPi, {0.5, -0.5, 0}},  // beyond a half circle: right of the chord
        {0.0, {0, 0, 0}},
        {0.99e-5, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angleRad);
        P3Vector centre(9, 9, 9);
        EXPECT_TRUE(GetArcCenter({0, 0, 7}, {1, 0, 7}, c.angleRad, &centre));
        ExpectVector(centre, c.centre);
    }
}
