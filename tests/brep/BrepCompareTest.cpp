// Tests of comparing two placed B-reps, matching the placement of a moved one and moving the
// vertices of a B-rep through a transform.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tests/brep/BrepTestSupport.h"

namespace {

void PlaceAt(CManSolBRep& brep, const P3Vector& origin, double angleRad) {
    brep.origin = origin;
    brep.axis = P3Vector::ZAxis;
    brep.refDirection = {std::cos(angleRad), std::sin(angleRad), 0};
}

}  // namespace

TEST(BrepCompareTest, ComparesPlacedSolids) {
    enum class Other { kCube, kMovedVertex, kTriangularPrism, kEmpty };
    struct Case {
        const char* name;
        Other other;
        P3Vector move;  // added to vertex 6 of the other cube
        bool equal;
    };
    const Case cases[] = {
        {"equal boxes", Other::kCube, {}, true},
        {"vertex moved within 0.001", Other::kMovedVertex, {0.0009, 0, 0}, true},
        {"vertex moved beyond 0.001", Other::kMovedVertex, {0, 0.0015, 0}, false},
        {"fewer faces, a vertex lost", Other::kTriangularPrism, {}, false},
        {"no vertices", Other::kEmpty, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CManSolBRep imported(1.0);
        FillUnitCube(imported);
        CManSolBRep host(1.0);
        if (c.other == Other::kTriangularPrism) {
            FillPrism(host, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 1.0, false);
        } else if (c.other != Other::kEmpty) {
            FillUnitCube(host);
            host.vertices.GetAt(6) = host.vertices.GetAt(6) + c.move;
        }
        EXPECT_EQ(imported.IsEqual(host), c.equal);
    }
}

TEST(BrepCompareTest, ComparesByStreamWhenVerticesAreMissing) {
    CManSolBRep emptyA(1.0);
    CManSolBRep emptyB(1.0);
    EXPECT_TRUE(emptyA.IsEqual(emptyB));
    // The host grew a vertex no face uses: still equal; the imported one lost it: not.
    CManSolBRep imported(1.0);
    FillUnitCube(imported);
    CManSolBRep host(1.0);
    FillUnitCube(host);
    host.vertices.Append({9, 9, 9});
    EXPECT_TRUE(imported.IsEqual(host));
    EXPECT_TRUE(host.IsEqual(imported));
    CManSolBRep lost(1.0);
    FillPrism(lost, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 1.0, false);
    EXPECT_FALSE(imported.IsEqual(lost));
}

TEST(BrepCompareTest, MatchesThePlacementOfAMovedSolid) {
    CManSolBRep host(1.0);
    FillUnitCube(host);
    PlaceAt(host, {5, 3, 0}, std::numbers::pi / 6);
    CManSolBRep imported(1.0);
    FillUnitCube(imported);
    PlaceAt(imported, {1, 0, 0}, 0.0);
    EXPECT_FALSE(imported.IsEqual(host));
    ASSERT_TRUE(imported.MatchPlacement(host));
    EXPECT_TRUE(imported.IsEqual(host));
    EXPECT_NEAR(imported.origin.x, 5, 1e-9);
    EXPECT_NEAR(imported.origin.y, 3, 1e-9);

    CManSolBRep twoPoints(1.0);
    FillBrep(twoPoints, {{0, 0, 0}, {1, 0, 0}}, {0, 1, -2, -3});
    PlaceAt(twoPoints, {1, 2, 3}, 0.0);
    EXPECT_FALSE(twoPoints.MatchPlacement(host));
    EXPECT_EQ(twoPoints.origin.x, 1);
    EXPECT_EQ(twoPoints.origin.z, 3);
}

TEST(BrepCompareTest, MatchedSymmetricSolidTakesTheOtherFrameAsItIs) {
    // The same cube, its bottom loop entered at another corner: the first faces alone would
    // place it a quarter turn about its centre, the same solid in another frame.
    CManSolBRep host(1.0);
    FillUnitCube(host);
    PlaceAt(host, {5, 3, 0}, std::numbers::pi / 6);
    CManSolBRep imported(1.0);
    FillBrep(imported,
             {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1},
              {0, 1, 1}},
             {3, 2, 1, 0, -1, -2, 4, 5, 6, 7, -1, -2, 0, 1, 5, 4, -1, -2,
              1, 2, 6, 5, -1, -2, 2, 3, 7, 6, -1, -2, 3, 0, 4, 7, -1, -2, -3});
    PlaceAt(imported, {1, 0, 0}, 2.0);
    ASSERT_TRUE(imported.MatchPlacement(host));
    EXPECT_TRUE(imported.IsEqual(host));
    EXPECT_NEAR(imported.origin.x, 5, 1e-9);
    EXPECT_NEAR(imported.origin.y, 3, 1e-9);
    EXPECT_NEAR(imported.refDirection.x, std::cos(std::numbers::pi / 6), 1e-9);
    EXPECT_NEAR(imported.refDirection.y, std::sin(std::numbers::pi / 6), 1e-9);
}

TEST(BrepCompareTest, MatchesAMovedSolidWhoseFacesComeInAnotherOrder) {
    // A triangular prism moved and turned within its own frame, listed top face first on one
    // side and bottom face first on the other, and each placed differently.
    const std::vector<P3Vector> triangle{{0, 0, 0}, {2, 0, 0}, {0.5, 1, 0}};
    std::vector<P3Vector> moved;
    for (const P3Vector& p : triangle) moved.push_back({3 - p.y, 1 + p.x, p.z});
    struct Case {
        const char* name;
        bool importedTopFirst;
        bool hostTopFirst;
    };
    const Case cases[] = {
        {"the same face first", false, false},
        {"top face first on the imported side", true, false},
        {"top face first on the host side", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CManSolBRep host(1.0);
        FillPrism(host, moved, 2.0, c.hostTopFirst);
        PlaceAt(host, {5, 3, 0}, std::numbers::pi / 6);
        CManSolBRep imported(1.0);
        FillPrism(imported, triangle, 2.0, c.importedTopFirst);
        PlaceAt(imported, {-1, 4, 0}, 1.0);
        ASSERT_FALSE(imported.IsEqual(host));
        ASSERT_TRUE(imported.MatchPlacement(host));
        EXPECT_TRUE(imported.IsEqual(host));
        EXPECT_NEAR(imported.axis.z, 1, 1e-9);
    }
}

TEST(BrepCompareTest, MovesVerticesOnlyOfValidModels) {
    const LocalTran shift(P3Vector::XAxis, P3Vector::YAxis, P3Vector::ZAxis, {2, 0, 0});
    LocalTran inverse = shift;
    CManSolBRep cube(1.0);
    FillUnitCube(cube);
    ASSERT_TRUE(cube.Transform(shift));
    EXPECT_EQ(cube.vertices.GetAt(6).x, 3);
    ASSERT_TRUE(cube.TransformInverse(inverse));
    EXPECT_EQ(cube.vertices.GetAt(6).x, 1);
    cube.valid = 0;
    EXPECT_FALSE(cube.Transform(shift));
    EXPECT_EQ(cube.vertices.GetAt(6).x, 1);
    CManSolBRep empty(1.0);
    empty.valid = 1;
    EXPECT_FALSE(empty.TransformInverse(inverse));
}
