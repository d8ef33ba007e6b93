// Tests of the outline of a B-rep's faces within a depth range, as a door or window leaf is
// seen from the front of its wall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/OutlineEdges.h"
#include "tests/brep/BrepTestSupport.h"

namespace {

using Polygon = std::vector<P3Vector>;

// A leaf: the prism over the polygon (x, z; counterclockwise seen from the front) from the depth
// y0 to y1, appended to the B-rep as a solid of its own.
void AppendLeaf(CManSolBRep& brep, const Polygon& polygon, double y0, double y1) {
    CManSolBRep prism(1.0);
    Polygon bottom;
    for (const P3Vector& p : polygon) bottom.push_back({p.x, p.y, y0});
    FillPrism(prism, bottom, y1 - y0, false);
    const std::int32_t base = brep.vertices.Count();
    for (std::int32_t i = 0; i < prism.vertices.Count(); ++i) {
        const P3Vector& p = prism.vertices.GetAt(i);
        brep.vertices.Append({p.x, p.z, p.y});
    }
    for (std::int32_t i = 0; i < prism.faceStream.Count(); ++i) {
        const std::int32_t entry = prism.faceStream.GetAt(i);
        brep.faceStream.Append(entry >= 0 ? entry + base : entry);
    }
    brep.valid = 1;
}

// The outline seen along the global Y axis, depth 0 to the wall thickness 0.3.
bool FrontOutline(const CManSolBRep& brep, PagedArray<P3Vector>& outline) {
    const LocalPlace front(P3Vector(0, 0, 0), P3Vector(0, 1, 0), P3Vector(1, 0, 0));
    LocalTran view(&front);
    return brep.GetOutline(view, 0.0, 0.3, outline);
}

void ExpectOutline(const PagedArray<P3Vector>& outline, const Polygon& expected) {
    ASSERT_EQ(outline.Count(), static_cast<std::int32_t>(expected.size()));
    for (std::int32_t i = 0; i < outline.Count(); ++i) {
        SCOPED_TRACE(i);
        ExpectVector(outline.GetAt(i), expected[static_cast<std::size_t>(i)], 1e-9);
    }
}

const Polygon kDoor = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 0}};

}  // namespace

TEST(BrepOutlineTest, ABoxLeafGivesItsRectangleFromTheLowestLeftCorner) {
    struct Case {
        std::string name;
        std::vector<Polygon> leaves;  // polygons in (x, z)
    };
    const Case cases[] = {
        {"box", {{{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0}}}},
        {"box listed from its upper corner", {{{1, 2, 0}, {0, 2, 0}, {0, 0, 0}, {1, 0, 0}}}},
        // The leaf's sides meet at z 1: their collinear edges merge, so no point lies there.
        {"two stacked boxes",
         {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
          {{0, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CManSolBRep brep(1.0);
        for (const Polygon& leaf : c.leaves) AppendLeaf(brep, leaf, 0.05, 0.25);
        PagedArray<P3Vector> outline;
        outline.Append({9, 9, 9});
        ASSERT_TRUE(FrontOutline(brep, outline));
        ExpectOutline(outline, kDoor);
        EXPECT_GT(CalcSignedAreaXY(outline), 0.0);
    }
}

TEST(BrepOutlineTest, AnLShapedLeafComesFromTheSecondWalk) {
    CManSolBRep brep(1.0);
    AppendLeaf(brep, {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}}, 0.0, 0.3);
    PagedArray<P3Vector> outline;
    ASSERT_TRUE(FrontOutline(brep, outline));
    ExpectOutline(outline,
                  {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 0}});
}

TEST(BrepOutlineTest, FacesThatOnlyTouchTheDepthRangeGiveNoOutline) {
    struct Case {
        std::string name;
        double y0;
        double y1;
    };
    // The front and back faces of every leaf only touch the range too.
    const Case cases[] = {{"behind", 0.3, 0.6}, {"in front", -0.3, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CManSolBRep brep(1.0);
        AppendLeaf(brep, {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0}}, c.y0, c.y1);
        PagedArray<P3Vector> outline;
        outline.Append({9, 9, 9});
        EXPECT_FALSE(FrontOutline(brep, outline));
        ExpectOutline(outline, {{9, 9, 9}});
    }
    CManSolBRep empty(1.0);
    PagedArray<P3Vector> outline;
    outline.Append({9, 9, 9});
    EXPECT_FALSE(FrontOutline(empty, outline));
    ExpectOutline(outline, {{9, 9, 9}});
}

TEST(BrepOutlineTest, TheSecondWalkKeepsToTheOutsideWhereEdgesCross) {
    // A plus of two crossing bars: the walk cuts the edges at their four crossings.
    PagedArray<P3Vector> points;
    for (const P3Vector& p : Polygon{{0, 1, 0},
                                     {3, 1, 0},
                                     {3, 2, 0},
                                     {0, 2, 0},
                                     {1, 0, 0},
                                     {2, 0, 0},
                                     {2, 3, 0},
                                     {1, 3, 0}}) {
        points.Append(p);
    }
    PagedArray<BrepEdge> edges;
    for (const BrepEdge& e : {BrepEdge{0, 1}, BrepEdge{1, 2}, BrepEdge{2, 3}, BrepEdge{3, 0},
                              BrepEdge{4, 5}, BrepEdge{5, 6}, BrepEdge{6, 7}, BrepEdge{7, 4}}) {
        edges.Append(e);
    }
    PagedArray<P3Vector> outline;
    ASSERT_TRUE(CManSolBRep::TraceOutline(points, edges, 0, outline));
    ExpectOutline(outline, {{0, 1, 0},
                            {1, 1, 0},
                            {1, 0, 0},
                            {2, 0, 0},
                            {2, 1, 0},
                            {3, 1, 0},
                            {3, 2, 0},
                            {2, 2, 0},
                            {2, 3, 0},
                            {1, 3, 0},
                            {1, 2, 0},
                            {0, 2, 0},
                            {0, 1, 0}});
    EXPECT_DOUBLE_EQ(CalcSignedAreaXY(outline), 5.0);

    // A stem into a triangle: the walk comes back to the stem's end and leaves no outline.
    PagedArray<P3Vector> stemPoints;
    for (const P3Vector& p : Polygon{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}}) {
        stemPoints.Append(p);
    }
    PagedArray<BrepEdge> stem;
    for (const BrepEdge& e : {BrepEdge{0, 1}, BrepEdge{1, 2}, BrepEdge{2, 3}, BrepEdge{3, 1}}) {
        stem.Append(e);
    }
    EXPECT_FALSE(CManSolBRep::TraceOutline(stemPoints, stem, 0, outline));
    EXPECT_EQ(outline.Count(), 0);
}
