// Tests of the corners of a box and of their neighbours.
#include <gtest/gtest.h>

#include "geometry/BoxCorners.h"
#include "tests/geometry/VectorExpect.h"

namespace {

const P3Vector kOrigin(1, 1, 1);

}  // namespace

TEST(BoxCornersTest, PlacesEveryCornerOfTheBox) {
    const LocalTran identity;
    const P3Vector corners[] = {{1, 1, 1}, {3, 1, 1}, {3, 4, 1}, {1, 4, 1},
                                {1, 1, 5}, {3, 1, 5}, {3, 4, 5}, {1, 4, 5}};
    for (std::int32_t k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        P3Vector corner;
        ASSERT_TRUE(GetBoxCorner(k, identity, kOrigin, 2, 3, 4, &corner));
        ExpectVector(corner, corners[k]);
    }
    // A frame turned a quarter about Z and moved by (10, 0, 0): local x runs along world y.
    const LocalTran turned({0, -1, 0}, {1, 0, 0}, {0, 0, 1}, {10, 0, 0});
    P3Vector corner;
    ASSERT_TRUE(GetBoxCorner(6, turned, kOrigin, 2, 3, 4, &corner));
    ExpectVector(corner, {6, 3, 5});
    // Negative extents run the other way.
    ASSERT_TRUE(GetBoxCorner(6, identity, kOrigin, -2, -3, -4, &corner));
    ExpectVector(corner, {-1, -2, -3});
}

TEST(BoxCornersTest, RefusesIndicesOutsideTheTables) {
    const LocalTran identity;
    struct Case {
        const char* what;
        std::int32_t corner;
        std::int32_t direction;
    };
    const Case cases[] = {
        {"corner 8", 8, 0},
        {"corner -1", -1, 0},
        {"a corner far beyond the tables", 1000000, 2},
        {"direction 3", 0, 3},
        {"direction -1", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        P3Vector out(9, 9, 9);
        EXPECT_FALSE(
            GetBoxNeighbourCorner(c.corner, c.direction, identity, kOrigin, 2, 3, 4, &out));
        ExpectVector(out, {9, 9, 9}, 0.0);
    }
    P3Vector out(9, 9, 9);
    EXPECT_FALSE(GetBoxCorner(8, identity, kOrigin, 2, 3, 4, &out));
    ExpectVector(out, {9, 9, 9}, 0.0);
}

TEST(BoxCornersTest, FindsNeighbourCornersInEachDirection) {
    const LocalTran identity;
    struct Case {
        std::int32_t corner;
        std::int32_t direction;
        std::int32_t neighbour;
    };
    const Case cases[] = {{3, 0, 0}, {0, 0, 1}, {4, 1, 7}, {0, 1, 3}, {6, 2, 2}, {1, 2, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.corner << " in direction " << c.direction);
        P3Vector neighbour;
        P3Vector expected;
        ASSERT_TRUE(
            GetBoxNeighbourCorner(c.corner, c.direction, identity, kOrigin, 2, 3, 4, &neighbour));
        ASSERT_TRUE(GetBoxCorner(c.neighbour, identity, kOrigin, 2, 3, 4, &expected));
        ExpectVector(neighbour, expected, 0.0);
    }
}
