// Tests of the scanner operations that read generated scripts back.
#include <gtest/gtest.h>

#include <string>

#include "addon/libparts/ScriptScanner.h"

TEST(ScriptScannerTest, ReadsNumbersAndIntegers) {
    struct Case {
        const char* text;
        bool isInt;
        bool ok;
        double value;
        std::uint32_t cursor;
    };
    const Case cases[] = {
        {"  !c\n  12.5,", false, true, 12.5, 11},
        {"-3]", true, true, -3, 2},
        {"-3]", false, false, 0, 2},
        {"7", true, true, 7, 1},
        {"7", false, true, 7, 1},
        {".5)", false, true, 0.5, 2},
        {"5.=", false, true, 5, 2},
        {"1.2.3", false, false, 0, 3},
        {"-,", false, false, 0, 1},
        {"12a", true, false, 0, 2},
        {"1e5", false, false, 0, 1},
        {"99999999999", true, false, 0, 9},
        {"  ! only a comment", true, false, 0, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.isInt ? " as integer" : " as number"));
        std::uint32_t cursor = 0;
        if (c.isInt) {
            std::int32_t value = 99;
            EXPECT_EQ(ReadScriptInt(c.text, cursor, value), c.ok);
            EXPECT_EQ(value, static_cast<std::int32_t>(c.value));
        } else {
            double value = 99.0;
            EXPECT_EQ(ReadScriptNumber(c.text, cursor, value), c.ok);
            EXPECT_EQ(value, c.value);
        }
        EXPECT_EQ(cursor, c.cursor);
    }
}

TEST(ScriptScannerTest, ReadsNamesUpperCasedWithinTheirLength) {
    struct Case {
        const char* text;
        bool ok;
        const char* name;
        std::uint32_t cursor;
    };
    const Case cases[] = {
        {"wallHole2 ", true, "WALLHOLE2", 9},
        {"abcdefghijklmnopqrstuvwxy", false, "ABCDEFGHIJKLMNOPQRS", 19},
        {"abcdefghijklmnopqrs", true, "ABCDEFGHIJKLMNOPQRS", 19},
        {"  2abc", false, "", 2},
        {"\x80name", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char name[20] = {};
        std::uint32_t cursor = 0;
        EXPECT_EQ(ReadScriptName(c.text, cursor, name, 19), c.ok);
        EXPECT_STREQ(name, c.name);
        EXPECT_EQ(cursor, c.cursor);
    }
}

TEST(ScriptScannerTest, ReadsStringsAndPunctuation) {
    char out[8] = {};
    std::uint32_t cursor = 0;
    EXPECT_FALSE(ReadScriptString("\"abc", cursor, out, 7));
    EXPECT_STREQ(out, "abc");
    cursor = 0;
    EXPECT_FALSE(ReadScriptString("\"ab\ncd\"", cursor, out, 7));
    cursor = 0;
    EXPECT_FALSE(ReadScriptString("\"abcdefghij\"", cursor, out, 7));
    EXPECT_STREQ(out, "abcdefg");
    cursor = 0;
    EXPECT_FALSE(ReadScriptString("abc", cursor, out, 7));
    EXPECT_STREQ(out, "");
    cursor = 0;
    ASSERT_TRUE(ReadScriptString(" \"a b\" ,", cursor, out, 7));
    EXPECT_STREQ(out, "a b");
    EXPECT_EQ(cursor, 6u);

    const char* text = " , ! note\n x ,";
    cursor = 0;
    EXPECT_TRUE(SkipScriptComma(text, cursor));
    EXPECT_EQ(text[cursor], 'x');
    EXPECT_FALSE(SkipScriptComma(text, cursor));
    EXPECT_EQ(text[cursor], 'x');
    EXPECT_FALSE(ExpectScriptChar(text, cursor, ','));
    EXPECT_EQ(cursor, 12u);                       // one behind the mismatch
    EXPECT_FALSE(SkipScriptComma(text, cursor));  // the text ends after the comma
    std::uint32_t end = 0;
    EXPECT_FALSE(SkipScriptBlanks(" \t\r\n! a\n!b", end));
}
