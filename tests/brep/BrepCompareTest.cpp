// Tests of comparing two placed B-reps, matching the placement of a moved one and moving the
// vertices of a B-rep through a transform.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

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
