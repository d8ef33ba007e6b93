// Tests of CXString: growth rules, block ownership, appends, number texts and formatting.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "addon/text/CXString.h"

TEST(CXStringTest, NormalisesGrowthToMultiplesOfEightWithinRange) {
    struct Case {
        int growth;
        int stored;
    };
    const Case cases[] = {{100, 104}, {3000, 3000}, {32, 32}, {33, 40}, {65536, 65536},
                          {31, 256},  {65537, 256}, {0, 256}, {-8, 256}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.growth);
        CXString text;
        text.SetGrowth(c.growth);
        EXPECT_EQ(text.Growth(), c.stored);
        EXPECT_FALSE(text.HasBlock());
    }
}

TEST(CXStringTest, RoundsReservedCapacityToTheGrowth) {
    struct Case {
        int growth;
        int request;
        int capacity;
    };
    const Case cases[] = {
        {256, 1, 256},   {256, 0, 0},     {256, -5, 256},  {100, 200, 208},
        {100, 104, 104}, {3000, 1, 3000}, {256, 257, 512}, {256, 512, 512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.growth) + "/" + std::to_string(c.request));
        CXString text;
        text.SetGrowth(c.growth);
        EXPECT_TRUE(text.Reserve(c.request));
        EXPECT_EQ(text.Capacity(), c.capacity);
        EXPECT_EQ(text.HasBlock(), c.capacity > 0);
        EXPECT_STREQ(text.CStr(), "");
    }
}

TEST(CXStringTest, ReserveKeepsTextAndNeverShrinks) {
    CXString text("abc");
    ASSERT_EQ(text.Capacity(), 256);
    EXPECT_TRUE(text.Reserve(700));
    EXPECT_EQ(text.Capacity(), 768);
    EXPECT_STREQ(text.CStr(), "abc");
    EXPECT_EQ(text.Length(), 3);
    EXPECT_TRUE(text.Reserve(10));
    EXPECT_EQ(text.Capacity(), 768);
}

TEST(CXStringTest, ConstructorsChooseTheirBlocks) {
    const CXString none;
    EXPECT_FALSE(none.HasBlock());
    EXPECT_EQ(none.Growth(), 256);

    const CXString fromNull(static_cast<const char*>(nullptr));
    EXPECT_FALSE(fromNull.HasBlock());
    EXPECT_EQ(fromNull.Capacity(), 0);

    const CXString fromEmpty("");
    EXPECT_EQ(fromEmpty.Capacity(), 256);
    EXPECT_EQ(fromEmpty.Length(), 0);

    const std::string longText(300, 'x');
    const CXString fromLong(longText.c_str());
    EXPECT_EQ(fromLong.Capacity(), 512);
    EXPECT_EQ(fromLong.Length(), 300);

    const CXString sized(100, 100);
    EXPECT_EQ(sized.Growth(), 104);
    EXPECT_EQ(sized.Capacity(), 104);
    EXPECT_STREQ(sized.CStr(), "");

    const CXString script(3000, 3000);
    EXPECT_EQ(script.Capacity(), 3000);
}

TEST(CXStringTest, CopyAlwaysHasItsOwnBlock) {
    CXString source(100, 100);
    source.Assign("wall");
    const CXString copy(source);
    EXPECT_EQ(copy.Growth(), 104);
    EXPECT_EQ(copy.Capacity(), 104);
    EXPECT_STREQ(copy.CStr(), "wall");
    EXPECT_NE(copy.CStr(), source.CStr());

    const CXString none;
    const CXString copyOfNone(none);
    EXPECT_TRUE(copyOfNone.HasBlock());
    EXPECT_EQ(copyOfNone.Capacity(), 256);
    EXPECT_EQ(copyOfNone.Length(), 0);
}

TEST(CXStringTest, AssignReplacesOrClears) {
    CXString text("old text");
    text.Assign("new");
    EXPECT_STREQ(text.CStr(), "new");
    EXPECT_EQ(text.Length(), 3);

    text.Assign(static_cast<const char*>(nullptr));
    EXPECT_STREQ(text.CStr(), "");
    EXPECT_EQ(text.Length(), 0);
    EXPECT_EQ(text.Capacity(), 256);

    CXString other("other");
    text = other;
    EXPECT_STREQ(text.CStr(), "other");
    text = "plain";
    EXPECT_STREQ(text.CStr(), "plain");
}

TEST(CXStringTest, AssigningItsOwnTextKeepsTheBlock) {
    CXString text("same");
    const char* block = text.CStr();
    text.Assign(text.CStr());
    EXPECT_EQ(text.CStr(), block);
    EXPECT_STREQ(text.CStr(), "same");
    text.Assign(text.CStr() + 2);
    EXPECT_STREQ(text.CStr(), "me");
    text = text;
    EXPECT_STREQ(text.CStr(), "me");
}

TEST(CXStringTest, AppendsChainAndRecountTheLength) {
    CXString text;
    text.Append("ab").Append("").Append(static_cast<const char*>(nullptr)).AppendInt(-42);
    EXPECT_STREQ(text.CStr(), "ab-42");
    EXPECT_EQ(text.Length(), 5);

    CXString other("cd");
    text.Append(other).Append(CXString());
    EXPECT_STREQ(text.CStr(), "ab-42cd");
    EXPECT_EQ(text.Length(), 7);
}

TEST(CXStringTest, AppendingNothingAllocatesNothing) {
    CXString text;
    text.Append("").Append(static_cast<const char*>(nullptr)).Append(CXString());
    text.AppendN("abc", 0).AppendN(nullptr, 3).AppendN("", 3);
    EXPECT_FALSE(text.HasBlock());
    EXPECT_EQ(text.Length(), 0);
}

TEST(CXStringTest, AppendNTakesAtMostNCharacters) {
    struct Case {
        const char* text;
        int n;
        const char* result;
    };
    const Case cases[] = {{"abcdef", 3, "abc"}, {"ab", 10, "ab"}, {"abc", -1, ""}, {"abc", 1, "a"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CXString text;
        text.AppendN(c.text, c.n);
        EXPECT_STREQ(text.CStr(), c.result);
        EXPECT_EQ(text.Length(), static_cast<int>(std::strlen(c.result)));
    }
}

TEST(CXStringTest, AppendingItsOwnTextDoublesIt) {
    CXString text("abc");
    text.Append(text);
    EXPECT_STREQ(text.CStr(), "abcabc");
    const std::string big(200, 'y');
    text.Assign(big.c_str());
    text.Append(text.CStr());
    EXPECT_EQ(std::string(text.CStr()), big + big);
    EXPECT_EQ(text.Length(), 400);
}

TEST(CXStringTest, ManyAppendsFillOneBlockAndKeepTheLength) {
    CXString text(3000, 3000);
    std::string expected;
    for (int i = 0; i < 999; ++i) {
        text.Append("ab").AppendInt(i % 10);
        expected += "ab" + std::to_string(i % 10);
    }
    EXPECT_EQ(text.Capacity(), 3000);
    EXPECT_EQ(text.Length(), 2997);
    EXPECT_EQ(std::string(text.CStr()), expected);
    text.Append("xyz");
    EXPECT_EQ(text.Capacity(), 6000);
    EXPECT_EQ(text.Length(), 3000);
    EXPECT_EQ(std::string(text.CStr()), expected + "xyz");
}

TEST(CXStringTest, AppendDoubleWritesFifteenDecimalsWithoutExponent) {
    struct Case {
        double value;
        std::string text;
    };
    const Case cases[] = {
        {1.5, "1.500000000000000"},
        {-0.25, "-0.250000000000000"},
        {0.0, "0.000000000000000"},
        {1e20, "100000000000000000000.000000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CXString text;
        text.AppendDouble(c.value);
        EXPECT_EQ(std::string(text.CStr()), c.text);
    }
}

// The text of every value is the one "%0.15f" gives: values of every magnitude, halves of the
// last decimal (rounded to even), the smallest steps and the values around 2^52.
TEST(CXStringTest, AppendDoubleRoundsAsPrintfDoesAtEveryMagnitude) {
    std::vector<double> values = {-0.0, 5e-16, 1.5e-15, 2.5e-15, -2.5e-15, 0.1, 0.7, 1e-300,
                                  4503599627370495.5, 4503599627370496.0, 9007199254740993.0,
                                  std::numeric_limits<double>::denorm_min(), 123456.0000000000005};
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        const double unit = std::ldexp(1.0, static_cast<int>(random() % 120) - 80);
        const double value = static_cast<double>(static_cast<std::int64_t>(random() % 2000001) -
                                                 1000000) * unit / 7.0;
        values.push_back(value);
        values.push_back(std::ldexp(static_cast<double>(random() % 4096), -52));
    }
    for (const double value : values) {
        char expected[400];
        std::snprintf(expected, sizeof expected, "%0.15f", value);
        CXString text;
        text.AppendDouble(value);
        ASSERT_STREQ(text.CStr(), expected) << std::hexfloat << value;
    }
}

TEST(CXStringTest, AppendDoubleKeepsEveryDigitOfAHugeNumber) {
    CXString text;
    text.AppendDouble(1e70);
    const std::string written = text.CStr();
    EXPECT_EQ(written.size(), 87u);
    EXPECT_EQ(text.Length(), 87);
    EXPECT_EQ(written.find('e'), std::string::npos);
    EXPECT_EQ(written.substr(71), ".000000000000000");
}

TEST(CXStringTest, FormatReplacesTheTextInAtLeastAKilobyte) {
    CXString text("old");
    text.Format("%s #%d", "IFCWALL", 12);
    EXPECT_STREQ(text.CStr(), "IFCWALL #12");
    EXPECT_EQ(text.Length(), 11);
    EXPECT_EQ(text.Capacity(), 1024);

    text.Format(nullptr);
    EXPECT_STREQ(text.CStr(), "");
    EXPECT_GE(text.Capacity(), 1024);
}

TEST(CXStringTest, FormatGrowsForALongText) {
    const std::string name(3000, 'n');
    CXString text;
    text.Format("<%s>", name.c_str());
    EXPECT_EQ(text.Length(), 3002);
    EXPECT_EQ(std::string(text.CStr()), "<" + name + ">");
}

TEST(CXStringTest, FreeAndClearTreatTheBlockDifferently) {
    CXString text(100, 100);
    text.Assign("abc");
    text.Clear();
    EXPECT_EQ(text.Capacity(), 104);
    EXPECT_EQ(text.Length(), 0);
    text.Assign("abc");
    text.Free();
    EXPECT_FALSE(text.HasBlock());
    EXPECT_EQ(text.Capacity(), 0);
    EXPECT_EQ(text.Length(), 0);
    EXPECT_EQ(text.Growth(), 104);

    text.Reset(256, 256);
    EXPECT_EQ(text.Capacity(), 256);
    EXPECT_EQ(text.Growth(), 256);
}

TEST(CXStringTest, IsEqualComparesLengthBlockAndLetterCase) {
    struct Case {
        const char* left;
        const char* right;
        bool equal;
    };
    const Case cases[] = {
        {nullptr, nullptr, true}, {nullptr, "", false},     {"", "", true},
        {"Wall", "WALL", true},   {"Wall", "Walls", false}, {"Wall", "Wale", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.left ? c.left : "(null)") + "/" +
                     (c.right ? c.right : "(null)"));
        const CXString left(c.left);
        const CXString right(c.right);
        EXPECT_EQ(left.IsEqual(right), c.equal);
        EXPECT_EQ(right.IsEqual(left), c.equal);
    }
}
