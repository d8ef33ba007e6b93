// Tests of face normals, fan triangles, planarity, path length, holes and convexity.
#include <gtest/gtest.h>

#include "geometry/FaceTests.h"
#include "tests/geometry/PagedArrayBuild.h"
#include "tests/geometry/VectorExpect.h"

namespace {

const PagedArray<P3Vector> kUnitSquare = Points({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
const PagedArray<P3Vector> kHexagon =
    Points({{2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 0}});

}  // namespace

TEST(FaceTestsTest, CalculatesFaceNormalsAsAreaVectors) {
    const PagedArray<std::int32_t> stream = Stream({0, 1, 2, 3, -2});
    P3Vector normal(9, 9, 9);
    ASSERT_TRUE(CalcFaceNormal(kUnitSquare, stream, 0, &normal));
    ExpectVector(normal, {0, 0, 2}, 0.0);
    ASSERT_TRUE(CalcFaceNormal(kUnitSquare, stream, 1, &normal));
    ExpectVector(normal, {0, 0, 1}, 0.0);

    struct Case {
        const char* what;
        PagedArray<std::int32_t> stream;
        std::int32_t start;
    };
    const Case failures[] = {
        {"the third vertex lies beyond the array", Stream({0, 1, 7, 3, -2}), 0},
        {"three collinear points", Stream({0, 1, 1, -2}), 0},
        {"a start at the end", Stream({0, 1, 2}), 3},
        {"a start beyond the end", Stream({0, 1, 2}), 9},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.what);
        normal.Set(9, 9, 9);
        EXPECT_FALSE(CalcFaceNormal(kUnitSquare, c.stream, c.start, &normal));
        ExpectVector(normal, {9, 9, 9}, 0.0);
    }
}

TEST(FaceTestsTest, CalculatesPolygonNormalsAndAreas) {
    struct Case {
        PagedArray<P3Vector> points;
        bool found;
        P3Vector normal;
        double area;
    };
    const Case cases[] = {
        {kUnitSquare, true, {0, 0, 1}, 1.0},
        {Points({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}), true, {0, 0, -1}, 1.0},
        {Points({{0, 0, 0}, {1, 0, 0}}), false, {0, 0, 1}, 0.0},
        {Points({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), false, {0, 0, 1}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        P3Vector normal(9, 9, 9);
        double area = 9;
        EXPECT_EQ(CalcPolygonNormal(c.points, &normal, &area), c.found);
        ExpectVector(normal, c.normal, 0.0);
        EXPECT_EQ(area, c.area);
    }
    EXPECT_TRUE(CalcPolygonNormal(kUnitSquare, nullptr, nullptr));

    P3Vector area(9, 9, 9);
    EXPECT_FALSE(CalcPolygonAreaVector(kUnitSquare, 0, 4, &area));
    EXPECT_FALSE(CalcPolygonAreaVector(kUnitSquare, 2, 3, &area));
    ExpectVector(area, {9, 9, 9}, 0.0);
    ASSERT_TRUE(CalcPolygonAreaVector(kUnitSquare, 1, 3, &area));
    ExpectVector(area, {0, 0, 1}, 0.0);
}

TEST(FaceTestsTest, FindsTheLargestFanTriangleAlongADirection) {
    struct Case {
        const char* what;
        const PagedArray<P3Vector>& points;
        P3Vector direction;
        bool found;
        std::int32_t index, status;
    };
    const Case cases[] = {
        {"square: the first of two equal triangles", kUnitSquare, {0, 0, 1}, true, 0, 0},
        {"hexagon: one fan triangle faces away", kHexagon, {0, 0, 1}, true, 3, 16},
        {"square against the direction", kUnitSquare, {0, 0, -1}, false, 7, 7},
        {"hexagon: only its second triangle faces down", kHexagon, {0, 0, -1}, true, 1, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::int32_t index = 7, status = 7;
        EXPECT_EQ(FindLargestFanTriangle(c.points, c.direction, &index, &status), c.found);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(status, c.status);
    }
}

TEST(FaceTestsTest, TestsPlanarityEdgeByEdge) {
    const PagedArray<P3Vector> bent = Points({{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 1, 0}});
    const PagedArray<P3Vector> small =
        Points({{0, 0, 0}, {0.07, 0, 0}, {0.07, 0.07, 0.07}, {0, 0.07, 0}});
    const PagedArray<std::int32_t> quad = Stream({0, 1, 2, 3, -2});
    P3Vector normal(9, 9, 9);
    EXPECT_FALSE(IsFacePlanar(bent, quad, 0, &normal));
    ExpectVector(normal, {-1, -1, 2}, 1e-15);
    EXPECT_TRUE(IsFacePlanar(bent, Stream({0, 1, 2, -2}), 0, nullptr));
    EXPECT_TRUE(IsFacePlanar(small, quad, 0, nullptr));
    EXPECT_TRUE(IsFacePlanar(kUnitSquare, quad, 0, &normal));
    ExpectVector(normal, {0, 0, 2}, 0.0);
    normal.Set(9, 9, 9);
    EXPECT_FALSE(IsFacePlanar(kUnitSquare, Stream({0, 1, -2}), 0, &normal));
    ExpectVector(normal, P3Vector::Origin, 0.0);
    normal.Set(9, 9, 9);
    EXPECT_FALSE(IsFacePlanar(kUnitSquare, quad, 4, &normal));
    ExpectVector(normal, {9, 9, 9}, 0.0);

    EXPECT_DOUBLE_EQ(GetLoopPathLength(kUnitSquare, quad, 0), 3.0);
    EXPECT_EQ(GetLoopPathLength(kUnitSquare, quad, 4), 0.0);
}

TEST(FaceTestsTest, FindsHolesBeforeTheEndOfTheFace) {
    struct Case {
        PagedArray<std::int32_t> stream;
        std::int32_t start;
        bool holes;
    };
    const Case cases[] = {
        {Stream({0, 1, 2, -1, 3, 4, 5, -2}), 0, true},
        {Stream({0, 1, 2, -2, 3, 4, 5, -1, 6, 7, 8, -2}), 0, false},
        {Stream({0, 1, 2, -2, 3, 4, 5, -1, 6, 7, 8, -2}), 10, true},
        {Stream({0, 1, 2, -1, -2, 3, 4, 5, -1, 6, 7, 8, -2}), 0, false},
        {Stream({0, 1, 2, -3, 4, 5, -1, 6, 7, -2}), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(FaceHasHoles(c.stream, c.start), c.holes);
    }
}

TEST(FaceTestsTest, TestsConvexityAgainstTheNormal) {
    const PagedArray<P3Vector> lShape =
        Points({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}});
    const PagedArray<P3Vector> square =
        Points({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
    const PagedArray<std::int32_t> six = Stream({0, 1, 2, 3, 4, 5, -2});
    EXPECT_FALSE(IsFaceConvex(lShape, six, 0, {0, 0, 1}));
    EXPECT_FALSE(IsFaceConvex(lShape, six, 0, {0, 0, -1}));
    EXPECT_TRUE(IsFaceConvex(square, Stream({0, 1, 2, 3, 4, -2}), 0, {0, 0, 1}));
    EXPECT_TRUE(IsFaceConvex(lShape, six, 5, {0, 0, 1}));
}
