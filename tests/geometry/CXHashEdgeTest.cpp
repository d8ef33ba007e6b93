// Tests of the edge record and of the edge hash that pairs edges with their opposites.
#include <gtest/gtest.h>

#include "addon/containers/PagedArray.h"
#include "geometry/CXHashEdge.h"

TEST(CXHashEdgeTest, NewEdgeRecordsAreFreeWithVertexZero) {
    PagedArray<BrepEdge> edges;
    edges.SetAutoGrow(true);
    const BrepEdge* last = &edges.At(255);
    EXPECT_EQ(edges.Count(), 256);
    const BrepEdge* first = &edges.GetAt(0);
    for (const BrepEdge* e : {first, last}) {
        EXPECT_EQ(e->a, 0);
        EXPECT_EQ(e->b, 0);
        EXPECT_EQ(e->word, -1);
        EXPECT_EQ(e->mark, -1);
    }
}

TEST(CXHashEdgeTest, HashesTheBytesOfBothVertices) {
    struct Case {
        BrepEdge key;
        std::int32_t bucket;
    };
    // The first byte of a is rotated seven more times, the first byte of b three more times;
    // word and mark take no part.
    const Case cases[] = {
        {{0, 0, -1, -1}, 0},  {{1, 0, -1, -1}, 0x80}, {{0, 1, -1, -1}, 0x08},
        {{3, 5, 7, 9}, 0xA9}, {{3, 5, -1, -1}, 0xA9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.a);
        EXPECT_EQ(CXHashEdge::Hash(c.key), c.bucket);
    }
}

TEST(CXHashEdgeTest, TakesAnInsertedEdgeOnce) {
    CXHashEdge hash;
    const BrepEdge edge{3, 5, 1, -1};
    ASSERT_TRUE(hash.Insert(7, edge));
    EXPECT_EQ(hash.BucketCount(CXHashEdge::Hash(edge)), 1);
    EXPECT_EQ(hash.TakeReverse({5, 3, 1, -1}), 0);
    EXPECT_EQ(hash.TakeReverse({3, 5, 1, -1}), -7);
    EXPECT_EQ(hash.TakeReverse({3, 5, 1, -1}), 0);
}

TEST(CXHashEdgeTest, TakesTheNewestFreeNodeFirst) {
    CXHashEdge hash;
    ASSERT_TRUE(hash.Insert(1, {3, 5, 1, -1}));
    ASSERT_TRUE(hash.Insert(2, {3, 5, 1, -1}));
    ASSERT_TRUE(hash.Insert(3, {3, 5, 1, 1}));  // already taken when inserted
    EXPECT_EQ(hash.TakeReverse({3, 5, -1, -1}), -2);
    EXPECT_EQ(hash.TakeReverse({3, 5, -1, -1}), -1);
    EXPECT_EQ(hash.TakeReverse({3, 5, -1, -1}), 0);
    // Only free nodes count: the node inserted taken never does.
    EXPECT_FALSE(hash.HasFreeNode({3, 5, -1, -1}));
    ASSERT_TRUE(hash.Insert(4, {3, 5, 1, -1}));
    EXPECT_TRUE(hash.HasFreeNode({3, 5, -1, -1}));
    EXPECT_FALSE(hash.HasFreeNode({5, 3, -1, -1}));
    CXHashEdge::Node node;
    node.key = {3, 5, 0, 0};
    EXPECT_TRUE(CXHashEdge::KeysEqual(node, {3, 5, 9, 9}));
    EXPECT_FALSE(CXHashEdge::KeysEqual(node, {5, 3, 0, 0}));
}

TEST(CXHashEdgeTest, KeepsNodesAcrossManyPages) {
    CXHashEdge hash;
    for (std::int32_t i = 1; i <= 1000; ++i) ASSERT_TRUE(hash.Insert(i, {i, i + 1, 1, -1}));
    for (std::int32_t i = 1000; i >= 1; --i) EXPECT_EQ(hash.TakeReverse({i, i + 1, 1, -1}), -i);
}

// A cleared hash answers as a new one and takes nodes as before, its room reused.
TEST(CXHashEdgeTest, ClearForgetsNodesAndCounts) {
    CXHashEdge hash;
    for (std::int32_t i = 1; i <= 600; ++i) ASSERT_TRUE(hash.Insert(i, {i, i + 1, -1, -1}));
    hash.Clear();
    for (std::int32_t i = 1; i <= 600; ++i) {
        ASSERT_FALSE(hash.HasFreeNode({i, i + 1, -1, -1}));
        ASSERT_EQ(hash.BucketCount(CXHashEdge::Hash({i, i + 1, -1, -1})), 0);
    }
    ASSERT_TRUE(hash.Insert(3, {7, 8, -1, -1}));
    EXPECT_EQ(hash.BucketCount(CXHashEdge::Hash({7, 8, -1, -1})), 1);
    EXPECT_EQ(hash.TakeReverse({7, 8, -1, -1}), -3);
    EXPECT_EQ(hash.TakeReverse({7, 8, -1, -1}), 0);
}

// The combined call inserts exactly when no free node of the pair is there, through the table's
// growth from empty and past its first doublings, and leaves a pair with a free node untouched.
TEST(CXHashEdgeTest, InsertsUnlessAFreeNodeIsThere) {
    CXHashEdge hash;
    for (std::int32_t i = 1; i <= 200; ++i) {
        ASSERT_FALSE(hash.HasFreeNodeElseInsert(i, {i, i + 1, -1, -1}));
    }
    for (std::int32_t i = 1; i <= 200; ++i) {
        const BrepEdge key{i, i + 1, -1, -1};
        ASSERT_TRUE(hash.HasFreeNodeElseInsert(1000 + i, key));
    }
    // Each pair holds its one node: taken once, after which the pair is inserted again.
    EXPECT_EQ(hash.TakeReverse({5, 6, -1, -1}), -5);
    EXPECT_EQ(hash.TakeReverse({5, 6, -1, -1}), 0);
    EXPECT_FALSE(hash.HasFreeNodeElseInsert(9, {5, 6, -1, -1}));
    EXPECT_EQ(hash.TakeReverse({5, 6, -1, -1}), -9);
    std::int32_t inserted = 0;
    for (std::int32_t b = 0; b < CXHashEdge::kBuckets; ++b) inserted += hash.BucketCount(b);
    EXPECT_EQ(inserted, 201);
}
