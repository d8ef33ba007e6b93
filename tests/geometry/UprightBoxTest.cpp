// Tests of a box re-expressed in an upright frame with its length along x.
#include <gtest/gtest.h>

#include "geometry/LocalPlace.h"
#include "geometry/UprightBox.h"
#include "tests/geometry/VectorExpect.h"

namespace upright_box_test {

namespace {

LocalTran Placement(const P3Vector& origin, const P3Vector& axis, const P3Vector& refDirection) {
    const LocalPlace place(origin, axis, refDirection);
    return LocalTran(&place);
}

// The eight corners of a box of the frame, in the world.
std::vector<P3Vector> Corners(const LocalTran& t, const P3Vector& corner, const P3Vector& size) {
    std::vector<P3Vector> corners;
    for (int k = 0; k < 8; ++k) {
        corners.push_back(t.TransformPoint(corner + P3Vector((k & 1) ? size.x : 0.0,
                                                             (k & 2) ? size.y : 0.0,
                                                             (k & 4) ? size.z : 0.0)));
    }
    return corners;
}

}  // namespace

TEST(UprightBoxTest, ReExpressesTheSameBoxUprightWithItsLengthAlongX) {
    // A 5 by 0.3 by 3 wall box drawn in frames with Z up or down, or Y or X standing, its long
    // side along the frame's X or Y: the same solid, standing, its length along the new x.
    struct Case {
        const char* what;
        P3Vector axis;
        P3Vector refDirection;
        P3Vector corner;
        P3Vector size;
        P3Vector xAxis;
    };
    const Case cases[] = {
        {"upright", {0, 0, 1}, {1, 0, 0}, {0, 0, 0}, {5, 0.3, 3}, {1, 0, 0}},
        {"longer along y", {0, 0, 1}, {1, 0, 0}, {0, 0, 0}, {0.3, 5, 3}, {0, 1, 0}},
        {"upside down", {0, 0, -1}, {1, 0, 0}, {0, 0, 0.5}, {5, 0.3, 2.5}, {1, 0, 0}},
        {"y standing", {0, -1, 0}, {1, 0, 0}, {1, 2, 0}, {5, 3, 0.3}, {1, 0, 0}},
        {"x standing, length along z", {0, -1, 0}, {0, 0, 1}, {1, 2, 0}, {3, 0.3, 5}, {0, -1, 0}},
        {"x standing down", {1, 0, 0}, {0, 0, -1}, {0.2, 0, 0}, {3, 0.3, 5}, {1, 0, 0}},
        {"turned in plan", {0, 0, 1}, {0.6, 0.8, 0}, {1, -1, 0}, {4, 0.2, 2.7}, {0.6, 0.8, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LocalTran t = Placement({10, 20, 3}, c.axis, c.refDirection);
        UprightBox box;
        ASSERT_TRUE(ToUprightBox(t, c.corner, c.size, 1e-5, &box));
        ExpectVector(box.zAxis, P3Vector::ZAxis);
        const std::vector<P3Vector> want = Corners(t, c.corner, c.size);
        const LocalTran upright = Placement({10, 20, 3}, box.zAxis, box.xAxis);
        const std::vector<P3Vector> got = Corners(upright, box.corner, box.size);
        EXPECT_GT(box.size.x, box.size.y);
        for (const P3Vector& p : want) {
            bool found = false;
            for (const P3Vector& q : got) found = found || (p - q).Length() < 1e-9;
            EXPECT_TRUE(found) << p.x << " " << p.y << " " << p.z;
        }
        // Along the drawing frame's own horizontal axis, in its sense.
        ExpectVector(box.xAxis, c.xAxis.Normalized());
    }
}

TEST(UprightBoxTest, KeepsTheSecondSideOfEqualSidesAndRefusesABoxWithNoUprightAxis) {
    UprightBox box;
    ASSERT_TRUE(ToUprightBox(Placement({0, 0, 0}, {0, 0, 1}, {1, 0, 0}), {0, 0, 0}, {2, 2, 3},
                             1e-5, &box));
    ExpectVector(box.xAxis, P3Vector::XAxis);
    const P3Vector leaning = P3Vector(0, 0.6, 0.8);
    EXPECT_FALSE(ToUprightBox(Placement({0, 0, 0}, leaning, {1, 0, 0}), {0, 0, 0}, {5, 0.3, 3},
                              1e-5, &box));
}

}  // namespace upright_box_test
