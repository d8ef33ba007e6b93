// Tests of the straight-path scanners: the eight-byte digit reader against a byte-by-byte reading.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "step/read/StraightScan.h"

namespace {

// The run of digits at `p`, at most eight, read one byte at a time.
unsigned ReadDigitsOneByOne(const std::uint8_t* p, std::uint64_t& value) {
    unsigned count = 0;
    value = 0;
    while (count < 8 && p[count] >= '0' && p[count] <= '9') {
        value = value * 10 + static_cast<unsigned>(p[count] - '0');
        ++count;
    }
    return count;
}

}  // namespace

TEST(StraightScanTest, ReadsLeadingDigitsUpToEveryByteThatEndsThem) {
    // Every byte value stands behind a run of zero to seven digits, with digits, a byte just
    // below "0" and a byte far above "9" (whose carries cross into the bytes behind) after it.
    for (unsigned length = 0; length < 8; ++length) {
        for (int stop = 0; stop < 256; ++stop) {
            for (const std::uint8_t behind : {std::uint8_t{'5'}, std::uint8_t{'/'},
                                              std::uint8_t{0xFF}, std::uint8_t{0}}) {
                std::array<std::uint8_t, 16> bytes{};
                bytes.fill(behind);
                for (unsigned i = 0; i < length; ++i) {
                    bytes[i] = static_cast<std::uint8_t>('9' - i);
                }
                bytes[length] = static_cast<std::uint8_t>(stop);
                std::uint64_t expected = 0;
                const unsigned expectedCount = ReadDigitsOneByOne(bytes.data(), expected);
                std::uint64_t value = 12345;
                const unsigned count = ifc_straight::ReadLeadingDigits(bytes.data(), value);
                ASSERT_EQ(count, expectedCount) << length << " " << stop << " " << int{behind};
                ASSERT_EQ(value, expected) << length << " " << stop << " " << int{behind};
            }
        }
    }
    // Eight digits and more read as eight.
    const std::uint8_t eight[16] = {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0'};
    std::uint64_t value = 0;
    EXPECT_EQ(ifc_straight::ReadLeadingDigits(eight, value), 8u);
    EXPECT_EQ(value, 12345678u);
}
