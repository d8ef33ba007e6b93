// The digits of unsigned integers written eight at a time equal the library's text.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "step/write/DigitText.h"

namespace {

std::string LibraryText(std::uint64_t value) {
    char text[24];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// The text of WriteUnsigned32, checking that no store reaches past its room.
std::string Text32(std::uint32_t value) {
    char room[ifc_digits::kUnsigned32Room + 8];
    std::memset(room, '~', sizeof room);
    const char* end = ifc_digits::WriteUnsigned32(room, value);
    for (std::size_t guard = ifc_digits::kUnsigned32Room; guard < sizeof room; ++guard) {
        EXPECT_EQ(room[guard], '~') << "stored past its room for " << value;
    }
    return std::string(static_cast<const char*>(room), end);
}

std::string Text64(std::uint64_t value) {
    char room[32];
    const char* end = ifc_digits::WriteUnsignedBelow1e16(room, value);
    return std::string(static_cast<const char*>(room), end);
}

TEST(DigitTextTest, WritesTheDigitsOfEdgeValues) {
    const std::uint32_t values[] = {0,        1,         9,         10,         99,
                                    100,      10000,     99999999,  100000000,  100000001,
                                    999999999, 1000000000, 2147483647, 4294967295u};
    for (const std::uint32_t value : values) {
        SCOPED_TRACE(value);
        EXPECT_EQ(Text32(value), LibraryText(value));
        EXPECT_EQ(Text64(value), LibraryText(value));
    }
    EXPECT_EQ(Text64(9999999999999999ull), "9999999999999999");
    EXPECT_EQ(Text64(1000000000000000ull), "1000000000000000");
}

TEST(DigitTextTest, WritesTheDigitsOfRandomValuesOfEveryLength) {
    std::mt19937_64 random(8);
    for (int i = 0; i < 1000000; ++i) {
        // A random length first, so that short numbers are as common as long ones.
        const auto bits32 = static_cast<unsigned>(random() % 33);
        const auto value32 = static_cast<std::uint32_t>(random() & ((std::uint64_t{1} << bits32) - 1));
        ASSERT_EQ(Text32(value32), LibraryText(value32));
        const std::uint64_t value64 = random() % 10000000000000000ull >> (random() % 54);
        ASSERT_EQ(Text64(value64), LibraryText(value64));
    }
}

}  // namespace
