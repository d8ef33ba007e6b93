// Tests of top and bottom faces, opposite face pairs, and the top face's frame and edge angles.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "geometry/PlateFaces.h"
#include "tests/geometry/PagedArrayBuild.h"
#include "tests/geometry/VectorExpect.h"

namespace plate_faces_test {

namespace {

constexpr double kPi = std::numbers::pi;
const double kSin30 = 0.5;
const double kCos30 = std::sqrt(3.0) / 2.0;

// A plate of width w along x and depth d along y whose bottom rises by slope along y and whose
// top lies h higher; its end faces at y = 0 and y = d are vertical. Vertices as in BoxFaces.
PagedArray<P3Vector> Plate(double w, double d, double h, double slope) {
    PagedArray<P3Vector> points;
    for (double lift : {0.0, h}) {
        for (const P3Vector& p : {P3Vector(0, 0, 0), P3Vector(w, 0, 0), P3Vector(w, d, d * slope),
                                  P3Vector(0, d, d * slope)}) {
            points.Append({p.x, p.y, p.z + lift});
        }
    }
    return points;
}

// BoxFaces with the top written from its far upper corner: 6 7 4 5.
PagedArray<std::int32_t> FacesWithTopFromTheFarSide() {
    return Stream({0, 3, 2, 1,  -1, -2, 6, 7, 4, 5,  -1, -2, 0, 1, 5, 4,  -1, -2, 1,
                   2, 6, 5, -1, -2, 2,  3, 7, 6, -1, -2, 3,  0, 4, 7, -1, -2, -3});
}

// Only the four side faces of a box.
PagedArray<std::int32_t> SideFaces() {
    return Stream({0, 1, 5, 4, -2, 1, 2, 6, 5, -2, 2, 3, 7, 6, -2, 3, 0, 4, 7, -2, -3});
}

void ExpectAngles(const PagedArray<double>& angles, const std::vector<double>& expected) {
    ASSERT_EQ(angles.Count(), static_cast<std::int32_t>(expected.size()));
    for (std::int32_t i = 0; i < angles.Count(); ++i) {
        EXPECT_NEAR(angles.GetAt(i), expected[i], 1e-12) << i;
    }
}

}  // namespace

TEST(PlateFacesTest, FindsTopBottomAndThickness) {
    struct Case {
        const char* what;
        PagedArray<P3Vector> vertices;
        PagedArray<std::int32_t> stream;
        std::int32_t bottom;
        std::int32_t top;
        double thickness;
    };
    const Case cases[] = {
        {"a box", Plate(2, 1, 0.3, 0), BoxFaces(), 0, 6, 0.3},
        {"a plate tilted by 30 degrees is measured along its normal",
         Plate(2, 1, 0.5, kSin30 / kCos30), FacesWithTopFromTheFarSide(), 0, 6, 0.5 * kCos30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::int32_t bottom = -1;
        std::int32_t top = -1;
        double thickness = -1;
        ASSERT_TRUE(FindTopAndBottomFaces(c.vertices, c.stream, &bottom, &top, &thickness));
        EXPECT_EQ(bottom, c.bottom);
        EXPECT_EQ(top, c.top);
        EXPECT_NEAR(thickness, c.thickness, 1e-12);
        std::int32_t face1 = -1;
        std::int32_t face2 = -1;
        ASSERT_TRUE(FindOppositeFacePair(c.vertices, c.stream, &face1, &face2));
        EXPECT_EQ(face1, c.bottom);
        EXPECT_EQ(face2, c.top);
    }
}

TEST(PlateFacesTest, FindsNoPlateAmongVerticalFaces) {
    const PagedArray<P3Vector> box = Plate(2, 1, 0.3, 0);
    std::int32_t bottom = -1;
    EXPECT_FALSE(FindTopAndBottomFaces(box, SideFaces(), &bottom, nullptr, nullptr));
    EXPECT_EQ(bottom, -1);
    EXPECT_FALSE(FindOppositeFacePair(box, SideFaces(), &bottom, nullptr));
    // Faces within 3 degrees of vertical count as vertical.
    const PagedArray<P3Vector> steep = Plate(2, 1, 0.3, std::tan(87.5 * kPi / 180.0));
    EXPECT_FALSE(FindTopAndBottomFaces(steep, BoxFaces(), nullptr, nullptr, nullptr));
    // A single non-vertical face has no opposite.
    EXPECT_FALSE(
        FindTopAndBottomFaces(box, Stream({0, 3, 2, 1, -2, -3}), nullptr, nullptr, nullptr));
}

TEST(PlateFacesTest, FramesTheTopAtItsLowestHorizontalEdge) {
    struct Case {
        const char* what;
        PagedArray<P3Vector> vertices;
        PagedArray<std::int32_t> stream;
        P3Vector origin;
        P3Vector axis;
        std::vector<double> angles;
    };
    const Case cases[] = {
        {"a box",
         Plate(2, 1, 0.3, 0),
         BoxFaces(),
         {0, 0, 0.3},
         {0, 0, 1},
         {kPi / 2, kPi / 2, kPi / 2, kPi / 2}},
        // The edges 6-7 (upper end), 7-4, 4-5 (lower end) and 5-6.
        {"a plate tilted by 30 degrees with plumb ends",
         Plate(2, 1, 0.5, kSin30 / kCos30),
         FacesWithTopFromTheFarSide(),
         {0, 0, 0.5},
         {0, -kSin30, kCos30},
         {2 * kPi / 3, kPi / 2, kPi / 3, kPi / 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalPlace frame;
        PagedArray<double> angles;
        ASSERT_TRUE(GetFaceFrameAndEdgeAngles(c.vertices, c.stream, 6, frame, angles));
        ExpectVector(frame.Origin(), c.origin);
        ExpectVector(frame.Axis(), c.axis);
        ExpectVector(frame.RefDirection(), {1, 0, 0});
        ExpectAngles(angles, c.angles);
    }
}

TEST(PlateFacesTest, StopsAtAnEdgeWithOnlyACoplanarNeighbour) {
    // A unit box whose top is split at x = 0.5 (vertices 8 and 9) into two coplanar faces.
    PagedArray<P3Vector> vertices = Plate(1, 1, 1, 0);
    vertices.Append({0.5, 0, 1});
    vertices.Append({0.5, 1, 1});
    const PagedArray<std::int32_t> stream =
        Stream({0, 3,  2, 1, -2, 4, 8,  9, 7, -2, 8, 5, 6,  9, -2, 0, 1, 5,  8,
                4, -2, 1, 2, 6,  5, -2, 2, 3, 7,  9, 6, -2, 3, 0,  4, 7, -2, -3});
    LocalPlace frame;
    PagedArray<double> angles;
    EXPECT_FALSE(GetFaceFrameAndEdgeAngles(vertices, stream, 5, frame, angles));
    ExpectAngles(angles, {kPi / 2, kPi / 2});
    ExpectVector(frame.Origin(), {0, 0, 1});
    ExpectVector(frame.RefDirection(), {1, 0, 0});
}

TEST(PlateFacesTest, FallsBackToTheNormalWithoutAHorizontalEdge) {
    // A tetrahedron whose face 0 1 2 rises along every edge; its normal is (-1, -2, 1).
    const PagedArray<P3Vector> vertices = Points({{0, 0, 0}, {1, 0, 1}, {0, 1, 2}, {0.3, 0.3, -2}});
    const PagedArray<std::int32_t> stream =
        Stream({0, 1, 2, -2, 1, 0, 3, -2, 2, 1, 3, -2, 0, 2, 3, -2, -3});
    LocalPlace frame;
    PagedArray<double> angles;
    ASSERT_TRUE(GetFaceFrameAndEdgeAngles(vertices, stream, 0, frame, angles));
    ExpectVector(frame.Origin(), {0, 0, 0});
    ExpectVector(frame.Axis(), {-1, -2, 1});
    ExpectVector(frame.RefDirection(), P3Vector(2, -1, 0) * (1 / std::sqrt(5.0)));
    EXPECT_EQ(angles.Count(), 3);
}

TEST(PlateFacesTest, LeavesEverythingWhenTheFaceHasNoNormal) {
    const PagedArray<P3Vector> vertices = Points({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    LocalPlace frame({5, 5, 5}, {0, 1, 0}, {0, 0, 1});
    PagedArray<double> angles;
    angles.Append(7.0);
    EXPECT_FALSE(GetFaceFrameAndEdgeAngles(vertices, Stream({0, 1, 2, -2}), 0, frame, angles));
    ExpectVector(frame.Origin(), {5, 5, 5});
    ExpectAngles(angles, {7.0});
}

}  // namespace plate_faces_test
