// FixedFifteen: every double reads as snprintf's "%0.15f" writes it.
#include "addon/text/FixedFifteen.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// Every value formats as snprintf's "%0.15f": exact halves between two last decimals (odd
// multiples of 2^-16 and 2^-17), values just below a carry into the whole part, the edges of
// the fast range, tiny and subnormal values with their sign, and many random bit patterns.
TEST(FixedFifteenTest, ReadsAsPrintfWritesIt) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0x1p-16,
                                  3 * 0x1p-16,
                                  -5 * 0x1p-17,
                                  0.9999999999999995,
                                  0.9999999999999994,
                                  9.9999999999999995,
                                  -0.0000000000000005,
                                  5e-16,
                                  4.9999999999999999e-16,
                                  1e-16,
                                  -1e-300,
                                  DBL_MIN,
                                  DBL_TRUE_MIN,
                                  -DBL_TRUE_MIN,
                                  18446.744073709551615,
                                  18446.744073709552,
                                  0x1p52 - 0.5,
                                  0x1p52,
                                  0x1p53 + 2,
                                  1e20,
                                  -DBL_MAX,
                                  123456.789,
                                  -42.125};
    std::mt19937_64 random(20031);
    for (int k = 0; k < 100000; ++k) {
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value) && std::fabs(value) < 1e30) values.push_back(value);
        // Coordinates of everyday size.
        values.push_back(std::ldexp(static_cast<double>(random() >> 11), -53 + k % 70 - 40));
    }
    char expected[400];
    char written[kFixedFifteenRoom];
    for (double value : values) {
        std::snprintf(expected, sizeof expected, "%0.15f", value);
        char* end = WriteFixedFifteen(value, written);
        ASSERT_EQ(std::string(written, end), std::string(expected)) << std::hexfloat << value;
    }
}

TEST(FixedFifteenTest, KeepsTheLibraryTextsForInfinities) {
    for (double value : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
        char expected[64];
        char* expectedEnd =
            std::to_chars(expected, expected + sizeof expected, value, std::chars_format::fixed, 15)
                .ptr;
        char written[kFixedFifteenRoom];
        char* end = WriteFixedFifteen(value, written);
        EXPECT_EQ(std::string(written, end), std::string(expected, expectedEnd));
    }
}

}  // namespace
