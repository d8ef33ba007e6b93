// Tests of the split of opening outlines into convex pieces, the inside-vertex test and the
// dropping of small pieces.
#include <gtest/gtest.h>

#include <vector>

#include "geometry/ConvexPieces.h"
#include "tests/geometry/PagedArrayBuild.h"

namespace {

using Entries32 = std::vector<std::int32_t>;

const PagedArray<P3Vector> kSquare = Points({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});

}  // namespace

TEST(ConvexPiecesTest, SplitsOutlinesIntoConvexPieces) {
    struct Case {
        const char* what;
        PagedArray<P3Vector> outline;
        bool done;
        Entries32 pieces;
    };
    const Case cases[] = {
        {"a rectangle is convex already",
         Points({{0, 0, 0}, {3, 0, 0}, {3, 1, 0}, {0, 1, 0}}),
         true,
         {}},
        {"so is a rectangle closed by its first point",
         Points({{0, 0, 0}, {3, 0, 0}, {3, 1, 0}, {0, 1, 0}, {0, 0, 0}}),
         true,
         {}},
        // The two pieces share the diagonal from (1, 1) to (0, 0).
        {"an L",
         Points({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}}),
         true,
         {0, 1, 2, 3, -2, 3, 4, 5, 0, -2}},
        {"an L started at another corner",
         Points({{2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 0}}),
         true,
         {5, 0, 1, 2, -2, 2, 3, 4, 5, -2}},
        {"an L with a duplicated point",
         Points(
             {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 1 + 1e-6, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}}),
         true,
         {0, 1, 2, 4, -2, 4, 5, 6, 0, -2}},
        {"an L closed by its first point",
         Points({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 0}}),
         true,
         {0, 1, 2, 3, -2, 3, 4, 5, 0, -2}},
        // The foot (0, 0)-(3, 0.03) has an area of 0.075.
        {"a thin first piece is dropped",
         Points({{0, 0, 0}, {3, 0, 0}, {3, 0.03, 0}, {1, 0.03, 0}, {1, 2, 0}, {0, 2, 0}}),
         true,
         {3, 4, 5, 0, -2}},
        {"a thin last piece is dropped",
         Points({{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {3, 2, 0}, {3, 2.03, 0}, {0, 2.03, 0}}),
         true,
         {5, 0, 1, 2, -2}},
        // A crossed outline: its first piece runs counterclockwise, the triangle left over runs
        // the other way and cannot be cut; no piece of the outline is handed back.
        {"an outline that cannot be used up",
         Points({{2, 1, 0}, {0, 2, 0}, {2, 0, 0}, {0, 0, 0}}),
         false,
         {}},
        {"an empty outline", Points({}), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PagedArray<std::int32_t> pieces = Stream({7, 7, -2});
        EXPECT_EQ(SplitIntoConvexPieces(c.outline, &pieces), c.done);
        EXPECT_EQ(Entries(pieces), c.pieces);
    }
    EXPECT_FALSE(SplitIntoConvexPieces(kSquare, nullptr));
}

TEST(ConvexPiecesTest, FindsOtherVerticesStrictlyInsideAPiece) {
    // Points 0-3 the square, 4 at its centre, 5 outside, 6 within 1e-5 of corner 2, 7 on an edge.
    const PagedArray<P3Vector> points = Points({{0, 0, 0},
                                                {2, 0, 0},
                                                {2, 2, 0},
                                                {0, 2, 0},
                                                {1, 1, 0},
                                                {3, 1, 0},
                                                {2, 2 + 1e-6, 0},
                                                {1, 0, 0}});
    struct Case {
        const char* what;
        PagedArray<std::int32_t> loop;
        PagedArray<std::int32_t> piece;
        bool inside;
    };
    const Case cases[] = {
        {"the centre", Stream({0, 1, 4, 2, 3}), Stream({0, 1, 2, 3}), true},
        {"the centre of a clockwise piece", Stream({4}), Stream({3, 2, 1, 0}), true},
        {"a vertex of the piece itself", Stream({0, 1, 2, 3}), Stream({0, 1, 2, 3}), false},
        {"a point outside", Stream({5}), Stream({0, 1, 2, 3}), false},
        {"a point on a corner", Stream({6}), Stream({0, 1, 2, 3}), false},
        {"a point on an edge", Stream({7}), Stream({0, 1, 2, 3}), false},
        {"entries after a marker are not read", Stream({5, -2, 4}), Stream({0, 1, 2, 3}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HasVertexInsidePiece(points, c.loop, c.piece), c.inside);
    }
}

TEST(ConvexPiecesTest, DropsALastPieceOfTooSmallAnArea) {
    // 4-6 are a triangle of area 0.08; 4, 5, 7 one of area 0.1.
    const PagedArray<P3Vector> points = Points({{0, 0, 0},
                                                {2, 0, 0},
                                                {2, 2, 0},
                                                {0, 2, 0},
                                                {0, 0, 0},
                                                {0.4, 0, 0},
                                                {0, 0.4, 0},
                                                {0, 0.5, 0}});
    struct Case {
        const char* what;
        PagedArray<std::int32_t> stream;
        bool dropped;
        Entries32 result;
    };
    const Case cases[] = {
        {"a small last piece", Stream({0, 1, 2, -2, 4, 5, 6, -2}), true, {0, 1, 2, -2}},
        {"a piece of area 0.1 stays",
         Stream({0, 1, 2, -2, 4, 5, 7, -2}),
         false,
         {0, 1, 2, -2, 4, 5, 7, -2}},
        {"a large last piece",
         Stream({4, 5, 6, -2, 0, 1, 2, -2}),
         false,
         {4, 5, 6, -2, 0, 1, 2, -2}},
        {"the only piece", Stream({4, 5, 6, -2}), true, {}},
        {"a piece without a normal", Stream({0, 1, 2, -2, 0, 1, -2}), true, {0, 1, 2, -2}},
        {"an empty stream", Stream({}), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PagedArray<std::int32_t> stream = c.stream;
        EXPECT_EQ(DropSmallLastPiece(points, stream), c.dropped);
        EXPECT_EQ(Entries(stream), c.result);
    }
}
