// Tests of the face-stream repairs: tiny faces welded away, repeated entries, loop spikes and the
// face-start list.
#include <gtest/gtest.h>

#include <vector>

#include "geometry/FaceStreamCleanup.h"
#include "tests/geometry/PagedArrayBuild.h"

namespace {

using Entries32 = std::vector<std::int32_t>;

// Vertices 0, 1, 5, 3 form a unit square; 4, 5 and 6 lie on one line within 4e-6 of each other;
// 7, 8 and 9 are a proper triangle of legs 2e-6; 10, 11 and 12 lie on a line 1 apart.
const PagedArray<P3Vector> kWeldPoints = Points({{0, 0, 0},
                                                 {1, 0, 0},
                                                 {9, 9, 9},
                                                 {0, 1, 0},
                                                 {1 - 2e-6, 1, 0},
                                                 {1, 1, 0},
                                                 {1 + 2e-6, 1, 0},
                                                 {5, 5, 0},
                                                 {5 + 2e-6, 5, 0},
                                                 {5, 5 + 2e-6, 0},
                                                 {0, 3, 0},
                                                 {1, 3, 0},
                                                 {2, 3, 0}});

// A stream, the start position handed to the repair, and the stream expected after it.
struct StreamCase {
    const char* what;
    PagedArray<std::int32_t> stream;
    std::int32_t start;
    Entries32 result;
};

PagedArray<P3Vector> TenPoints() {
    PagedArray<P3Vector> points;
    for (int i = 0; i < 10; ++i) points.Append({double(i), double(i * i), 0});
    return points;
}

}  // namespace

TEST(FaceStreamCleanupTest, WeldsTinyFacesAndDropsRepeatedEntries) {
    const StreamCase cases[] = {
        {"a tiny collinear face is welded to its first vertex",
         Stream({0, 1, 5, 3, -2, 4, 5, 6, -2}),
         0,
         {0, 1, 4, 3, -2}},
        {"entries before the start keep their vertices",
         Stream({4, 5, 6, -2, 0, 1, 5, 3, -2, 4, 5, 6, -2}),
         4,
         {4, 5, 6, -2, 0, 1, 4, 3, -2}},
        {"a face after the end of the solid stays",
         Stream({0, 1, 5, 3, -2, -3, 4, 5, 6, -2}),
         0,
         {0, 1, 5, 3, -2, -3, 4, 5, 6, -2}},
        {"a tiny planar triangle stays", Stream({7, 8, 9, -2}), 0, {7, 8, 9, -2}},
        {"a long collinear face stays", Stream({10, 11, 12, -2}), 0, {10, 11, 12, -2}},
        {"a repeated vertex and a closing first vertex",
         Stream({0, 1, 1, 5, 0, -2}),
         0,
         {0, 1, 5, -2}},
        {"repeated face ends", Stream({0, 1, 5, -2, -2}), 0, {0, 1, 5, -2}},
        {"the first vertex inside a loop stays", Stream({0, 1, 0, 5, -2}), 0, {0, 1, 0, 5, -2}},
        {"a hole closing on the face's first vertex",
         Stream({0, 1, 5, 3, -1, 4, 0, -2}),
         0,
         {0, 1, 5, 3, -1, 4, -2}},
        {"an empty stream", Stream({}), 0, {}},
    };
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(c.what);
        PagedArray<std::int32_t> stream = c.stream;
        EXPECT_TRUE(WeldTinyFaces(kWeldPoints, stream, c.start));
        EXPECT_EQ(Entries(stream), c.result);
    }
}

TEST(FaceStreamCleanupTest, CollectsTheStartsOfFacesNotOfHoles) {
    const PagedArray<std::int32_t> stream =
        Stream({0, 1, 2, -2, 3, 4, 5, -1, 6, 7, 8, -2, -3, 9, 10, 11, -2});
    PagedArray<std::int32_t> starts = Stream({7, 7, 7, 7, 7, 7});
    EXPECT_TRUE(CollectFaceStarts(stream, starts));
    EXPECT_EQ(Entries(starts), (Entries32{0, 4, 13}));
    PagedArray<std::int32_t> empty;
    EXPECT_TRUE(CollectFaceStarts(Stream({0, 1, 2, -3, 3, 4, 5, -2}), empty));
    EXPECT_EQ(Entries(empty), (Entries32{0}));
}

TEST(FaceStreamCleanupTest, RemovesShortBackAndForthSpikes) {
    const StreamCase cases[] = {
        {"one vertex in between", Stream({0, 1, 2, 1, 3, -2}), 0, {0, 1, 3, -2}},
        {"a vertex twice in a row", Stream({0, 1, 1, 2, 3, -2}), 0, {0, 1, 2, 3, -2}},
        {"a spike in a later face",
         Stream({0, 1, 2, -2, 3, 4, 5, 4, 6, -2}),
         0,
         {0, 1, 2, -2, 3, 4, 6, -2}},
        {"a spike in a hole",
         Stream({0, 1, 2, 3, -1, 4, 5, 6, 5, 7, -2}),
         0,
         {0, 1, 2, 3, -1, 4, 5, 7, -2}},
        {"a spike before the start stays",
         Stream({0, 1, 2, 1, 3, -2, 4, 5, 6, -2}),
         6,
         {0, 1, 2, 1, 3, -2, 4, 5, 6, -2}},
    };
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(c.what);
        PagedArray<std::int32_t> stream = c.stream;
        PagedArray<std::int32_t> starts = Stream({99});
        EXPECT_TRUE(RemoveLoopSpikes(TenPoints(), stream, c.start, &starts));
        EXPECT_EQ(Entries(stream), c.result);
        PagedArray<std::int32_t> expected;
        CollectFaceStarts(stream, expected);
        const bool changed = Entries(stream) != Entries(c.stream);
        EXPECT_EQ(Entries(starts), changed ? Entries(expected) : Entries32{99});
    }
}

TEST(FaceStreamCleanupTest, LeavesFarOrShortRepeatsAndTheListAlone) {
    struct Case {
        const char* what;
        PagedArray<std::int32_t> stream;
    };
    const Case cases[] = {
        {"visits three apart", Stream({0, 1, 2, 3, 1, -2})},
        {"only four vertex entries", Stream({0, 1, 1, 2, -2})},
        {"a spike behind a far first repeat", Stream({0, 1, 2, 3, 1, 4, 5, 4, -2})},
        {"a vertex beyond the bit set", Stream({0, 40, 2, 40, 3, -2})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PagedArray<std::int32_t> stream = c.stream;
        PagedArray<std::int32_t> starts = Stream({99});
        EXPECT_TRUE(RemoveLoopSpikes(TenPoints(), stream, 0, &starts));
        EXPECT_EQ(Entries(stream), Entries(c.stream));
        EXPECT_EQ(Entries(starts), Entries32{99});
    }
    PagedArray<std::int32_t> stream = Stream({0, 1, 2, 1, 3, -2});
    EXPECT_TRUE(RemoveLoopSpikes(TenPoints(), stream, 0, nullptr));
    EXPECT_EQ(Entries(stream), (Entries32{0, 1, 3, -2}));
}
