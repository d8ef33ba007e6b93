// StatementText: parts put together in the buffer read as the same parts appended one by one.
#include "brep/StatementText.h"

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

TEST(StatementTextTest, PartsReadAsAppendedOneByOne) {
    const std::string longPart(700, 'x');  // longer than the buffer: goes to the line directly
    const std::string nearlyFull(505, 'y');
    struct Case {
        const char* name;
        void (*build)(StatementText&, const std::string&, const std::string&);
        void (*expect)(CXString&, const std::string&, const std::string&);
    };
    const Case cases[] = {
        {"ints and literals",
         [](StatementText& t, const std::string&, const std::string&) {
             t.Put("EDGE ").PutInt(1).Put(", ").PutInt(-2147483647 - 1).Put("    !#").PutInt(0);
         },
         [](CXString& s, const std::string&, const std::string&) {
             s.Append("EDGE ").AppendInt(1).Append(", ").AppendInt(-2147483647 - 1);
             s.Append("    !#").AppendInt(0);
         }},
        {"doubles between literals",
         [](StatementText& t, const std::string&, const std::string&) {
             t.Put("VERT ").PutDouble(0.1).Put(", ").PutDouble(-2.5e300).Put("\n");
         },
         [](CXString& s, const std::string&, const std::string&) {
             s.Append("VERT ").AppendDouble(0.1).Append(", ").AppendDouble(-2.5e300).Append("\n");
         }},
        {"a part longer than the buffer keeps its place",
         [](StatementText& t, const std::string& longText, const std::string& nearly) {
             t.Put("A").Put(longText).Put(nearly).PutInt(123456789).Put(longText).Put("Z");
         },
         [](CXString& s, const std::string& longText, const std::string& nearly) {
             s.Append("A").Append(longText.c_str()).Append(nearly.c_str()).AppendInt(123456789);
             s.Append(longText.c_str()).Append("Z");
         }},
    };
    for (const Case& c : cases) {
        CXString line(3000, 3000);
        line.Append("left over from the previous statement");
        {
            StatementText text(line);
            c.build(text, longPart, nearlyFull);
        }
        CXString expected(3000, 3000);
        c.expect(expected, longPart, nearlyFull);
        EXPECT_STREQ(line.CStr(), expected.CStr()) << c.name;
        EXPECT_EQ(line.Length(), expected.Length()) << c.name;
    }
}

TEST(StatementTextTest, DoublesReadAsAppendDoubleWritesThem) {
    // Halfway cases, a negative zero, tiny, large and the largest values.
    const double values[] = {0.0,     -0.0,          0.1,      -2.5,    1.0000000000000005,
                             5e-16,   -1.5e-15,      123456.789, 0x1p52, 0x1p60 + 3.0,
                             1e300,   -1.7976931348623157e308};
    for (double value : values) {
        CXString line(3000, 3000);
        {
            StatementText text(line);
            text.Put("v ").PutDouble(value).Put(";");
        }
        CXString expected(3000, 3000);
        expected.Append("v ").AppendDouble(value).Append(";");
        EXPECT_STREQ(line.CStr(), expected.CStr()) << value;
    }
}

// Every value formats as snprintf's "%0.15f": exact halves between two last decimals (odd
// multiples of 2^-16 and 2^-17), values just below a carry into the whole part, the edges of
// the fast range, tiny and subnormal values with their sign, and many random bit patterns.
TEST(StatementTextTest, FixedFifteenReadsAsPrintfWritesIt) {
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

TEST(StatementTextTest, FixedFifteenKeepsTheLibraryTextsForInfinities) {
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
