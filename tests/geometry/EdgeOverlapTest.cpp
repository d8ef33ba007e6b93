// Tests of the common stretches of two point chains.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "geometry/EdgeOverlap.h"
#include "tests/geometry/ArrayOf.h"
#include "tests/geometry/VectorExpect.h"

TEST(EdgeOverlapTest, FindsCommonStretchesAndSaysWhichEdgesTheyCover) {
    struct Case {
        const char* what;
        std::vector<P3Vector> a, b;
        bool found;
        std::int32_t kind;
        std::vector<P3Vector> common;
    };
    const Case cases[] = {
        {"a shared edge in opposite directions",
         {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}},
         {{1, 5, 0}, {4, 0, 0}, {0, 0, 0}},
         true,
         3,
         {{0, 0, 0}, {4, 0, 0}}},
        {"b's edge inside a's",
         {{0, 0, 0}, {4, 0, 0}},
         {{3, 0, 0}, {1, 0, 0}},
         true,
         2,
         {{1, 0, 0}, {3, 0, 0}}},
        {"a's edge inside b's",
         {{1, 0, 0}, {3, 0, 0}},
         {{0, 0, 0}, {4, 0, 0}},
         true,
         1,
         {{1, 0, 0}, {3, 0, 0}}},
        {"part of both edges",
         {{0, 0, 0}, {3, 0, 0}},
         {{1, 0, 0}, {5, 0, 0}},
         true,
         0,
         {{1, 0, 0}, {3, 0, 0}}},
        {"a slanted overlap along a",
         {{2, 2, 0}, {0, 0, 0}},
         {{1, 1, 0}, {3, 3, 0}},
         true,
         0,
         {{2, 2, 0}, {1, 1, 0}}},
        {"edges touching end to end", {{0, 0, 0}, {2, 0, 0}}, {{2, 0, 0}, {4, 0, 0}}, false, 0, {}},
        {"parallel edges apart", {{0, 0, 0}, {2, 0, 0}}, {{0, 1, 0}, {2, 1, 0}}, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PagedArray<P3Vector> a;
        PagedArray<P3Vector> b;
        for (const P3Vector& p : c.a) a.Append(p);
        for (const P3Vector& p : c.b) b.Append(p);
        PagedArray<P3Vector> common;
        std::int32_t kind = 9;
        EXPECT_EQ(FindEdgeOverlap(a, b, common, &kind), c.found);
        EXPECT_EQ(kind, c.kind);
        ASSERT_EQ(common.Count(), static_cast<std::int32_t>(c.common.size()));
        for (std::int32_t k = 0; k < common.Count(); ++k)
            ExpectVector(common.GetAt(k), c.common[k]);
    }
}

TEST(EdgeOverlapTest, ReadsSeveralStretchesAsCoincidentOrNot) {
    // Two coincident edges: kind 3 stays.
    PagedArray<P3Vector> common;
    std::int32_t kind = 9;
    EXPECT_TRUE(FindEdgeOverlap(ArrayOf<P3Vector>({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}),
                                ArrayOf<P3Vector>({{2, 2, 0}, {2, 0, 0}, {0, 0, 0}}), common,
                                &kind));
    EXPECT_EQ(common.Count(), 4);
    EXPECT_EQ(kind, 3);
    // Two partial overlaps, one of them a whole edge of b: kind 0.
    common.Clear();
    EXPECT_TRUE(FindEdgeOverlap(ArrayOf<P3Vector>({{0, 0, 0}, {3, 0, 0}, {3, 3, 0}}),
                                ArrayOf<P3Vector>({{-1, 0, 0}, {1, 0, 0}, {3, 1, 0}, {3, 2, 0}}),
                                common, &kind));
    EXPECT_EQ(common.Count(), 4);
    EXPECT_EQ(kind, 0);
}

TEST(EdgeOverlapTest, FindsEdgesAlongEachOtherAtTheRasterOfRoundedPoints) {
    // A room's side and a wall's face 13 m long, turned by 30 degrees, their points rounded to
    // 0.1 mm: within the raster of each other's line.
    const double c = std::cos(std::numbers::pi / 6.0);
    const double s = 0.5;
    auto rounded = [](double x, double y) {
        return P3Vector(std::round(x * 1e4) / 1e4, std::round(y * 1e4) / 1e4, 0.0);
    };
    const PagedArray<P3Vector> room = ArrayOf({rounded(0, 0), rounded(13 * c, 13 * s)});
    const PagedArray<P3Vector> face = ArrayOf({rounded(-0.4 * c + 4e-5 * s, -0.4 * s - 4e-5 * c),
                                               rounded(12.9 * c + 4e-5 * s, 12.9 * s - 4e-5 * c)});
    TouchRaster raster;
    raster.length = std::sqrt(2.0) * 1e-4;
    raster.angle = 1e-7;
    PagedArray<P3Vector> common;
    std::int32_t kind = -1;
    EXPECT_TRUE(FindEdgeOverlap(room, face, common, &kind, raster, TouchFrames()));
    ASSERT_EQ(common.Count(), 2);
    ExpectVector(common.GetAt(0), room.GetAt(0), 1e-9);
    EXPECT_NEAR((common.GetAt(1) - room.GetAt(0)).Length(), 12.9, 2e-4);
    // Their rounding turns them apart by far more than a cross product of 1e-5 over 13 m.
    const P3Vector va = room.GetAt(1) - room.GetAt(0);
    const P3Vector vb = face.GetAt(1) - face.GetAt(0);
    EXPECT_GT(Cross(va, vb).Length(), 1e-5);

    // The same edges a millimetre apart do not touch.
    const PagedArray<P3Vector> apart = ArrayOf({rounded(-0.4 * c + 1e-3 * s, -0.4 * s - 1e-3 * c),
                                                rounded(12.9 * c + 1e-3 * s, 12.9 * s - 1e-3 * c)});
    PagedArray<P3Vector> none;
    EXPECT_FALSE(FindEdgeOverlap(room, apart, none, &kind, raster, TouchFrames()));
}

// A room's side and a wall's face 13 m long in a file whose directions are rounded to four
// decimals: each chain turns by up to 1e-4 about the origin of its own frame, which lies at its
// start. Placed far out, edges a few centimetres apart still do not run along each other; a
// chain written far from its frame's origin touches within half a millimetre of turn at most.
TEST(EdgeOverlapTest, MeasuresTheTurnOfRoundedDirectionsFromWhereEachChainIsWritten) {
    struct Case {
        const char* what;
        double out;        // how far out both chains lie (m)
        double apart;      // how far the face lies from the side (m)
        bool framesThere;  // the frames' origins at the chains' starts, else at the origin
        bool found;
    };
    const Case cases[] = {
        {"1 km out, 3 cm apart", 1000.0, 0.03, true, false},
        {"10 km out, 3 cm apart", 10000.0, 0.03, true, false},
        {"10 km out, 0.1 mm apart", 10000.0, 1e-4, true, true},
        {"1 km from the frame, 3 cm apart", 1000.0, 0.03, false, false},
        {"1 km from the frame, 0.3 mm apart", 1000.0, 3e-4, false, true},
        {"1 km from the frame, 1 mm apart", 1000.0, 1e-3, false, false},
    };
    TouchRaster raster;
    raster.length = std::sqrt(2.0) * 1e-4;
    raster.angle = 1e-4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PagedArray<P3Vector> room = ArrayOf<P3Vector>({{c.out, 0, 0}, {c.out + 13, 0, 0}});
        const PagedArray<P3Vector> face =
            ArrayOf<P3Vector>({{c.out - 0.4, c.apart, 0}, {c.out + 12.9, c.apart, 0}});
        const TouchFrames frames =
            c.framesThere ? TouchFrames{room.GetAt(0), face.GetAt(0)} : TouchFrames{};
        PagedArray<P3Vector> common;
        std::int32_t kind = -1;
        EXPECT_EQ(FindEdgeOverlap(room, face, common, &kind, raster, frames), c.found);
        EXPECT_EQ(common.Count(), c.found ? 2 : 0);
    }
}

// A room's side along a wall's face in a file of 1e-4 ft steps, on either side of the face: the
// raster over the three placements that put them there (1.5 times the raster of two points)
// reaches 2.12 steps alike on both sides, the host's own touch stays as it is.
TEST(EdgeOverlapTest, ARasterOverThreePlacementsTouchesAlikeOnBothSidesOfAFace) {
    constexpr double kStep = 1e-4 * 0.3048;
    TouchRaster file;
    file.length = std::sqrt(2.0) * kStep;
    file.angle = 1e-8;
    const TouchRaster covering = file.Covering(3);
    EXPECT_DOUBLE_EQ(covering.length, 1.5 * file.length);
    EXPECT_DOUBLE_EQ(covering.angle, file.angle);
    EXPECT_DOUBLE_EQ(file.Covering(2).length, file.length);
    EXPECT_DOUBLE_EQ(TouchRaster().Covering(3).length, kHostTouchLength);

    const PagedArray<P3Vector> face = ArrayOf<P3Vector>({{-0.4, 0, 0}, {12.9, 0, 0}});
    for (const double steps : {-2.5, -1.5, -0.5, 0.5, 1.5, 2.5}) {
        SCOPED_TRACE(steps);
        const double y = steps * kStep;
        const PagedArray<P3Vector> side = ArrayOf<P3Vector>({{0, y, 0}, {4, y, 0}});
        PagedArray<P3Vector> common;
        std::int32_t kind = -1;
        EXPECT_EQ(FindEdgeOverlap(side, face, common, &kind, covering, TouchFrames()),
                  std::fabs(steps) < 2.0);
        EXPECT_EQ(FindEdgeOverlap(side, face, common, &kind, file, TouchFrames()),
                  std::fabs(steps) < 1.0);
    }
}
