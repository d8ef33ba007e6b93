// Tests of the point hash: buckets from the exact bytes, newest node first, misses.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "geometry/CXHash.h"

TEST(CXHashTest, ChoosesTheBucketFromTheExactBytes) {
    CXHash<P3Vector> hash;
    EXPECT_EQ(hash.Hash({0, 0, 0}), 0);
    // The sign bit of x is the last byte of the first double: 0x80 rotated through 16 bytes.
    EXPECT_NE(hash.Hash({-0.0, 0, 0}), 0);
    EXPECT_EQ(hash.Hash({-0.0, 0, 0}), 0x80);
    // 1.0 is 0x3FF0000000000000: bytes F0, 3F at the end of x, then 16 zero bytes.
    const unsigned afterX = ((0xF0u << 1 | 0xF0u >> 7) & 0xFFu) ^ 0x3Fu;
    unsigned h = afterX;
    for (int i = 0; i < 16; ++i) h = (h << 1 | h >> 7) & 0xFFu;
    EXPECT_EQ(hash.Hash({1, 0, 0}), static_cast<std::int32_t>(h));
}

// The bucket is the fold of the 24 bytes in order, one left rotation of the sum per byte.
TEST(CXHashTest, FoldsTheBytesOfTheThreeCoordinatesInOrder) {
    CXHash<P3Vector> hash;
    std::mt19937_64 random(3);
    for (int i = 0; i < 2000; ++i) {
        const P3Vector p(std::bit_cast<double>(random()), std::ldexp(double(random() % 999), -9),
                         -static_cast<double>(random() % 77));
        unsigned h = 0;
        for (const double coordinate : {p.x, p.y, p.z}) {
            std::uint64_t bits = std::bit_cast<std::uint64_t>(coordinate);
            for (int b = 0; b < 8; ++b, bits >>= 8) {
                h = static_cast<unsigned>(bits & 0xFFu) ^ ((h << 1 | h >> 7) & 0xFFu);
            }
        }
        ASSERT_EQ(hash.Hash(p), static_cast<std::int32_t>(h)) << i;
    }
}

TEST(CXHashTest, FindsTheNewerOfTwoInsertionsAndMissesWithMinusOne) {
    CXHash<P3Vector> hash;
    const P3Vector p(1.5, -2.25, 3);
    EXPECT_EQ(hash.Find(p), -1);
    ASSERT_TRUE(hash.Insert(4, p));
    ASSERT_TRUE(hash.Insert(9, p));
    EXPECT_EQ(hash.Find(p), 9);
    EXPECT_EQ(hash.InsertionCount(hash.Hash(p)), 2);
    const auto* head = hash.Head(hash.Hash(p));
    ASSERT_NE(head, nullptr);
    ASSERT_NE(head->next, nullptr);
    EXPECT_EQ(head->next->value, 4);
    EXPECT_EQ(hash.Find({1.5, -2.25, 3.5}), -1);
    // Equal within 1e-12 but in another bucket: not found.
    EXPECT_TRUE(ArePointsEqual({-0.0, 0, 0}, {0, 0, 0}));
    ASSERT_TRUE(hash.Insert(1, {0, 0, 0}));
    EXPECT_EQ(hash.Find({-0.0, 0, 0}), -1);
}

// Clear, and ClearKeeping both below and above the node count, empty the hash alike; a kept
// hash fills again from its kept blocks and cells.
TEST(CXHashTest, ClearEmptiesEveryBucketAndKeepsWorking) {
    enum class ClearKind { Clear, KeepAll, KeepTooFew };
    for (const ClearKind kind : {ClearKind::Clear, ClearKind::KeepAll, ClearKind::KeepTooFew}) {
        SCOPED_TRACE(static_cast<int>(kind));
        CXHash<P3Vector> hash;
        for (int fill = 0; fill < 2; ++fill) {
            // More nodes than one block holds.
            for (int i = 0; i < 1000; ++i) ASSERT_TRUE(hash.Insert(i, {double(i), 0, 0}));
            EXPECT_EQ(hash.Find({999, 0, 0}), 999);
            EXPECT_EQ(hash.Find({0, 0, 0}), 0);
            if (kind == ClearKind::Clear) hash.Clear();
            if (kind == ClearKind::KeepAll) hash.ClearKeeping(1000);
            if (kind == ClearKind::KeepTooFew) hash.ClearKeeping(999);
            for (int b = 0; b < CXHash<P3Vector>::kBucketCount; ++b) {
                EXPECT_EQ(hash.Head(b), nullptr);
                EXPECT_EQ(hash.InsertionCount(b), 0);
            }
            EXPECT_EQ(hash.Find({5, 0, 0}), -1);
        }
        ASSERT_TRUE(hash.Insert(7, {5, 0, 0}));
        EXPECT_EQ(hash.Find({5, 0, 0}), 7);
        EXPECT_EQ(hash.InsertionCount(hash.Hash({5, 0, 0})), 1);
        // A small fill empties cheaply after a large one, and a large fill follows it again.
        hash.ClearKeeping(1000);
        EXPECT_EQ(hash.Find({5, 0, 0}), -1);
        for (int i = 0; i < 1000; ++i) ASSERT_TRUE(hash.Insert(i, {0, double(i), 0}));
        EXPECT_EQ(hash.Find({0, 999, 0}), 999);
        EXPECT_EQ(hash.Find({5, 0, 0}), -1);
    }
}

namespace {

// The hash as a plain list: Find scans every insertion from the newest for one in the key's
// bucket that equals the key.
struct ScanModel {
    std::vector<std::pair<P3Vector, std::int32_t>> inserted;
    std::int32_t Find(const CXHash<P3Vector>& hash, const P3Vector& key) const {
        for (auto it = inserted.rbegin(); it != inserted.rend(); ++it) {
            if (hash.Hash(it->first) == hash.Hash(key) && ArePointsEqual(it->first, key)) {
                return it->second;
            }
        }
        return -1;
    }
};

}  // namespace

// Points on and beside the 2^-20 grid, moved by less or a little more than the tolerance, a few
// ulps, signed zeros, large and non-finite coordinates: Find and FindOrInsert answer as the scan
// does, through the table's growth and after each way of clearing.
TEST(CXHashTest, FindAnswersAsTheNewestFirstScan) {
    const double grid = std::ldexp(1.0, -20);
    const double nudges[] = {0,      1e-13,   -1e-13, 9e-13, -9e-13, 1e-12, -1e-12,
                             1.1e-12, -1.1e-12, 3e-12, -3e-12, 5e-12, grid / 2};
    const double bases[] = {0, -0.0, grid, -grid, 3 * grid, 1, -1, 0.1, 1000, 16384, 1e300};
    std::mt19937_64 random(41);
    std::mt19937_64 choice(5);
    const auto pick = [&random](const auto& values) {
        return values[random() % std::size(values)];
    };
    const auto coordinate = [&]() -> double {
        switch (random() % 16) {
            case 0: return std::nan("");
            case 1: return -INFINITY;
            case 2: return std::nextafter(pick(bases), 1e308);
            default: return pick(bases) + pick(nudges);
        }
    };
    CXHash<P3Vector> hash;
    for (int round = 0; round < 3; ++round) {
        ScanModel model;
        std::vector<P3Vector> points;
        for (int i = 0; i < 6000; ++i) {
            P3Vector p(coordinate(), coordinate(), coordinate());
            // Equal x and y cancel in the bucket, so points that differ only there share it.
            if (random() % 2 == 0) p.y = p.x;
            // Often an earlier point again, or one moved by less or more than the tolerance.
            if (!points.empty() && random() % 2 == 0) {
                p = points[random() % points.size()];
                const double nudge = pick(nudges);
                if (random() % 2 == 0) p.z += nudge;
                if (p.x == p.y) p.y += nudge;
                p.x += nudge;
            }
            if (random() % 2 == 0) {
                // Half the insertions go through FindOrInsert, which inserts only on a miss.
                const std::int32_t expected = model.Find(hash, p);
                if (choice() % 2 == 0) {
                    ASSERT_TRUE(hash.Insert(i, p));
                } else {
                    ASSERT_EQ(hash.FindOrInsert(i, p), expected) << round << " " << i;
                }
                if (expected < 0 || hash.Find(p) == i) {
                    model.inserted.emplace_back(p, i);
                    points.push_back(p);
                }
            }
            ASSERT_EQ(hash.Find(p), model.Find(hash, p)) << round << " " << i;
        }
        std::size_t counted = 0;
        for (int b = 0; b < CXHash<P3Vector>::kBucketCount; ++b) counted += hash.InsertionCount(b);
        EXPECT_EQ(counted, model.inserted.size());
        // The first round leaves its blocks and grown cell table to the second.
        if (round == 0) {
            hash.ClearKeeping(1 << 20);
        } else {
            hash.Clear();
        }
    }
}
