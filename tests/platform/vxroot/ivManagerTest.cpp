// Tests of the byte-order swaps of 2-, 4- and 8-byte values.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/vxroot/ivManager.h"

TEST(ivManagerTest, SwapsValuesAndBytesInPlace) {
    EXPECT_EQ(ivManager::Swap16(0x5757), 0x5757);
    EXPECT_EQ(ivManager::Swap16(0x0200), 0x0002);
    EXPECT_EQ(ivManager::Swap32(0x01020304u), 0x04030201u);
    EXPECT_EQ(ivManager::Swap64(0x0102030405060708ull), 0x0807060504030201ull);
    struct Case {
        std::int32_t width;
        const char* after;
    };
    const Case cases[] = {{2, "BACDEFGH"}, {4, "DCBAEFGH"}, {8, "HGFEDCBA"}, {3, "ABCDEFGH"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        char bytes[9] = "ABCDEFGH";
        ivManager::SwapInPlace(bytes, c.width);
        EXPECT_STREQ(bytes, c.after);
    }
    ivManager::SwapInPlace(nullptr, 4);
}
