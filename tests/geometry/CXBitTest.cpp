// Tests of the fixed-size bit set.
#include <gtest/gtest.h>

#include "geometry/CXBit.h"

TEST(CXBitTest, RoundsCapacityUpToWholeWords) {
    struct Case {
        std::int32_t size;
        std::int32_t capacity;
    };
    const Case cases[] = {{1, 32}, {32, 32}, {33, 64}, {40, 64}, {0, 0}, {-5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const CXBit bits(c.size);
        EXPECT_EQ(bits.Capacity(), c.capacity);
        EXPECT_EQ(bits.Size(), c.size);
    }
}

TEST(CXBitTest, SetsAndTestsOnlyIndicesInsideTheCapacity) {
    CXBit bits(40);
    for (std::int32_t i : {0, 31, 40, 63, 64, -1}) bits.Set(i);
    struct Case {
        std::int32_t index;
        bool set;
    };
    const Case cases[] = {{0, true},  {1, false},  {31, true}, {40, true},
                          {63, true}, {64, false}, {-1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(bits.Test(c.index), c.set);
    }
    // Reset clears one bit and leaves the word's others; outside the capacity it is ignored.
    for (std::int32_t i : {31, 64, -1}) bits.Reset(i);
    EXPECT_FALSE(bits.Test(31));
    EXPECT_TRUE(bits.Test(0));
    EXPECT_TRUE(bits.Test(63));
    bits.Clear();
    for (std::int32_t i = 0; i < 64; ++i) EXPECT_FALSE(bits.Test(i)) << i;
}

TEST(CXBitTest, SetWithoutStorageIsIgnored) {
    for (std::int32_t size : {0, -5}) {
        SCOPED_TRACE(size);
        CXBit bits(size);
        bits.Set(0);
        bits.Clear();
        EXPECT_FALSE(bits.Test(0));
    }
}
