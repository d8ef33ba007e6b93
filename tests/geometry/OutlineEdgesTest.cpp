// Tests of outline areas, collinear merging, splitting at crossings, point-on-segment and the
// rectangle tests of door and window outlines.
#include <gtest/gtest.h>

#include <vector>

#include "geometry/OutlineEdges.h"
#include "tests/geometry/PagedArrayBuild.h"
#include "tests/geometry/VectorExpect.h"

namespace {

// 0-3 along x, 4-6 along y, 7 off both lines, 8 and 9 within 1e-5 of 0 and 2.
const PagedArray<P3Vector> kMergePoints = Points({{0, 0, 0},
                                                  {1, 0, 0},
                                                  {2, 0, 0},
                                                  {3, 0, 0},
                                                  {0, 1, 0},
                                                  {0, 2, 0},
                                                  {0, 3, 0},
                                                  {1, 1, 0},
                                                  {1e-6, 0, 0},
                                                  {2 + 1e-6, 0, 0}});

// The segment from 0 to 1 along x and the ends of short edges across it or near it.
const PagedArray<P3Vector> kSplitPoints = Points({{0, 0, 0},
                                                  {4, 0, 0},
                                                  {3, -1, 0},
                                                  {3, 1, 0},
                                                  {1, -1, 0},
                                                  {1, 1, 0},
                                                  {2, 0, 0},
                                                  {2, 1, 0},
                                                  {0, -1, 0},
                                                  {0, 1, 0},
                                                  {5, -1, 0},
                                                  {5, 1, 0}});

}  // namespace

TEST(OutlineEdgesTest, MeasuresTheSignedAreaInThePlan) {
    struct Case {
        const char* what;
        PagedArray<P3Vector> outline;
        double area;
    };
    const Case cases[] = {
        {"counterclockwise", Points({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}), 1.0},
        {"clockwise", Points({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}), -1.0},
        {"heights take no part", Points({{0, 0, 5}, {2, 0, -1}, {2, 1, 3}, {0, 1, 0}}), 2.0},
        {"two points", Points({{0, 0, 0}, {1, 0, 0}}), 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(CalcSignedAreaXY(c.outline), c.area);
    }
}

TEST(OutlineEdgesTest, MergesCollinearEdgesThatOverlapOrTouch) {
    struct Case {
        const char* what;
        BrepEdge a;
        BrepEdge b;
        bool merged;
        std::int32_t start;
        std::int32_t end;
    };
    const Case cases[] = {
        {"overlapping", {0, 2, 7, 8}, {1, 3, -1, -1}, true, 0, 3},
        {"touching at one point", {0, 1, 7, 8}, {1, 2, -1, -1}, true, 0, 2},
        {"b inside a", {0, 3, 7, 8}, {1, 2, -1, -1}, true, 0, 3},
        {"b starting first", {1, 3, 7, 8}, {0, 2, -1, -1}, true, 0, 3},
        {"vertical, ordered by y", {5, 4, 7, 8}, {6, 5, -1, -1}, true, 4, 6},
        {"both ends within 1e-5", {0, 2, 7, 8}, {8, 9, -1, -1}, true, 0, 2},
        {"disjoint", {0, 1, 7, 8}, {2, 3, -1, -1}, false, 0, 1},
        {"not parallel", {0, 1, 7, 8}, {0, 7, -1, -1}, false, 0, 1},
        {"parallel on another line", {0, 1, 7, 8}, {4, 7, -1, -1}, false, 0, 1},
        {"a null edge", {0, 0, 7, 8}, {1, 2, -1, -1}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BrepEdge out{9, 9, 9, 9};
        EXPECT_EQ(MergeCollinearEdges(kMergePoints, c.a, c.b, out), c.merged);
        EXPECT_EQ(out.a, c.start);
        EXPECT_EQ(out.b, c.end);
        EXPECT_EQ(out.word, 7);
        EXPECT_EQ(out.mark, 8);
    }
}

TEST(OutlineEdgesTest, SplitsOnlyAtTheNearestCrossing) {
    PagedArray<P3Vector> points = kSplitPoints;
    PagedArray<BrepEdge> edges;
    edges.Append({2, 3, 5, 5});  // crossed at x = 3
    edges.Append({4, 5, 5, 5});  // crossed at x = 1, nearer to the segment's start
    std::int32_t firstNew = -1;
    ASSERT_TRUE(SplitEdgeAtNearestCrossing(0, 1, points, edges, &firstNew));
    EXPECT_EQ(firstNew, 2);
    ASSERT_EQ(points.Count(), 13);
    ExpectVector(points.GetAt(12), {1, 0, 0});
    ASSERT_EQ(edges.Count(), 6);
    const std::int32_t ends[] = {0, 1, 4, 5};
    for (std::int32_t k = 0; k < 4; ++k) {
        const BrepEdge& e = edges.GetAt(2 + k);
        EXPECT_EQ(e.a, ends[k]);
        EXPECT_EQ(e.b, 12);
        EXPECT_EQ(e.word, -1);
        EXPECT_EQ(e.mark, -1);
    }
    EXPECT_EQ(edges.GetAt(0).a, 2);
    EXPECT_EQ(edges.GetAt(1).word, 5);
}

TEST(OutlineEdgesTest, AcceptsNoCrossingAtAnEndOrBeyondTheSegment) {
    struct Case {
        const char* what;
        BrepEdge edge;
    };
    const Case cases[] = {
        {"at the crossed edge's first end", {6, 7, -1, -1}},
        {"at the crossed edge's second end", {7, 6, -1, -1}},
        {"at the segment's start", {8, 9, -1, -1}},
        {"beyond the segment's end", {10, 11, -1, -1}},
        {"parallel", {2, 10, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PagedArray<P3Vector> points = kSplitPoints;
        PagedArray<BrepEdge> edges;
        edges.Append(c.edge);
        std::int32_t firstNew = -1;
        EXPECT_FALSE(SplitEdgeAtNearestCrossing(0, 1, points, edges, &firstNew));
        EXPECT_EQ(points.Count(), kSplitPoints.Count());
        EXPECT_EQ(edges.Count(), 1);
        EXPECT_EQ(firstNew, -1);
    }
}

TEST(OutlineEdgesTest, FindsPointsOnSegments) {
    struct Case {
        const char* what;
        P3Vector p;
        P3Vector a;
        P3Vector b;
        double t;
        bool on;
    };
    const Case cases[] = {
        {"inside", {1, 0, 0}, {0, 0, 0}, {2, 0, 0}, 1e-5, true},
        {"beside", {1, 1e-4, 0}, {0, 0, 0}, {2, 0, 0}, 1e-5, false},
        {"on the line beyond b", {3, 0, 0}, {0, 0, 0}, {2, 0, 0}, 1e-5, false},
        {"near an end, off the line", {0.3, 0.4, 0}, {0, 0, 0}, {2, 0, 0}, 0.6, true},
        {"a segment shorter than t", {1, 0, 0}, {0, 0, 0}, {1e-6, 0, 0}, 1e-5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsPointOnSegment(c.p, c.a, c.b, c.t), c.on);
    }
}

TEST(OutlineEdgesTest, ClampsOutlinesToTheRectangleAndFindsItsSides) {
    struct Case {
        const char* what;
        PagedArray<P3Vector> outline;
        bool touches;
        std::vector<P3Vector> result;
    };
    const Case cases[] = {
        {"outside by less than 1e-5 is left alone",
         Points({{-5e-6, 0, 0}, {1, 0, 0}, {1, 2 + 5e-6, 0}, {0, 2, 0}}),
         true,
         {{-5e-6, 0, 0}, {1, 0, 0}, {1, 2 + 5e-6, 0}, {0, 2, 0}}},
        {"one point 1 outside clamps every point",
         Points({{-5e-6, 0, 1}, {2, 0, 1}, {1, 2, 1}, {0, 2, 1}}),
         true,
         {{0, 0, 1}, {1, 0, 1}, {1, 2, 1}, {0, 2, 1}}},
        {"0.25 short of the top",
         Points({{0, 0, 0}, {1, 0, 0}, {1, 1.75, 0}, {0, 1.75, 0}}),
         false,
         {{0, 0, 0}, {1, 0, 0}, {1, 1.75, 0}, {0, 1.75, 0}}},
        {"an empty outline", Points({}), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PagedArray<P3Vector> outline = c.outline;
        EXPECT_EQ(ClampOutlineToRectangle(outline, 0, 0, 1, 2), c.touches);
        ASSERT_EQ(outline.Count(), static_cast<std::int32_t>(c.result.size()));
        for (std::int32_t i = 0; i < outline.Count(); ++i) {
            ExpectVector(outline.GetAt(i), c.result[i], 0.0);
        }
    }
}

TEST(OutlineEdgesTest, TellsFreeFormsFromRectangles) {
    struct Case {
        const char* what;
        PagedArray<P3Vector> outline;
        bool freeForm;
        std::int32_t count;
    };
    const Case cases[] = {
        {"a rectangle closed by its first point",
         Points({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}, {0, 0, 0}}), false, 5},
        {"a rectangle with a duplicate",
         Points({{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}), false, 4},
        {"a rectangle with a point mid-side",
         Points({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}), false, 4},
        {"an L", Points({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}}), true,
         6},
        {"a parallelogram", Points({{0, 0, 0}, {2, 0, 0}, {3, 1, 0}, {1, 1, 0}}), true, 4},
        {"a point on the closing side stays",
         Points({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}, {0, 0.5, 0}}), true, 5},
        {"three collinear points", Points({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), false, 3},
        {"two points", Points({{0, 0, 0}, {1, 0, 0}}), false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PagedArray<P3Vector> outline = c.outline;
        EXPECT_EQ(IsFreeFormOutline(outline), c.freeForm);
        EXPECT_EQ(outline.Count(), c.count);
    }
}

TEST(OutlineEdgesTest, TestsOutlinesAgainstTheOpeningsRectangleWithoutMovingThem) {
    struct Case {
        const char* what;
        PagedArray<P3Vector> outline;
        bool inside;
    };
    const Case cases[] = {
        {"on the sides", Points({{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0}}), true},
        {"outside by less than 1e-5", Points({{-5e-6, 0, 0}, {1, 2 + 5e-6, 0}}), true},
        {"outside by 2e-5", Points({{0.5, 1, 0}, {1 + 2e-5, 1, 0}}), false},
        {"below", Points({{0.5, -0.1, 0}}), false},
        {"an empty outline", Points({}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PagedArray<P3Vector> before = c.outline;
        EXPECT_EQ(PointsInRectangle(c.outline, 0, 0, 1, 2), c.inside);
        ASSERT_EQ(c.outline.Count(), before.Count());
        for (std::int32_t i = 0; i < before.Count(); ++i) {
            ExpectVector(c.outline.GetAt(i), before.GetAt(i), 0.0);
        }
    }
}

TEST(OutlineEdgesTest, CleansRepeatedPointsAndRejectsWhatHasNoArea) {
    struct Case {
        const char* what;
        PagedArray<P3Vector> outline;
        bool answer;
        std::int32_t count;
    };
    const Case cases[] = {
        {"a triangle", Points({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}), true, 3},
        {"repeated points go",
         Points({{0, 0, 0}, {5e-6, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1 + 5e-6, 0}, {0, 1, 0}}),
         true,
         4},
        {"two points remain", Points({{0, 0, 0}, {1, 0, 0}, {1, 5e-6, 0}}), false, 2},
        {"collinear", Points({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}), false, 3},
        {"a sliver below 1e-5", Points({{0, 0, 0}, {1, 0, 0}, {1, 1e-5, 0}}), false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PagedArray<P3Vector> outline = c.outline;
        EXPECT_EQ(CleanOutline(outline), c.answer);
        EXPECT_EQ(outline.Count(), c.count);
    }
}
