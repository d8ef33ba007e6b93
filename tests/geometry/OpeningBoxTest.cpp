// Tests of an extruded rectangle re-expressed upright: every way of drawing the same box gives
// one form, and the solid stays where it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

#include "geometry/OpeningBox.h"
#include "tests/geometry/VectorExpect.h"

namespace {

// The upright box of the tests: 1 wide along X, 1.2 high, cut 0.3 deep along -Y from y = 0.3.
const ExtrudedBox kUpright{{2.0, 0.3, 0.9}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, 1.0, 1.2, 0.3};

void ExpectBox(const ExtrudedBox& box, const ExtrudedBox& expected, double tolerance = 1e-12) {
    ExpectVector(box.corner, expected.corner, tolerance);
    ExpectVector(box.xAxis, expected.xAxis, tolerance);
    ExpectVector(box.yAxis, expected.yAxis, tolerance);
    ExpectVector(box.zAxis, expected.zAxis, tolerance);
    EXPECT_NEAR(box.xSize, expected.xSize, tolerance);
    EXPECT_NEAR(box.ySize, expected.ySize, tolerance);
    EXPECT_NEAR(box.depth, expected.depth, tolerance);
}

// The eight corners of the solid, in a fixed order.
std::array<P3Vector, 8> Corners(const ExtrudedBox& b) {
    std::array<P3Vector, 8> corners;
    for (int k = 0; k < 8; ++k) {
        corners[k] = b.corner + ((k & 1) ? b.xSize : 0.0) * b.xAxis +
                     ((k & 2) ? b.ySize : 0.0) * b.yAxis + ((k & 4) ? b.depth : 0.0) * b.zAxis;
    }
    std::sort(corners.begin(), corners.end(), [](const P3Vector& a, const P3Vector& c) {
        const double e = 1e-9;
        if (std::fabs(a.x - c.x) > e) return a.x < c.x;
        if (std::fabs(a.y - c.y) > e) return a.y < c.y;
        return a.z < c.z;
    });
    return corners;
}

void ExpectSameSolid(const ExtrudedBox& a, const ExtrudedBox& b) {
    const std::array<P3Vector, 8> first = Corners(a);
    const std::array<P3Vector, 8> second = Corners(b);
    for (int k = 0; k < 8; ++k) ExpectVector(first[k], second[k], 1e-9);
}

// The same solid, its profile turned a quarter round its extrusion.
ExtrudedBox QuarterTurned(const ExtrudedBox& b) {
    ExtrudedBox t = b;
    t.xAxis = b.yAxis;
    t.yAxis = b.xAxis * -1.0;
    t.xSize = b.ySize;
    t.ySize = -b.xSize;
    return t;
}

// The same solid extruded back from its far face, its profile mirrored to keep the frame
// right-handed.
ExtrudedBox FromFarFace(const ExtrudedBox& b) {
    ExtrudedBox t = b;
    t.corner = b.corner + b.depth * b.zAxis;
    t.zAxis = b.zAxis * -1.0;
    t.xAxis = b.xAxis * -1.0;
    t.xSize = -b.xSize;
    return t;
}

// The same solid with a negative depth from the same start face.
ExtrudedBox NegativeDepth(const ExtrudedBox& b) {
    ExtrudedBox t = b;
    t.zAxis = b.zAxis * -1.0;
    t.depth = -b.depth;
    t.xAxis = b.xAxis * -1.0;
    t.xSize = -b.xSize;
    return t;
}

// Negative sizes folded into the corner.
ExtrudedBox SizesPositive(const ExtrudedBox& b) {
    ExtrudedBox t = b;
    if (t.xSize < 0.0) {
        t.corner = t.corner + t.xSize * t.xAxis;
        t.xSize = -t.xSize;
    }
    if (t.ySize < 0.0) {
        t.corner = t.corner + t.ySize * t.yAxis;
        t.ySize = -t.ySize;
    }
    return t;
}

// b turned by angle round the vertical through the world's origin, then moved by shift.
ExtrudedBox Moved(const ExtrudedBox& b, double angle, const P3Vector& shift) {
    const auto turn = [angle](const P3Vector& v) {
        return P3Vector(v.x * std::cos(angle) - v.y * std::sin(angle),
                        v.x * std::sin(angle) + v.y * std::cos(angle), v.z);
    };
    ExtrudedBox t = b;
    t.corner = turn(b.corner) + shift;
    t.xAxis = turn(b.xAxis);
    t.yAxis = turn(b.yAxis);
    t.zAxis = turn(b.zAxis);
    return t;
}

}  // namespace

TEST(OpeningBoxTest, EachDrawingOfTheBoxComesOutUpright) {
    struct Case {
        const char* what;
        ExtrudedBox drawn;
        ExtrudedBox expected;
    };
    // Extruded back from y = 0 the same box starts at that face, its X running the other way.
    const ExtrudedBox fromBack{{3.0, 0.0, 0.9}, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 1.0, 1.2, 0.3};
    const Case cases[] = {
        {"upright already", kUpright, kUpright},
        {"drawn from the top down",
         {{3.0, 0.3, 2.1}, {-1, 0, 0}, {0, 0, -1}, {0, -1, 0}, 1.0, 1.2, 0.3},
         kUpright},
        {"its X up", {{3.0, 0.3, 0.9}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, 1.2, 1.0, 0.3}, kUpright},
        {"its X down", {{2.0, 0.3, 2.1}, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}, 1.2, 1.0, 0.3}, kUpright},
        {"sizes negative", {{3.0, 0.3, 2.1}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, -1.0, -1.2, 0.3},
         kUpright},
        {"a negative depth", {{3.0, 0.3, 0.9}, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 1.0, 1.2, -0.3},
         kUpright},
        {"from the far face, drawn from the top down",
         {{2.0, 0.0, 2.1}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}, 1.0, 1.2, 0.3},
         fromBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<ExtrudedBox> upright = UprightExtrudedBox(c.drawn);
        ASSERT_TRUE(upright.has_value());
        ExpectBox(*upright, c.expected);
        ExpectSameSolid(*upright, c.drawn);
    }
}

TEST(OpeningBoxTest, RefusesBoxesItCannotStandUpright) {
    struct Case {
        const char* what;
        ExtrudedBox drawn;
    };
    const double h = std::numbers::sqrt2 / 2.0;
    const double nan = std::nan("");
    const Case cases[] = {
        {"an upward extrusion", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 1.0, 1.0, 3.0}},
        {"a face turned half way between its sides",
         {{0, 0, 0}, {h, 0, h}, {-h, 0, h}, {0, -1, 0}, 1.0, 1.0, 0.3}},
        {"a left-handed frame", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 1.0, 1.0, 0.3}},
        {"axes not of unit length", {{0, 0, 0}, {2, 0, 0}, {0, 0, 1}, {0, -1, 0}, 1.0, 1.0, 0.3}},
        {"axes not at right angles",
         {{0, 0, 0}, {1, 0, 0}, {0, h, h}, {0, -1, 0}, 1.0, 1.0, 0.3}},
        {"a size not a number", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, nan, 1.0, 0.3}},
        {"a corner not a number", {{0, nan, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, 1.0, 1.0, 0.3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(UprightExtrudedBox(c.drawn).has_value());
    }
}

TEST(OpeningBoxTest, EveryWayOfWritingOneBoxGivesTheSameUprightBox) {
    std::mt19937 random(75104);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int run = 0; run < 200; ++run) {
        SCOPED_TRACE(run);
        const ExtrudedBox truth =
            Moved(kUpright, 2.0 * std::numbers::pi * unit(random),
                  P3Vector(20.0 * unit(random) - 10.0, 20.0 * unit(random) - 10.0, unit(random)));
        const std::optional<ExtrudedBox> expected = UprightExtrudedBox(truth);
        ASSERT_TRUE(expected.has_value());
        ExtrudedBox drawn = truth;
        if (unit(random) < 0.5) drawn = FromFarFace(drawn);
        for (int turns = static_cast<int>(4.0 * unit(random)); turns > 0; --turns) {
            drawn = QuarterTurned(drawn);
        }
        if (unit(random) < 0.3) drawn = NegativeDepth(drawn);
        if (unit(random) < 0.5) drawn = SizesPositive(drawn);
        ExpectSameSolid(drawn, truth);
        const std::optional<ExtrudedBox> upright = UprightExtrudedBox(drawn);
        ASSERT_TRUE(upright.has_value());
        // Written from the far face, the box starts there: the rest is the same.
        const bool sameStart = Dot(upright->zAxis, expected->zAxis) > 0.0;
        ExpectBox(*upright, sameStart ? *expected : *UprightExtrudedBox(FromFarFace(truth)), 1e-9);
        ExpectSameSolid(*upright, truth);
    }
}
