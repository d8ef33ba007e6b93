// Tests of the outer-loop and solid walkers, loop areas, the closed-shell test and solid volumes.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "geometry/FaceStreamMeasures.h"
#include "tests/geometry/PagedArrayBuild.h"

namespace {

using Entries32 = std::vector<std::int32_t>;

// BoxFaces with every face reversed.
const std::initializer_list<std::int32_t> kReversedCubeFaces = {
    1, 2, 3, 0,  -1, -2, 7, 6, 5, 4,  -1, -2, 4, 5, 1, 0,  -1, -2, 5,
    6, 2, 1, -1, -2, 6,  7, 3, 2, -1, -2, 7,  4, 0, 3, -1, -2, -3};

PagedArray<P3Vector> CubeAt(double z) {
    PagedArray<P3Vector> points;
    for (double level : {z, z + 1}) {
        for (const P3Vector& p : {P3Vector(0, 0, level), P3Vector(1, 0, level),
                                  P3Vector(1, 1, level), P3Vector(0, 1, level)}) {
            points.Append(p);
        }
    }
    return points;
}

}  // namespace

TEST(FaceStreamMeasuresTest, WalksTheOuterLoopsOfTheFaces) {
    const PagedArray<std::int32_t> stream = Stream({0, 1, 2, 3, -1, 4, 5, 6, -2, 7, 8, 9, -2});
    PagedArray<std::int32_t> loop = Stream({42});
    std::int32_t pos = 0;
    ASSERT_TRUE(GetNextOuterLoop(stream, pos, loop));
    EXPECT_EQ(Entries(loop), (Entries32{0, 1, 2, 3, -2}));
    EXPECT_EQ(pos, 8);
    ASSERT_TRUE(GetNextOuterLoop(stream, pos, loop));
    EXPECT_EQ(Entries(loop), (Entries32{7, 8, 9, -2}));
    EXPECT_EQ(pos, 12);
    EXPECT_FALSE(GetNextOuterLoop(stream, pos, loop));
    EXPECT_EQ(loop.Count(), 0);
    EXPECT_EQ(pos, 13);
}

TEST(FaceStreamMeasuresTest, WalksTheSolidsOfTheStream) {
    const PagedArray<std::int32_t> stream = Stream({0, 1, 2, -2, -3, 3, 4, 5, -2, -3});
    PagedArray<std::int32_t> solid;
    std::int32_t pos = 0;
    ASSERT_TRUE(GetNextSolid(stream, solid, pos));
    EXPECT_EQ(Entries(solid), (Entries32{0, 1, 2, -2, -3}));
    EXPECT_EQ(pos, 5);
    ASSERT_TRUE(GetNextSolid(stream, solid, pos));
    EXPECT_EQ(Entries(solid), (Entries32{3, 4, 5, -2, -3}));
    EXPECT_EQ(pos, 10);
    EXPECT_FALSE(GetNextSolid(stream, solid, pos));
    EXPECT_EQ(solid.Count(), 0);
}

TEST(FaceStreamMeasuresTest, MeasuresTheAreaOfALoop) {
    const PagedArray<P3Vector> square = CubeAt(0);
    struct Case {
        PagedArray<std::int32_t> loop;
        double area;
    };
    const Case cases[] = {
        {Stream({0, 1, 2, 3, -2}), 1.0},
        {Stream({3, 2, 1, 0, -2}), 1.0},
        {Stream({0, 1, 5, -2}), 0.5},
        {Stream({0, 1, -2}), 0.0},
        {Stream({-2}), 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop.Count());
        EXPECT_DOUBLE_EQ(CalcLoopArea(square, c.loop), c.area);
    }
}

TEST(FaceStreamMeasuresTest, FindsClosedShells) {
    struct Case {
        const char* what;
        PagedArray<std::int32_t> solid;
        bool closed;
    };
    const Case cases[] = {
        {"an outward tetrahedron", Stream({0, 1, 2, -2, 1, 0, 3, -2, 2, 1, 3, -2, 0, 2, 3, -2, -3}),
         true},
        {"one face reversed", Stream({0, 1, 2, -2, 0, 1, 3, -2, 2, 1, 3, -2, 0, 2, 3, -2, -3}),
         false},
        {"a single triangle", Stream({0, 1, 2, -2, -3}), false},
        {"two opposite triangles", Stream({0, 1, 2, -2, 2, 1, 0, -2, -3}), true},
        {"a cube whose faces end -1 -2", BoxFaces(), true},
        {"the same cube reversed", Stream(kReversedCubeFaces), true},
        {"a repeated vertex is no edge", Stream({0, 1, 1, 2, -2, 2, 1, 0, -2, -3}), true},
        {"a face with an open hole", Stream({0, 1, 2, -1, 4, 5, 6, -2, 2, 1, 0, -2, -3}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsClosedShell(c.solid), c.closed);
    }
}

TEST(FaceStreamMeasuresTest, MeasuresSignedVolumesAtAnyHeight) {
    struct Case {
        const char* what;
        double z;
        PagedArray<std::int32_t> solid;
        double volume;
    };
    const Case cases[] = {
        {"the outward cube on the ground", 0, BoxFaces(), 1.0},
        {"the outward cube raised", 7.5, BoxFaces(), 1.0},
        {"the outward cube below the ground", -3, BoxFaces(), 1.0},
        {"the reversed cube", 0, Stream(kReversedCubeFaces), -1.0},
        {"the reversed cube raised", 7.5, Stream(kReversedCubeFaces), -1.0},
        {"a vertical face alone", 2, Stream({0, 1, 5, 4, -2, -3}), 0.0},
        {"a face without a normal", 2, Stream({0, 1, -2, -3}), 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(CalcSolidVolume(CubeAt(c.z), c.solid), c.volume, 1e-12);
    }
}
