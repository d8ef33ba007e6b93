// Tests of a box re-expressed upright: every way of drawing one body gives one form, along the
// side the caller chooses, and the solid stays where it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

#include "geometry/LocalPlace.h"
#include "geometry/UprightForm.h"
#include "tests/geometry/VectorExpect.h"

namespace upright_form_test {

namespace {

// The eight corners of the solid, in a fixed order.
std::array<P3Vector, 8> Corners(const FramedBox& b) {
    std::array<P3Vector, 8> corners;
    for (int k = 0; k < 8; ++k) {
        corners[k] = b.corner + ((k & 1) ? b.size.x : 0.0) * b.xAxis +
                     ((k & 2) ? b.size.y : 0.0) * b.yAxis + ((k & 4) ? b.size.z : 0.0) * b.zAxis;
    }
    std::sort(corners.begin(), corners.end(), [](const P3Vector& a, const P3Vector& c) {
        const double e = 1e-9;
        if (std::fabs(a.x - c.x) > e) return a.x < c.x;
        if (std::fabs(a.y - c.y) > e) return a.y < c.y;
        return a.z < c.z;
    });
    return corners;
}

// The same solid, its corners within tolerance: an axis the allowance off the vertical or the
// level moves the far corners by as much over the box's size.
void ExpectSameSolid(const FramedBox& a, const FramedBox& b, double tolerance = 1e-9) {
    const std::array<P3Vector, 8> first = Corners(a);
    const std::array<P3Vector, 8> second = Corners(b);
    for (int k = 0; k < 8; ++k) ExpectVector(first[k], second[k], tolerance);
}

// An upright form is upright: Z up, x level, y = Z x x, no size negative.
void ExpectUpright(const FramedBox& b) {
    ExpectVector(b.zAxis, P3Vector::ZAxis);
    EXPECT_EQ(b.xAxis.z, 0.0);
    EXPECT_NEAR(b.xAxis.Length(), 1.0, 1e-12);
    ExpectVector(b.yAxis, Cross(P3Vector::ZAxis, b.xAxis));
    EXPECT_GE(b.size.x, 0.0);
    EXPECT_GE(b.size.y, 0.0);
    EXPECT_GE(b.size.z, 0.0);
}

// The upright box along `along` whose lowest corner is `low` in the frame's coordinates.
FramedBox UprightBoxAt(const P3Vector& along, const P3Vector& low, const P3Vector& size) {
    FramedBox b;
    b.xAxis = along;
    b.yAxis = Cross(P3Vector::ZAxis, along);
    b.zAxis = P3Vector::ZAxis;
    b.corner = b.xAxis * low.x + b.yAxis * low.y + b.zAxis * low.z;
    b.size = size;
    return b;
}

void ExpectBox(const FramedBox& box, const FramedBox& expected, double tolerance = 1e-12) {
    ExpectVector(box.corner, expected.corner, tolerance);
    ExpectVector(box.xAxis, expected.xAxis, tolerance);
    ExpectVector(box.yAxis, expected.yAxis, tolerance);
    ExpectVector(box.zAxis, expected.zAxis, tolerance);
    ExpectVector(box.size, expected.size, tolerance);
}

// A rectangle profile swept straight, as a wall's segment draws it: the frame's axes, the
// profile's corner and the direction of its x edge in the frame's X-Y plane, its sizes and depth.
FramedBox Swept(const P3Vector& x, const P3Vector& y, const P3Vector& z, const P3Vector& location,
                const P3Vector& direction, double xDim, double yDim, double depth) {
    const double d = std::hypot(direction.x, direction.y);
    const double cx = d > 0.0 ? direction.x / d : 0.0;
    const double cy = d > 0.0 ? direction.y / d : 0.0;
    FramedBox b;
    b.corner = x * location.x + y * location.y;
    b.xAxis = x * cx + y * cy;
    b.yAxis = x * -cy + y * cx;
    b.zAxis = z;
    b.size.Set(xDim, yDim, depth);
    return b;
}

// The box corner + [0, size] of a placement's frame, its corner in the world's axes from the
// placement's origin.
FramedBox Placed(const P3Vector& axis, const P3Vector& refDirection, const P3Vector& corner,
                 const P3Vector& size) {
    const LocalPlace place(P3Vector::Origin, axis, refDirection);
    const LocalTran t(&place);
    FramedBox b;
    b.corner = t.TransformDirection(corner);
    b.xAxis = t.TransformDirection(P3Vector::XAxis);
    b.yAxis = t.TransformDirection(P3Vector::YAxis);
    b.zAxis = t.TransformDirection(P3Vector::ZAxis);
    b.size = size;
    return b;
}

// The opening of the tests: 1 wide along X, 1.2 high, cut 0.3 deep along -Y from y = 0.3.
const FramedBox kOpening{{2.0, 0.3, 0.9}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {1.0, 1.2, 0.3}};

// The same solid, its profile turned a quarter round its sweep.
FramedBox QuarterTurned(const FramedBox& b) {
    FramedBox t = b;
    t.xAxis = b.yAxis;
    t.yAxis = b.xAxis * -1.0;
    t.size.Set(b.size.y, -b.size.x, b.size.z);
    return t;
}

// The same solid swept back from its far face, its profile mirrored to keep the frame
// right-handed.
FramedBox FromFarFace(const FramedBox& b) {
    FramedBox t = b;
    t.corner = b.corner + b.size.z * b.zAxis;
    t.zAxis = b.zAxis * -1.0;
    t.xAxis = b.xAxis * -1.0;
    t.size.x = -b.size.x;
    return t;
}

// The same solid with a negative depth from the same start face.
FramedBox NegativeDepth(const FramedBox& b) {
    FramedBox t = b;
    t.zAxis = b.zAxis * -1.0;
    t.size.z = -b.size.z;
    t.xAxis = b.xAxis * -1.0;
    t.size.x = -b.size.x;
    return t;
}

// Negative profile sizes folded into the corner.
FramedBox SizesPositive(const FramedBox& b) {
    FramedBox t = b;
    if (t.size.x < 0.0) {
        t.corner = t.corner + t.size.x * t.xAxis;
        t.size.x = -t.size.x;
    }
    if (t.size.y < 0.0) {
        t.corner = t.corner + t.size.y * t.yAxis;
        t.size.y = -t.size.y;
    }
    return t;
}

// b turned by angle round the vertical through the world's origin, then moved by shift.
FramedBox Moved(const FramedBox& b, double angle, const P3Vector& shift) {
    const auto turn = [angle](const P3Vector& v) {
        return P3Vector(v.x * std::cos(angle) - v.y * std::sin(angle),
                        v.x * std::sin(angle) + v.y * std::cos(angle), v.z);
    };
    FramedBox t = b;
    t.corner = turn(b.corner) + shift;
    t.xAxis = turn(b.xAxis);
    t.yAxis = turn(b.yAxis);
    t.zAxis = turn(b.zAxis);
    return t;
}

const P3Vector kUp = P3Vector::ZAxis;
const P3Vector kDown(0, 0, -1);
const P3Vector kEast = P3Vector::XAxis;
const P3Vector kWest(-1, 0, 0);
const P3Vector kNorth = P3Vector::YAxis;
const P3Vector kSouth(0, -1, 0);

}  // namespace

// A wall's segment drawn in many ways gives its own box along the sweep: the sweep's direction,
// its length, and the faces measured from the segment's origin.
TEST(UprightFormTest, AlongTheSweepGivesTheBoxTheBodyFillsWhicheverWayItIsDrawn) {
    struct Case {
        const char* what;
        FramedBox body;
        P3Vector along;
        double length, thickness, height, right, bottom;
    };
    const P3Vector plain = P3Vector::XAxis;
    const Case cases[] = {
        // Profile's x up, swept east: its y runs to the right, south.
        {"forward, profile up", Swept(kUp, kSouth, kEast, {0, -0.1, 0}, plain, 3, 0.3, 5), kEast, 5,
         0.3, 3, -0.2, 0},
        // Swept west: the profile's y runs north, to the left of the sweep seen from above.
        {"backward, profile up", Swept(kUp, kNorth, kWest, {0, -0.2, 0}, plain, 3, 0.3, 5), kWest,
         5, 0.3, 3, -0.1, 0},
        {"forward, profile down", Swept(kDown, kNorth, kEast, {0, 0, 0}, plain, 3, 0.3, 5), kEast,
         5, 0.3, 3, 0, -3},
        {"backward, profile down", Swept(kDown, kSouth, kWest, {0, -0.3, 0}, plain, 3, 0.3, 5),
         kWest, 5, 0.3, 3, -0.3, -3},
        {"along y, profile up", Swept(kUp, kEast, kNorth, {0, 0.1, 0}, plain, 3, 0.3, 5), kNorth, 5,
         0.3, 3, -0.4, 0},
        // The profile turned a quarter: its x edge runs along the frame's y, which points up.
        {"profile turned, x up", Swept(kNorth, kUp, kEast, {1, 0.5, 0}, {0, 1, 0}, 2.5, 0.2, 4),
         kEast, 4, 0.2, 2.5, 0.8, 0.5},
        // The profile's y edge stands, pointing down: it gives the height.
        {"profile's y down", Swept(kNorth, kDown, kWest, {0, 0, 0}, plain, 0.25, 2.8, 4), kWest, 4,
         0.25, 2.8, -0.25, -2.8},
        // A direction of any length, and a sweep a rounding off level.
        {"unnormalised profile direction",
         Swept(kUp, kSouth, kEast, {0, 0, 0}, {3, 0, 0}, 3, 0.3, 5), kEast, 5, 0.3, 3, -0.3, 0},
        {"sweep a rounding off level",
         Swept(kUp, kSouth, P3Vector(1, 0, 1e-9), {0, 0, 0}, plain, 3, 0.3, 5), kEast, 5, 0.3, 3,
         -0.3, 0},
        // A negative depth sweeps the other way from the same face; a negative size folds.
        {"negative depth", Swept(kUp, kSouth, kEast, {0, 0, 0}, plain, 3, 0.3, -5), kWest, 5, 0.3,
         3, 0, 0},
        {"negative thickness", Swept(kUp, kSouth, kEast, {0, 0, 0}, plain, 3, -0.3, 5), kEast, 5,
         0.3, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UprightFault fault = UprightFault::kNotAFrame;
        const std::optional<FramedBox> form =
            UprightForm(c.body, UprightAlong::kSweep, 1e-5, &fault);
        ASSERT_TRUE(form.has_value());
        EXPECT_EQ(fault, UprightFault::kNone);
        ExpectUpright(*form);
        ExpectSameSolid(*form, c.body, 1e-8);
        ExpectVector(form->xAxis, c.along);
        EXPECT_NEAR(form->size.x, c.length, 1e-12);
        EXPECT_NEAR(form->size.y, c.thickness, 1e-12);
        EXPECT_NEAR(form->size.z, c.height, 1e-12);
        EXPECT_NEAR(Dot(form->corner, form->yAxis), c.right, 1e-12);
        EXPECT_NEAR(form->corner.z, c.bottom, 1e-12);
    }
}

// A box without a sweep, as a bounding box draws it, in frames with Z up or down, or Y or X
// standing: the same solid, standing, along its longer side in that side's own sense.
TEST(UprightFormTest, AlongTheLongerSideStandsABoxUpWithItsLengthAlongX) {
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
        const FramedBox drawn = Placed(c.axis, c.refDirection, c.corner, c.size);
        const std::optional<FramedBox> box = UprightForm(drawn, UprightAlong::kLongerSide, 1e-5);
        ASSERT_TRUE(box.has_value());
        ExpectUpright(*box);
        ExpectSameSolid(*box, drawn);
        EXPECT_GT(box->size.x, box->size.y);
        ExpectVector(box->xAxis, c.xAxis.Normalized());
    }
    // Of equal level sides the frame's X.
    const std::optional<FramedBox> square = UprightForm(
        Placed({0, 0, 1}, {1, 0, 0}, {0, 0, 0}, {2, 2, 3}), UprightAlong::kLongerSide, 1e-5);
    ASSERT_TRUE(square.has_value());
    ExpectVector(square->xAxis, P3Vector::XAxis);
}

// An opening stood upright across its sweep: the start face on the frame's left, whichever way
// the file draws it.
TEST(UprightFormTest, AcrossTheSweepEachDrawingOfAnOpeningComesOutUpright) {
    struct Case {
        const char* what;
        FramedBox drawn;
        FramedBox expected;
    };
    // Cut along -Y from y = 0.3, the start face lies at the left of X: x 2 to 3, y 0 to 0.3.
    const FramedBox upright = UprightBoxAt(kEast, {2.0, 0.0, 0.9}, {1.0, 0.3, 1.2});
    // Cut back from y = 0 the same box runs west, its start face at the left, y = 0.
    const FramedBox fromBack = UprightBoxAt(kWest, {-3.0, -0.3, 0.9}, {1.0, 0.3, 1.2});
    const Case cases[] = {
        {"upright already", kOpening, upright},
        {"drawn from the top down",
         {{3.0, 0.3, 2.1}, {-1, 0, 0}, {0, 0, -1}, {0, -1, 0}, {1.0, 1.2, 0.3}},
         upright},
        {"its X up",
         {{3.0, 0.3, 0.9}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}, {1.2, 1.0, 0.3}},
         upright},
        {"its X down",
         {{2.0, 0.3, 2.1}, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}, {1.2, 1.0, 0.3}},
         upright},
        {"sizes negative",
         {{3.0, 0.3, 2.1}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {-1.0, -1.2, 0.3}},
         upright},
        {"a negative depth",
         {{3.0, 0.3, 0.9}, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1.0, 1.2, -0.3}},
         upright},
        {"from the far face, drawn from the top down",
         {{2.0, 0.0, 2.1}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {1.0, 1.2, 0.3}},
         fromBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<FramedBox> form =
            UprightForm(c.drawn, UprightAlong::kAcrossSweep, 1e-5);
        ASSERT_TRUE(form.has_value());
        ExpectBox(*form, c.expected);
        ExpectSameSolid(*form, c.drawn);
    }
}

// A sloped face (a roof's) runs along its level line, in the sense of the box's x where it is
// not against it; the face rises to the left where its upward normal leans right.
TEST(UprightFormTest, AlongTheLevelLineOfASlopedFace) {
    const double s = 0.5;
    const double c = std::sqrt(3.0) / 2;
    struct Case {
        const char* what;
        P3Vector normal;
        P3Vector x;
        P3Vector along;
        bool risesToTheLeft;
    };
    const Case cases[] = {
        {"tilted about its x", {0, -s, c}, {1, 0, 0}, {1, 0, 0}, true},
        {"tilted about its y", {s, 0, c}, {c, 0, -s}, {0, 1, 0}, true},
        {"x against the level line", {0, -s, c}, {-1, 0, 0}, {-1, 0, 0}, false},
        {"falling to its left", {0, s, c}, {1, 0, 0}, {1, 0, 0}, false},
        // Drawn from below, the same face: the level line keeps the sense of x.
        {"its normal down", {0, s, -c}, {1, 0, 0}, {1, 0, 0}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const FramedBox face{{1, 2, 3}, k.x, Cross(k.normal, k.x), k.normal, {4, 3, 0.2}};
        const std::optional<FramedBox> upright =
            UprightForm(face, UprightAlong::kFaceLevelLine, 1e-5);
        ASSERT_TRUE(upright.has_value());
        ExpectUpright(*upright);
        ExpectVector(upright->xAxis, k.along);
        // The point one to the left of the line lies higher on the face where it rises there.
        const P3Vector up = k.normal.z > 0.0 ? k.normal : k.normal * -1.0;
        const P3Vector& left = upright->yAxis;
        const double rise = -(up.x * left.x + up.y * left.y) / up.z;
        EXPECT_EQ(rise > 0.0, k.risesToTheLeft);
        EXPECT_EQ(Dot(up, left) < 0.0, k.risesToTheLeft);
        // A sloped face stands on no side: its extents are those of its corners.
        for (const P3Vector& p : Corners(face)) {
            const P3Vector q = p - upright->corner;
            for (const double v :
                 {Dot(q, upright->xAxis) / upright->size.x,
                  Dot(q, upright->yAxis) / upright->size.y, q.z / upright->size.z}) {
                EXPECT_GE(v, -1e-12);
                EXPECT_LE(v, 1.0 + 1e-12);
            }
        }
    }
    // A level face has no line of its own.
    UprightFault fault = UprightFault::kNone;
    const FramedBox level{{}, kEast, kNorth, kUp, {4, 3, 0.2}};
    EXPECT_FALSE(UprightForm(level, UprightAlong::kFaceLevelLine, 1e-5, &fault).has_value());
    EXPECT_EQ(fault, UprightFault::kFaceLevel);
}

// A prism over a standing sweep stands on its foot, its x kept, whichever way it was swept.
TEST(UprightFormTest, OverAStandingSweepTheBoxStandsOnItsFootKeepingItsX) {
    struct Case {
        const char* what;
        FramedBox drawn;
        P3Vector along;
    };
    const Case cases[] = {
        {"swept down", {{1, 2, 5}, kEast, kSouth, kDown, {0.4, 0.3, 3}}, kEast},
        {"swept up from its top by a negative depth",
         {{1, 2, 5}, kEast, kNorth, kUp, {0.4, -0.3, -3}},
         kEast},
        {"its x west", {{1, 2, 5}, kWest, kNorth, kDown, {0.4, 0.3, 3}}, kWest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<FramedBox> upright =
            UprightForm(c.drawn, UprightAlong::kStandingSweep, 1e-5);
        ASSERT_TRUE(upright.has_value());
        ExpectUpright(*upright);
        ExpectSameSolid(*upright, c.drawn);
        ExpectVector(upright->xAxis, c.along);
        EXPECT_NEAR(upright->corner.z, 2.0, 1e-12);
        EXPECT_NEAR(upright->size.z, 3.0, 1e-12);
    }
    UprightFault fault = UprightFault::kNone;
    const FramedBox beam{{}, kUp, kSouth, kEast, {0.4, 0.3, 3}};
    EXPECT_FALSE(UprightForm(beam, UprightAlong::kStandingSweep, 1e-5, &fault).has_value());
    EXPECT_EQ(fault, UprightFault::kNoStandingSide);
}

TEST(UprightFormTest, RefusesBodiesThatCannotStandUprightWithTheFault) {
    const double h = std::numbers::sqrt2 / 2.0;
    const double nan = std::nan("");
    const P3Vector plain = P3Vector::XAxis;
    struct Case {
        const char* what;
        FramedBox drawn;
        UprightAlong along;
        UprightFault fault;
    };
    const Case cases[] = {
        {"swept upward", Swept({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {}, plain, 3, 0.3, 5),
         UprightAlong::kSweep, UprightFault::kAlongNotLevel},
        {"swept on a slope", Swept({-h, 0, h}, {0, -1, 0}, {h, 0, h}, {}, plain, 3, 0.3, 5),
         UprightAlong::kSweep, UprightFault::kAlongNotLevel},
        {"no sweep direction", Swept({0, 0, 1}, {0, -1, 0}, {0, 0, 0}, {}, plain, 3, 0.3, 5),
         UprightAlong::kSweep, UprightFault::kNotAFrame},
        {"profile turned an eighth",
         Swept({0, 0, 1}, {0, -1, 0}, {1, 0, 0}, {}, {1, 1, 0}, 3, 0.3, 5), UprightAlong::kSweep,
         UprightFault::kNoStandingSide},
        {"profile without direction", Swept({0, 0, 1}, {0, -1, 0}, {1, 0, 0}, {}, {}, 3, 0.3, 5),
         UprightAlong::kSweep, UprightFault::kNotAFrame},
        {"a box leaning", Placed({0, 0.6, 0.8}, {1, 0, 0}, {0, 0, 0}, {5, 0.3, 3}),
         UprightAlong::kLongerSide, UprightFault::kNoStandingSide},
        {"an upward extrusion",
         {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1.0, 1.0, 3.0}},
         UprightAlong::kAcrossSweep,
         UprightFault::kAlongNotLevel},
        {"a face turned half way between its sides",
         {{0, 0, 0}, {h, 0, h}, {-h, 0, h}, {0, -1, 0}, {1.0, 1.0, 0.3}},
         UprightAlong::kAcrossSweep,
         UprightFault::kNoStandingSide},
        {"a left-handed frame",
         {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1.0, 1.0, 0.3}},
         UprightAlong::kAcrossSweep,
         UprightFault::kNotAFrame},
        {"axes not of unit length",
         {{0, 0, 0}, {2, 0, 0}, {0, 0, 1}, {0, -1, 0}, {1.0, 1.0, 0.3}},
         UprightAlong::kAcrossSweep,
         UprightFault::kNotAFrame},
        {"axes not at right angles",
         {{0, 0, 0}, {1, 0, 0}, {0, h, h}, {0, -1, 0}, {1.0, 1.0, 0.3}},
         UprightAlong::kAcrossSweep,
         UprightFault::kNotAFrame},
        {"a size not a number",
         {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {nan, 1.0, 0.3}},
         UprightAlong::kAcrossSweep,
         UprightFault::kNotAFrame},
        {"a corner not a number",
         {{0, nan, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {1.0, 1.0, 0.3}},
         UprightAlong::kAcrossSweep,
         UprightFault::kNotAFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UprightFault fault = UprightFault::kNone;
        EXPECT_FALSE(UprightForm(c.drawn, c.along, 1e-5, &fault).has_value());
        EXPECT_EQ(fault, c.fault);
        // Without a place for the fault the answer is the same.
        EXPECT_FALSE(UprightForm(c.drawn, c.along, 1e-5).has_value());
    }
}

// A side within the allowance of the vertical stands, one beyond it does not, whichever side.
TEST(UprightFormTest, ASideStandsWithinTheAngleAllowance) {
    for (const double tilt : {0.5e-5, 2e-5}) {
        SCOPED_TRACE(tilt);
        const P3Vector leaning(0.0, -std::sin(tilt), std::cos(tilt));
        const P3Vector across = Cross(leaning, kEast);
        const FramedBox wall{{}, leaning, across * -1.0, kEast, {3.0, 0.3, 5.0}};
        const FramedBox box{{}, kEast, across, leaning, {5.0, 0.3, 3.0}};
        EXPECT_EQ(UprightForm(wall, UprightAlong::kSweep, 1e-5).has_value(), tilt < 1e-5);
        EXPECT_EQ(UprightForm(box, UprightAlong::kLongerSide, 1e-5).has_value(), tilt < 1e-5);
    }
}

TEST(UprightFormTest, EveryWayOfWritingOneOpeningGivesTheSameUprightForm) {
    std::mt19937 random(75104);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int run = 0; run < 200; ++run) {
        SCOPED_TRACE(run);
        const FramedBox truth =
            Moved(kOpening, 2.0 * std::numbers::pi * unit(random),
                  P3Vector(20.0 * unit(random) - 10.0, 20.0 * unit(random) - 10.0, unit(random)));
        const std::optional<FramedBox> expected =
            UprightForm(truth, UprightAlong::kAcrossSweep, 1e-5);
        ASSERT_TRUE(expected.has_value());
        FramedBox drawn = truth;
        if (unit(random) < 0.5) drawn = FromFarFace(drawn);
        for (int turns = static_cast<int>(4.0 * unit(random)); turns > 0; --turns) {
            drawn = QuarterTurned(drawn);
        }
        if (unit(random) < 0.3) drawn = NegativeDepth(drawn);
        if (unit(random) < 0.5) drawn = SizesPositive(drawn);
        ExpectSameSolid(drawn, truth);
        const std::optional<FramedBox> upright =
            UprightForm(drawn, UprightAlong::kAcrossSweep, 1e-5);
        ASSERT_TRUE(upright.has_value());
        // Written from the far face, the cut starts there and runs the other way: the rest is
        // the same.
        const bool sameStart = Dot(upright->xAxis, expected->xAxis) > 0.0;
        ExpectBox(*upright,
                  sameStart ? *expected
                            : *UprightForm(FromFarFace(truth), UprightAlong::kAcrossSweep, 1e-5),
                  1e-9);
        ExpectSameSolid(*upright, truth);
    }
}

}  // namespace upright_form_test
