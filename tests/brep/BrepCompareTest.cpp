// Tests of comparing two placed B-reps, matching the placement of a moved one and moving the
// vertices of a B-rep through a transform.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "tests/brep/BrepTestSupport.h"

namespace {

void PlaceAt(CManSolBRep& brep, const P3Vector& origin, double angleRad) {
    brep.origin = origin;
    brep.axis = P3Vector::ZAxis;
    brep.refDirection = {std::cos(angleRad), std::sin(angleRad), 0};
}

// Vertices on each side of the wavy sheet: 141 x 141, nearly 20 000 in all.
constexpr std::int32_t kSheetSide = 141;

// A wavy sheet of triangles over a square grid 0.1 apart, moved by shift in its own frame and
// its vertices listed last first when reversed. No two of its triangles are congruent, so only
// one placement brings one sheet onto another.
void FillWavySheet(CManSolBRep& brep, const P3Vector& shift, bool reversed) {
    const std::int32_t count = kSheetSide * kSheetSide;
    auto slot = [&](std::int32_t row, std::int32_t column) {
        const std::int32_t k = row * kSheetSide + column;
        return reversed ? count - 1 - k : k;
    };
    for (std::int32_t n = 0; n < count; ++n) {
        const std::int32_t k = reversed ? count - 1 - n : n;
        const double x = 0.1 * (k % kSheetSide);
        const double y = 0.1 * (k / kSheetSide);
        const double z = 0.3 * std::sin(1.7 * x + 0.01 * y * y) * std::cos(2.3 * y) + 0.001 * x * y;
        brep.vertices.Append(P3Vector{x, y, z} + shift);
    }
    auto triangle = [&brep](std::int32_t p, std::int32_t q, std::int32_t r) {
        brep.faceStarts.Append(brep.faceStream.Count());
        for (std::int32_t v : {p, q, r}) brep.faceStream.Append(v);
        brep.faceStream.Append(-2);
    };
    for (std::int32_t row = 0; row + 1 < kSheetSide; ++row) {
        for (std::int32_t column = 0; column + 1 < kSheetSide; ++column) {
            triangle(slot(row, column), slot(row, column + 1), slot(row + 1, column + 1));
            triangle(slot(row, column), slot(row + 1, column + 1), slot(row + 1, column));
        }
    }
    brep.solidEnds.Append(brep.faceStream.Count());
    brep.faceStream.Append(-3);
    brep.valid = 1;
}

// Appends a box from low to high as one more solid, its vertices and faces as the unit cube
// lists them.
void AppendBox(CManSolBRep& brep, const P3Vector& low, const P3Vector& high) {
    const std::int32_t first = brep.vertices.Count();
    for (const P3Vector& corner :
         {P3Vector{0, 0, 0}, P3Vector{1, 0, 0}, P3Vector{1, 1, 0}, P3Vector{0, 1, 0},
          P3Vector{0, 0, 1}, P3Vector{1, 0, 1}, P3Vector{1, 1, 1}, P3Vector{0, 1, 1}}) {
        brep.vertices.Append({low.x + corner.x * (high.x - low.x),
                              low.y + corner.y * (high.y - low.y),
                              low.z + corner.z * (high.z - low.z)});
    }
    const std::int32_t faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                      {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (const auto& face : faces) {
        brep.faceStarts.Append(brep.faceStream.Count());
        for (std::int32_t v : face) brep.faceStream.Append(first + v);
        brep.faceStream.Append(-2);
    }
    brep.solidEnds.Append(brep.faceStream.Count());
    brep.faceStream.Append(-3);
    brep.valid = 1;
}

// The table of the compare cases: a box 1.2 by 0.8 by 0.75.
constexpr P3Vector kTableTop{1.2, 0.8, 0.75};

}  // namespace

// The unit cube's corners as FillUnitCube lists them, and a copy of corner 6 as vertex 8, under
// faces of its own.
void FillCubeCorners(CManSolBRep& brep, const std::vector<std::int32_t>& stream) {
    for (const P3Vector& corner : {P3Vector{0, 0, 0}, P3Vector{1, 0, 0}, P3Vector{1, 1, 0},
                                   P3Vector{0, 1, 0}, P3Vector{0, 0, 1}, P3Vector{1, 0, 1},
                                   P3Vector{1, 1, 1}, P3Vector{0, 1, 1}, P3Vector{1, 1, 1}}) {
        brep.vertices.Append(corner);
    }
    for (std::int32_t entry : stream) brep.faceStream.Append(entry);
    brep.valid = 1;
}

TEST(BrepCompareTest, ComparesPlacedSolidsByTheSameValueRule) {
    // A body is unchanged only where the host holds the very points and faces the file gives:
    // the rule allows the round-off of reading and placing them, and nothing of the looser
    // match that finds the placement of a moved body.
    enum class Other { kCube, kMovedVertex, kTriangularPrism, kEmpty, kSecondBlock, kCubeFaces };
    struct Case {
        const char* name;
        Other other;
        P3Vector move;                     // added to vertex 6 of the other cube
        std::vector<std::int32_t> stream;  // of the cube's corners, with kCubeFaces
        bool equal;
    };
    const Case cases[] = {
        {"equal boxes", Other::kCube, {}, {}, true},
        {"a vertex moved by round-off", Other::kMovedVertex, {2e-16, 0, -2e-16}, {}, true},
        {"a vertex moved 1e-9, beyond the rule", Other::kMovedVertex, {0, 1e-9, 0}, {}, false},
        {"a vertex moved 0.0009, within the looser match",
         Other::kMovedVertex,
         {0.0009, 0, 0},
         {},
         false},
        {"a vertex moved back 0.0009", Other::kMovedVertex, {-0.0009, 0, 0}, {}, false},
        {"a vertex moved aslant within 0.001",
         Other::kMovedVertex,
         {0.0005, -0.0005, 0.0005},
         {},
         false},
        {"a vertex moved beyond 0.001", Other::kMovedVertex, {0, 0.0015, 0}, {}, false},
        {"fewer faces, a vertex lost", Other::kTriangularPrism, {}, {}, false},
        {"no vertices", Other::kEmpty, {}, {}, false},
        {"a second block beside it", Other::kSecondBlock, {}, {}, false},
        {"the same vertices, the top split into two triangles",
         Other::kCubeFaces,
         {},
         {0,  3, 2, 1, -2, 4,  5, 6, -2, 4, 6,  7, -2, 0, 1, 5,  4,
          -2, 1, 2, 6, 5,  -2, 2, 3, 7,  6, -2, 3, 0,  4, 7, -2, -3},
         false},
        {"the same vertices, the top turned over",
         Other::kCubeFaces,
         {},
         {0, 3, 2, 1,  -2, 7, 6, 5, 4,  -2, 0, 1, 5, 4,  -2, 1,
          2, 6, 5, -2, 2,  3, 7, 6, -2, 3,  0, 4, 7, -2, -3},
         false},
        {"the faces in another order, loops begun at other vertices",
         Other::kCubeFaces,
         {},
         {6, 7, 4, 5,  -2, 5, 4, 0, 1,  -2, 3, 2, 1, 0,  -2, 7,
          6, 2, 3, -2, 4,  7, 3, 0, -2, 6,  5, 1, 2, -2, -3},
         true},
        {"a point listed twice, the top using the copy",
         Other::kCubeFaces,
         {},
         {0, 3, 2, 1,  -2, 4, 5, 8, 7,  -2, 0, 1, 5, 4,  -2, 1,
          2, 6, 5, -2, 2,  3, 7, 6, -2, 3,  0, 4, 7, -2, -3},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CManSolBRep imported(1.0);
        FillUnitCube(imported);
        CManSolBRep other(1.0);
        if (c.other == Other::kCube || c.other == Other::kMovedVertex) {
            FillUnitCube(other);
            other.vertices.GetAt(6) = other.vertices.GetAt(6) + c.move;
        } else if (c.other == Other::kTriangularPrism) {
            FillPrism(other, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 1.0, false);
        } else if (c.other == Other::kSecondBlock) {
            FillUnitCube(other);
            AppendBox(other, {1, 0, 0}, {2, 1, 1});
        } else if (c.other == Other::kCubeFaces) {
            FillCubeCorners(other, c.stream);
        }
        // The rule is the same both ways: neither body may hold what the other lacks.
        EXPECT_EQ(imported.IsEqual(other), c.equal);
        EXPECT_EQ(other.IsEqual(imported), c.equal);
    }
}

TEST(BrepCompareTest, TheSameValueRuleScalesWithTheFarthestCoordinate) {
    // A table 1 km out: its round-off there is the same body, a change of 1e-9 still a change.
    struct Case {
        const char* name;
        double shiftX;  // of the host table's far corner
        bool equal;
    };
    const Case cases[] = {
        {"the same table", 0.0, true},
        {"a corner moved by round-off at 1 km", 2e-13, true},
        {"a corner moved 1e-9", 1e-9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CManSolBRep imported(1.0);
        AppendBox(imported, {}, kTableTop);
        PlaceAt(imported, {1000, 500, 0}, 0.0);
        CManSolBRep host(1.0);
        AppendBox(host, {}, kTableTop);
        host.vertices.GetAt(6).x += c.shiftX;
        PlaceAt(host, {1000, 500, 0}, 0.0);
        EXPECT_EQ(imported.IsEqual(host), c.equal);
        EXPECT_EQ(host.IsEqual(imported), c.equal);
    }
}

TEST(BrepCompareTest, ABodyWithFaultyStreamEntriesIsNeverTheSame) {
    // A stream naming a vertex the model lacks, or an end mark it does not know, tells nothing
    // of the body: it is taken as changed, and the comparison reads nothing outside the lists.
    for (const std::int32_t bad : {8, 1000, -4}) {
        SCOPED_TRACE(bad);
        CManSolBRep imported(1.0);
        FillUnitCube(imported);
        imported.faceStream.GetAt(1) = bad;
        CManSolBRep host(1.0);
        FillUnitCube(host);
        EXPECT_FALSE(imported.IsEqual(host));
        EXPECT_FALSE(host.IsEqual(imported));
        EXPECT_FALSE(imported.IsEqual(imported));
    }
}

TEST(BrepCompareTest, ComparesLargeMeshesVertexByVertex) {
    // Each vertex is looked up among the other mesh's vertices near it, not by a scan of all.
    struct Case {
        const char* name;
        std::int32_t vertex;  // of the host mesh, moved by move
        P3Vector move;
        double turnRad;  // of the host mesh about its origin
        bool equal;
    };
    const Case cases[] = {
        {"the same mesh", 0, {}, 0.0, true},
        {"a vertex moved within the looser match", 10000, {0.0007, 0, -0.0007}, 0.0, false},
        {"a vertex moved by round-off", 10000, {1e-15, 0, 0}, 0.0, true},
        {"a vertex moved beyond 0.001", 10000, {0, 0, 0.0012}, 0.0, false},
        {"the last vertex moved beyond 0.001",
         kSheetSide * kSheetSide - 1,
         {0.002, 0, 0},
         0.0,
         false},
        {"turned a little", 0, {}, 0.001, false},
    };
    CManSolBRep imported(1.0);
    FillWavySheet(imported, {}, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CManSolBRep host(1.0);
        FillWavySheet(host, {}, true);
        host.vertices.GetAt(c.vertex) = host.vertices.GetAt(c.vertex) + c.move;
        PlaceAt(host, {}, c.turnRad);
        EXPECT_EQ(imported.IsEqual(host), c.equal);
        EXPECT_EQ(host.IsEqual(imported), c.equal);
    }
}

TEST(BrepCompareTest, MatchesThePlacementOfALargeMovedMesh) {
    CManSolBRep host(1.0);
    FillWavySheet(host, {}, true);
    PlaceAt(host, {5, 3, 0}, std::numbers::pi / 6);
    CManSolBRep imported(1.0);
    FillWavySheet(imported, {-3, 2, 0}, false);
    PlaceAt(imported, {1, 0, 0}, 0.5);
    ASSERT_FALSE(imported.IsEqual(host));
    ASSERT_TRUE(imported.MatchPlacement(host));
    EXPECT_TRUE(imported.IsEqual(host));
    EXPECT_NEAR(imported.refDirection.x, std::cos(std::numbers::pi / 6), 1e-9);
    EXPECT_NEAR(imported.refDirection.y, std::sin(std::numbers::pi / 6), 1e-9);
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

TEST(BrepCompareTest, TheLooserMatchPlacesAMovedBodyButKeepsNoChangedOne) {
    // Moved and changed: the placement is found by the looser match, the body still differs.
    struct Case {
        const char* name;
        bool secondBlock;     // beside the host's table
        double cornerShiftX;  // of the host table's far corner
    };
    const Case cases[] = {
        {"a corner 0.8 mm out", false, 0.0008},
        {"a second block beside the table", true, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CManSolBRep host(1.0);
        AppendBox(host, {}, kTableTop);
        host.vertices.GetAt(6).x += c.cornerShiftX;
        if (c.secondBlock) AppendBox(host, {kTableTop.x, 0, 0}, {2, kTableTop.y, kTableTop.z});
        PlaceAt(host, {5, 3, 0}, std::numbers::pi / 6);
        CManSolBRep imported(1.0);
        AppendBox(imported, {}, kTableTop);
        PlaceAt(imported, {1, 0, 0}, 0.0);
        ASSERT_FALSE(imported.IsEqual(host));
        ASSERT_TRUE(imported.MatchPlacement(host));
        EXPECT_NEAR(imported.origin.x, 5, 1e-9);
        EXPECT_NEAR(imported.origin.y, 3, 1e-9);
        EXPECT_FALSE(imported.IsEqual(host));
        EXPECT_FALSE(host.IsEqual(imported));
    }
}

TEST(BrepCompareTest, MatchedSymmetricSolidTakesTheOtherFrameAsItIs) {
    // The same cube, its bottom loop entered at another corner: the first faces alone would
    // place it a quarter turn about its centre, the same solid in another frame.
    CManSolBRep host(1.0);
    FillUnitCube(host);
    PlaceAt(host, {5, 3, 0}, std::numbers::pi / 6);
    CManSolBRep imported(1.0);
    FillBrep(
        imported,
        {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
        {3, 2, 1, 0,  -1, -2, 4, 5, 6, 7,  -1, -2, 0, 1, 5, 4,  -1, -2, 1,
         2, 6, 5, -1, -2, 2,  3, 7, 6, -1, -2, 3,  0, 4, 7, -1, -2, -3});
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
