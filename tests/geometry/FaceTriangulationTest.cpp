// Tests of the fan and ear-clipping triangulations of a stream's last face and of the diagonal
// tests of the ear clipping.
#include <gtest/gtest.h>

#include <vector>

#include "geometry/FaceTriangulation.h"
#include "tests/geometry/PagedArrayBuild.h"

namespace face_triangulation_test {

namespace {

using Entries32 = std::vector<std::int32_t>;

const PagedArray<P3Vector> kSquare = Points({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
// The L of six corners, whose corner 2 at (1, 1) is reflex.
const PagedArray<P3Vector> kL =
    Points({{2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 0}});
// The same L behind one unrelated point, so that its corners are the vertices 1 to 6.
const PagedArray<P3Vector> kShiftedL =
    Points({{9, 9, 9}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 0}});
const PagedArray<P3Vector> kCollinear = Points({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});

}  // namespace

TEST(FaceTriangulationTest, FansTheLastFaceFromItsFirstVertex) {
    struct Case {
        const char* what;
        PagedArray<std::int32_t> stream;
        std::int32_t start;
        bool done;
        Entries32 result;
    };
    const Case cases[] = {
        {"a quadrilateral after another face",
         Stream({0, 1, 2, -2, 7, 8, 9, 10, -2}),
         4,
         true,
         {0, 1, 2, -2, 7, 8, 9, -2, 7, 9, 10, -2}},
        {"a pentagon",
         Stream({0, 1, 2, 3, 4, -2}),
         0,
         true,
         {0, 1, 2, -2, 0, 2, 3, -2, 0, 3, 4, -2}},
        {"trailing markers are dropped",
         Stream({0, 1, 2, 3, -1, -2}),
         0,
         true,
         {0, 1, 2, -2, 0, 2, 3, -2}},
        {"two vertices leave nothing", Stream({5, 6, -2}), 0, true, {}},
        {"a face with a hole",
         Stream({0, 1, 2, -1, 3, 4, 5, -2}),
         0,
         false,
         {0, 1, 2, -1, 3, 4, 5, -2}},
        {"a start two entries before the end", Stream({0, 1, 2, -2}), 2, false, {0, 1, 2, -2}},
        {"a negative start", Stream({0, 1, 2, -2}), -1, false, {0, 1, 2, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PagedArray<std::int32_t> stream = c.stream;
        EXPECT_EQ(FanTriangulateLastFace(stream, c.start), c.done);
        EXPECT_EQ(Entries(stream), c.result);
    }
}

TEST(FaceTriangulationTest, ClipsEarsFromTheStartOfTheRemainingVertices) {
    struct Case {
        const char* what;
        const PagedArray<P3Vector>& vertices;
        PagedArray<std::int32_t> stream;
        std::int32_t start;
        P3Vector normal;
        bool done;
        Entries32 result;
    };
    const Case cases[] = {
        {"a triangle comes back as it was",
         kSquare,
         Stream({0, 1, 2, -2}),
         0,
         {0, 0, 1},
         true,
         {0, 1, 2, -2}},
        {"a convex quadrilateral",
         kSquare,
         Stream({0, 1, 2, 3, -2}),
         0,
         {0, 0, 1},
         true,
         {0, 1, 2, -2, 0, 2, 3, -2}},
        // Pass 2 refuses the ear at the reflex corner (its diagonal's midpoint is outside), pass
        // 3 skips (2,0)-(1,1)-(0,2) as degenerate.
        {"an L",
         kL,
         Stream({0, 1, 2, 3, 4, 5, -2}),
         0,
         {0, 0, 1},
         true,
         {0, 1, 2, -2, 2, 3, 4, -2, 2, 4, 5, -2, 0, 2, 5, -2}},
        {"an L seen from below",
         kL,
         Stream({0, 1, 2, 3, 4, 5, -2}),
         0,
         {0, 0, -1},
         true,
         {0, 1, 2, -2, 2, 3, 4, -2, 2, 4, 5, -2, 0, 2, 5, -2}},
        {"an L after another face maps back to its vertices",
         kShiftedL,
         Stream({0, 1, 2, -2, 1, 2, 3, 4, 5, 6, -2}),
         4,
         {0, 0, 1},
         true,
         {0, 1, 2, -2, 1, 2, 3, -2, 3, 4, 5, -2, 3, 5, 6, -2, 1, 3, 6, -2}},
        {"trailing markers are kept",
         kSquare,
         Stream({0, 1, 2, 3, -1, -2}),
         0,
         {0, 0, 1},
         true,
         {0, 1, 2, -2, 0, 2, 3, -1, -2}},
        {"a face with a hole",
         kSquare,
         Stream({0, 1, 2, -1, 3, 2, 1, -2}),
         0,
         {0, 0, 1},
         false,
         {0, 1, 2, -1, 3, 2, 1, -2}},
        {"collinear vertices offer no ear",
         kCollinear,
         Stream({0, 1, 2, 3, -2}),
         0,
         {0, 0, 1},
         false,
         {0, 1, 2, 3, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PagedArray<std::int32_t> stream = c.stream;
        EXPECT_EQ(EarClipLastFace(c.vertices, stream, c.start, c.normal), c.done);
        EXPECT_EQ(Entries(stream), c.result);
    }
}

TEST(FaceTriangulationTest, CrossesSegmentsOnlyStrictlyInside) {
    struct Case {
        const char* what;
        P3Vector c;
        P3Vector d;
        bool crosses;
    };
    const P3Vector a(0, 0, 0);
    const P3Vector b(2, 0, 0);
    const Case cases[] = {
        {"a proper crossing", {1, -1, 0}, {1, 1, 0}, true},
        {"a crossing below the plane counts in XY", {1, -1, -5}, {1, 1, 3}, true},
        {"touching from one side", {1, 0, 0}, {1, 1, 0}, false},
        {"through the end point b", {2, -1, 0}, {2, 1, 0}, false},
        {"beside the segment", {3, -1, 0}, {3, 1, 0}, false},
        {"both on one side", {1, 1, 0}, {1.5, 2, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SegmentsCrossStrictly(a, b, c.c, c.d), c.crosses);
    }
    EXPECT_FALSE(SegmentsCrossStrictly({0, 0, 0}, {0, 0, 0}, {-1, -1, 0}, {1, 1, 0}));
}

TEST(FaceTriangulationTest, FindsDiagonalsWhoseMidpointLeavesThePolygon) {
    const PagedArray<P3Vector> plane =
        Points({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}});
    const PagedArray<std::int32_t> list = Stream({0, 1, 2, 3, 4, 5, -2});
    struct Case {
        const char* what;
        P3Vector p;
        P3Vector q;
        bool outside;
        bool valid;
    };
    const Case cases[] = {
        {"across the notch", {2, 1, 0}, {1, 2, 0}, true, false},
        {"inside the foot", {2, 0, 0}, {1, 1, 0}, false, true},
        {"inside the leg, along y", {0, 0, 0}, {1, 2, 0}, false, true},
        {"a null diagonal", {1, 1, 0}, {1, 1, 0}, false, true},
        {"in and out through the notch", {0.5, 1.5, 0}, {1.9, 0.3, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsMidpointOutside(plane, list, c.p, c.q), c.outside);
        EXPECT_EQ(IsValidDiagonal(plane, list, c.p, c.q), c.valid);
    }
    EXPECT_TRUE(DiagonalCrossesPolygon(plane, list, {0.5, 1.5, 0}, {1.9, 0.3, 0}));
}

TEST(FaceTriangulationTest, ClassifiesWhereTheLineMeetsAnEdge) {
    struct Case {
        const char* what;
        P3Vector a;
        P3Vector b;
        P3Vector m;
        bool vertical;
        std::int32_t side;
    };
    const Case cases[] = {
        {"above", {0, 0, 0}, {2, 2, 0}, {1, 0, 0}, true, 1},
        {"at the point counts as above", {0, 0, 0}, {2, 2, 0}, {1, 1, 0}, true, 1},
        {"below", {0, 0, 0}, {2, 2, 0}, {1, 5, 0}, true, -1},
        {"beside", {0, 0, 0}, {2, 2, 0}, {3, 0, 0}, true, 0},
        {"a line through an end is moved off it", {0, 0, 0}, {1, 1, 0}, {1, 0.5, 0}, true, 0},
        {"a steep edge takes its nearer end",
         {1, 0, 0},
         {1 + 1e-6, 4, 0},
         {1 + 5e-7, -1, 0},
         true,
         1},
        {"horizontal: to the right", {0, 0, 0}, {2, 2, 0}, {0, 1, 0}, false, 1},
        {"horizontal: to the left", {0, 0, 0}, {2, 2, 0}, {3, 1, 0}, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ClassifyRayCrossing(c.a, c.b, c.m, c.vertical), c.side);
    }
}

}  // namespace face_triangulation_test
