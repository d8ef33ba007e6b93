// Tests of the B-rep read from the faceted B-reps and bounding boxes of IFC products.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/brep/BrepTestSupport.h"

namespace {

using Ints = std::vector<std::int32_t>;

// The face stream of the unit cube #50 as read: its points numbered in first-seen order.
const Ints kCubeStream = {0, 1, 2, 3, -2, 4, 5, 6, 7, -2, 0, 3, 5, 4, -2, 3,
                          2, 6, 5, -2, 2, 1, 7, 6, -2, 1, 0, 4, 7, -2, -3};

}  // namespace

TEST(BrepFromIfcTest, ReadsAnOnlyBoundingBoxAsABox) {
    FixtureModel model("bounding-boxes.ifc", "brep");
    ASSERT_TRUE(model.Started());
    CManSolBRep box(model.Get<IFC_Hnd>(40), 1.0, 1);
    EXPECT_TRUE(box.valid);
    EXPECT_EQ(box.vertices.Count(), 8);
    EXPECT_EQ(Entries(box.faceStream),
              (Ints{0, 3, 2, 1, -1, -2, 4, 7, 6, 5, -1, -2, 0, 1, 7, 4, -1, -2, 1,
                    2, 6, 7, -1, -2, 2, 3, 5, 6, -1, -2, 3, 0, 4, 5, -1, -2, -3}));
    EXPECT_EQ(Entries(box.faceStarts), (Ints{0, 6, 12, 18, 24, 30}));
    EXPECT_EQ(Entries(box.solidEnds), (Ints{36}));
    ExpectVector(box.vertices.GetAt(5), {0, 3, 4}, 0.0);
    ExpectVector(box.boxMin, {0, 0, 0}, 0.0);
    ExpectVector(box.boxMax, {2, 3, 4}, 0.0);
    // No height, and a height the file leaves unset, make no box.
    for (std::uint32_t site : {41u, 42u}) {
        SCOPED_TRACE(site);
        CManSolBRep empty(model.Get<IFC_Hnd>(site), 1.0, 1);
        EXPECT_FALSE(empty.valid);
        EXPECT_EQ(empty.vertices.Count(), 0);
        EXPECT_EQ(empty.faceStream.Count(), 0);
    }
    EXPECT_EQ(model.NewReportLines(), std::vector<std::string>{});
}

TEST(BrepFromIfcTest, ReadsFacetedBreps) {
    FixtureModel model("faceted-breps.ifc", "brep");
    ASSERT_TRUE(model.Started());
    struct Case {
        std::uint32_t product;
        Ints stream;
        std::int32_t vertexCount;
        std::vector<std::string> report;
    };
    const Case cases[] = {
        {400, kCubeStream, 8, {}},
        // The second cube's lower corners are the first one's upper corners.
        {401, [] {
             Ints s = kCubeStream;
             const Ints upper = {4, 7, 6, 5, -2, 8, 9, 10, 11, -2, 4,  5, 9, 8,  -2, 5,  6, 10,
                                 9, -2, 6, 7, 11, 10, -2, 7, 4, 8,  11, -2, -3};
             s.insert(s.end(), upper.begin(), upper.end());
             return s;
         }(), 12, {}},
        // The top bound runs against its orientation: the loop is read backwards.
        {402, {0, 1, 2, 3, -2, 7, 6, 5, 4, -2, 0, 3, 6, 7, -2, 3,
               2, 5, 6, -2, 2, 1, 4, 5, -2, 1, 0, 7, 4, -2, -3}, 8, {}},
        {403, kCubeStream, 8, {}},
        {404, {0, 1, 2, 3, -2, 4, 5, 1, 0, -2, 5, 6, 2, 1, -2, 6, 7, 3, 2, -2, 7, 4, 0, 3, -2, -3},
         8, {"Warning: Item #59 is not MANIFOLD 2 !\r"}},
        {405, {-3}, 4, {}},
        {406, {}, 0, {}},
        {407, kCubeStream, 8, {}},
        {409, {}, 0, {}},
        {410, {}, 0,
         {"Error:   IFC Object has ProductShape but hasn't LocalPlacement. InstNum : #410 !\r"}},
        {411, {}, 0, {"Error:   IFC Object is nor Product neither Proxy. InstNum : #411 !\r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        CManSolBRep brep(model.Get<IFC_Hnd>(c.product), 1.0, 1);
        EXPECT_EQ(Entries(brep.faceStream), c.stream);
        EXPECT_EQ(brep.vertices.Count(), c.vertexCount);
        EXPECT_EQ(model.NewReportLines(), c.report);
    }
}

TEST(BrepFromIfcTest, KeepsValidAsEachReadingStops) {
    FixtureModel model("faceted-breps.ifc", "brep");
    CManSolBRep noShape(model.Get<IFC_Hnd>(409), 1.0, 1);
    CManSolBRep boxFirst(model.Get<IFC_Hnd>(406), 1.0, 1);
    CManSolBRep noFace(model.Get<IFC_Hnd>(405), 1.0, 1);
    EXPECT_FALSE(noShape.valid);
    EXPECT_TRUE(boxFirst.valid);
    EXPECT_TRUE(noFace.valid);
    EXPECT_EQ(Entries(noFace.solidEnds), (Ints{0}));
    EXPECT_EQ(noFace.faceStarts.Count(), 0);
}

TEST(BrepFromIfcTest, RotatesThePointsOfATiltedPlacement) {
    FixtureModel model("faceted-breps.ifc", "brep");
    CManSolBRep brep(model.Get<IFC_Hnd>(408), 1.0, 1);
    EXPECT_TRUE(brep.tilted);
    ExpectVector(brep.refDirection, {1, 0, 0}, 0.0);
    ExpectVector(brep.axis, {1, 0, 0});
    // Local (1, 0, 0) lies along the placement's X axis, the global Y axis.
    ExpectVector(brep.vertices.GetAt(3), {0, 1, 0});
    ExpectVector(brep.vertices.GetAt(1), {0, 0, 1});
    EXPECT_EQ(Entries(brep.faceStream), kCubeStream);
}

TEST(BrepFromIfcTest, DividesByTheLengthScale) {
    FixtureModel model("bounding-boxes.ifc", "brep");
    CManSolBRep box(model.Get<IFC_Hnd>(40), 1000.0, 1);
    ExpectVector(box.boxMax, {0.002, 0.003, 0.004});
}

// The reader keeps its working arrays from one item to the next: a product reads the same
// whichever products were read before it.
TEST(BrepFromIfcTest, ReadsEachProductAlikeWhateverWasReadBefore) {
    FixtureModel model("faceted-breps.ifc", "brep");
    ASSERT_TRUE(model.Started());
    const std::vector<std::uint32_t> products = {400, 401, 402, 403, 404, 407, 408};
    struct Reading {
        Ints stream;
        Ints starts;
        std::vector<double> coordinates;
    };
    const auto read = [&model](std::uint32_t product) {
        CManSolBRep brep(model.Get<IFC_Hnd>(product), 1.0, 1);
        Reading reading{Entries(brep.faceStream), Entries(brep.faceStarts), {}};
        for (std::int32_t i = 0; i < brep.vertices.Count(); ++i) {
            const P3Vector& p = brep.vertices.GetAt(i);
            reading.coordinates.insert(reading.coordinates.end(), {p.x, p.y, p.z});
        }
        return reading;
    };
    std::vector<Reading> forward;
    for (std::uint32_t product : products) forward.push_back(read(product));
    for (std::size_t k = products.size(); k-- > 0;) {
        SCOPED_TRACE(products[k]);
        const Reading again = read(products[k]);
        EXPECT_EQ(again.stream, forward[k].stream);
        EXPECT_EQ(again.starts, forward[k].starts);
        EXPECT_EQ(again.coordinates, forward[k].coordinates);
    }
    model.NewReportLines();
}
