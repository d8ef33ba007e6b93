// Tests of the arc centres, extents, areas and orientation of host-style polygons.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/PolygonArcs.h"
#include "tests/geometry/ArrayOf.h"
#include "tests/geometry/VectorExpect.h"

namespace polygon_arcs_test {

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

namespace {

// A polygon's points array: entry 0 first (not part of the polygon), then the given entries.
PagedArray<P3Vector> Points(std::initializer_list<P3Vector> entries, P3Vector entry0 = {}) {
    PagedArray<P3Vector> points;
    points.Append(entry0);
    for (const P3Vector& p : entries) points.Append(p);
    return points;
}

PagedArray<CXPolyArc> Arcs(std::initializer_list<CXPolyArc> records) {
    return ArrayOf<CXPolyArc>(records);
}

}  // namespace

TEST(PolygonArcsTest, MeasuresTheExtentWithoutEntryZeroAndWithoutGrowing) {
    double xMin = 9, xMax = 9, yMin = 9, yMax = 9;
    PagedArray<P3Vector> empty;
    GetPolygonExtent(empty, &xMin, &xMax, &yMin, &yMax);
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(xMin + xMax + yMin + yMax, 0.0);

    // Only entry 0: zeros, and the array stays one entry long.
    const PagedArray<P3Vector> onlyZero = Points({}, {50, 50, 0});
    xMin = xMax = yMin = yMax = 9;
    GetPolygonExtent(onlyZero, &xMin, &xMax, &yMin, &yMax);
    EXPECT_EQ(onlyZero.Count(), 1);
    EXPECT_EQ(xMin + xMax + yMin + yMax, 0.0);

    const PagedArray<P3Vector> points = Points({{1, 2, 0}, {-3, 5, 0}, {4, -1, 0}}, {50, 50, 0});
    GetPolygonExtent(points, &xMin, &xMax, &yMin, &yMax);
    EXPECT_EQ(xMin, -3);
    EXPECT_EQ(xMax, 4);
    EXPECT_EQ(yMin, -1);
    EXPECT_EQ(yMax, 5);
}

TEST(PolygonArcsTest, MeasuresContourAreasWithTheirArcSegments) {
    const PagedArray<P3Vector> square =
        Points({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}});
    double area = 9;
    EXPECT_TRUE(GetContourArea(P3Vector::ZAxis, square, Arcs({}), 1, 5, &area));
    EXPECT_NEAR(area, 1.0, 1e-12);
    // The top edge bulges outward by a half circle of radius 0.5.
    EXPECT_TRUE(GetContourArea(P3Vector::ZAxis, square, Arcs({{3, 4, kArcPi}}), 1, 5, &area));
    EXPECT_NEAR(area, 1.0 + kArcPi / 8, 1e-12);
    // Seen from below the sense turns; an arc outside the contour's range adds nothing.
    EXPECT_TRUE(GetContourArea({0, 0, -1}, square, Arcs({{5, 6, kArcPi}}), 1, 5, &area));
    EXPECT_NEAR(area, -1.0, 1e-12);
    // Two points, or a last index beyond the array.
    EXPECT_FALSE(GetContourArea(P3Vector::ZAxis, square, Arcs({}), 1, 2, &area));
    EXPECT_EQ(area, 0.0);
    EXPECT_FALSE(GetContourArea(P3Vector::ZAxis, square, Arcs({}), 1, 6, &area));
}

TEST(PolygonArcsTest, OrientsTheOutlineCounterclockwiseAndHolesClockwise) {
    // A clockwise outline with a bulging arc, a counterclockwise hole and a clockwise hole.
    PagedArray<P3Vector> points = Points({{0, 0, 0},
                                          {0, 1, 0},
                                          {1, 1, 0},
                                          {1, 0, 0},
                                          {0, 0, 0},
                                          {.2, .2, 0},
                                          {.4, .2, 0},
                                          {.4, .4, 0},
                                          {.2, .2, 0},
                                          {.6, .6, 0},
                                          {.8, .8, 0},
                                          {.8, .6, 0},
                                          {.6, .6, 0}});
    PagedArray<std::int32_t> ends;
    for (std::int32_t e : {0, 5, 9, 13}) ends.Append(e);
    PagedArray<CXPolyArc> arcs = Arcs({{2, 3, -kArcPi}, {6, 7, 0.5}, {10, 11, -0.5}});
    EXPECT_TRUE(OrientContours(points, ends, arcs));

    const P3Vector expected[] = {{0, 0, 0},   {1, 0, 0},   {1, 1, 0},   {0, 1, 0},   {0, 0, 0},
                                 {.2, .2, 0}, {.4, .4, 0}, {.4, .2, 0}, {.2, .2, 0}, {.6, .6, 0},
                                 {.8, .8, 0}, {.8, .6, 0}, {.6, .6, 0}};
    for (std::int32_t i = 1; i <= 13; ++i) {
        SCOPED_TRACE(i);
        ExpectVector(points.GetAt(i), expected[i - 1], 0.0);
    }
    const CXPolyArc expectedArcs[] = {{3, 4, kArcPi}, {8, 9, -0.5}, {10, 11, -0.5}};
    for (std::int32_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(arcs.GetAt(k).first, expectedArcs[k].first);
        EXPECT_EQ(arcs.GetAt(k).last, expectedArcs[k].last);
        EXPECT_EQ(arcs.GetAt(k).angleRad, expectedArcs[k].angleRad);
    }
    double area = 0;
    GetContourArea(P3Vector::ZAxis, points, arcs, 1, 5, &area);
    EXPECT_NEAR(area, 1.0 + kArcPi / 8, 1e-12);
}

}  // namespace polygon_arcs_test
