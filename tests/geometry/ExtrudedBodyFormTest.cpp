// Tests of the upright form of a straight extrusion of a rectangle.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/ExtrudedBodyForm.h"
#include "tests/geometry/VectorExpect.h"

namespace {

ExtrudedRectangle Body(const P3Vector& x, const P3Vector& y, const P3Vector& z,
                       const P3Vector& location, const P3Vector& direction, double xDim,
                       double yDim, double depth) {
    ExtrudedRectangle body;
    body.xAxis = x;
    body.yAxis = y;
    body.zAxis = z;
    body.profileLocation = location;
    body.profileDirection = direction;
    body.xDim = xDim;
    body.yDim = yDim;
    body.depth = depth;
    return body;
}

}  // namespace

// One body drawn in many ways gives its own box: the sweep's direction, its length, and the
// faces measured from the segment's origin.
TEST(ExtrudedBodyFormTest, GivesTheBoxTheBodyFillsWhicheverWayItIsDrawn) {
    struct Case {
        const char* what;
        ExtrudedRectangle body;
        P3Vector along;
        double length, thickness, height, right, bottom;
    };
    const P3Vector up = P3Vector::ZAxis;
    const P3Vector down(0, 0, -1);
    const P3Vector east = P3Vector::XAxis;
    const P3Vector west(-1, 0, 0);
    const P3Vector north = P3Vector::YAxis;
    const P3Vector south(0, -1, 0);
    const P3Vector plain = P3Vector::XAxis;
    const Case cases[] = {
        // Profile's x up, swept east: its y runs to the right, south.
        {"forward, profile up", Body(up, south, east, {0, -0.1, 0}, plain, 3, 0.3, 5), east, 5,
         0.3, 3, -0.2, 0},
        // Swept west: the profile's y runs north, to the left of the sweep seen from above.
        {"backward, profile up", Body(up, north, west, {0, -0.2, 0}, plain, 3, 0.3, 5), west, 5,
         0.3, 3, -0.1, 0},
        {"forward, profile down", Body(down, north, east, {0, 0, 0}, plain, 3, 0.3, 5), east, 5,
         0.3, 3, 0, -3},
        {"backward, profile down", Body(down, south, west, {0, -0.3, 0}, plain, 3, 0.3, 5), west,
         5, 0.3, 3, -0.3, -3},
        {"along y, profile up", Body(up, east, north, {0, 0.1, 0}, plain, 3, 0.3, 5), north, 5,
         0.3, 3, -0.4, 0},
        // The profile turned a quarter: its x edge runs along the frame's y, which points up.
        {"profile turned, x up", Body(north, up, east, {1, 0.5, 0}, {0, 1, 0}, 2.5, 0.2, 4),
         east, 4, 0.2, 2.5, 0.8, 0.5},
        // The profile's y edge stands, pointing down: it gives the height.
        {"profile's y down", Body(north, down, west, {0, 0, 0}, plain, 0.25, 2.8, 4), west, 4,
         0.25, 2.8, -0.25, -2.8},
        // A direction of any length, and a sweep a rounding off level.
        {"unnormalised profile direction", Body(up, south, east, {0, 0, 0}, {3, 0, 0}, 3, 0.3, 5),
         east, 5, 0.3, 3, -0.3, 0},
        {"sweep a rounding off level",
         Body(up, south, P3Vector(1, 0, 1e-9), {0, 0, 0}, plain, 3, 0.3, 5), east, 5, 0.3, 3,
         -0.3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UprightFormFault fault = UprightFormFault::kNegativeDepth;
        const std::optional<UprightExtrusion> form = UprightExtrusionForm(c.body, 1e-5, &fault);
        ASSERT_TRUE(form.has_value());
        EXPECT_EQ(fault, UprightFormFault::kNone);
        ExpectVector(form->along, c.along);
        EXPECT_NEAR(form->length, c.length, 1e-12);
        EXPECT_NEAR(form->thickness, c.thickness, 1e-12);
        EXPECT_NEAR(form->height, c.height, 1e-12);
        EXPECT_NEAR(form->right, c.right, 1e-12);
        EXPECT_NEAR(form->bottom, c.bottom, 1e-12);
    }
}

TEST(ExtrudedBodyFormTest, RefusesABodyThatDoesNotStandUprightAndRunLevel) {
    const double s = std::sqrt(0.5);
    struct Case {
        const char* what;
        ExtrudedRectangle body;
        UprightFormFault fault;
    };
    const P3Vector plain = P3Vector::XAxis;
    const Case cases[] = {
        {"swept upward", Body({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {}, plain, 3, 0.3, 5),
         UprightFormFault::kSweepNotHorizontal},
        {"swept on a slope", Body({-s, 0, s}, {0, 1, 0}, {s, 0, s}, {}, plain, 3, 0.3, 5),
         UprightFormFault::kSweepNotHorizontal},
        {"no sweep direction", Body({0, 0, 1}, {0, -1, 0}, {0, 0, 0}, {}, plain, 3, 0.3, 5),
         UprightFormFault::kSweepNotHorizontal},
        {"profile turned an eighth", Body({0, 0, 1}, {0, -1, 0}, {1, 0, 0}, {}, {1, 1, 0}, 3, 0.3, 5),
         UprightFormFault::kNoVerticalEdge},
        {"profile without direction", Body({0, 0, 1}, {0, -1, 0}, {1, 0, 0}, {}, {}, 3, 0.3, 5),
         UprightFormFault::kNoVerticalEdge},
        {"negative depth", Body({0, 0, 1}, {0, -1, 0}, {1, 0, 0}, {}, plain, 3, 0.3, -5),
         UprightFormFault::kNegativeDepth},
        {"negative thickness", Body({0, 0, 1}, {0, -1, 0}, {1, 0, 0}, {}, plain, 3, -0.3, 5),
         UprightFormFault::kNegativeProfileSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UprightFormFault fault = UprightFormFault::kNone;
        EXPECT_FALSE(UprightExtrusionForm(c.body, 1e-5, &fault).has_value());
        EXPECT_EQ(fault, c.fault);
    }
    // Without a place for the fault the answer is the same.
    EXPECT_FALSE(UprightExtrusionForm(cases[0].body, 1e-5).has_value());
}
