// Tests of text copy, bounded copy, comparison and search.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/vxroot/ch03Manager.h"

TEST(ch03ManagerTest, ComparesExactlyOrIgnoringAsciiCase) {
    struct Case {
        const char* a;
        std::int32_t lengthA;
        const char* b;
        std::int32_t lengthB;
        std::int32_t mode;
        int sign;
    };
    const Case cases[] = {
        {"IfcWall", -1, "IFCWALL", -1, 1, 0},
        {"IfcWall", -1, "IFCWALL", -1, 0, 1},
        {"abc", -1, "abd", -1, 1, -1},
        {"ab", -1, "abc", -1, 1, -1},
        {"abcX", 3, "ABCY", 3, 1, 0},
        {"\xE9", -1, "\xC9", -1, 1, 1},  // only ASCII letters fold
        {nullptr, -1, "", -1, 1, 0},
        {"[", -1, "{", -1, 1, -1},
        // A length past the terminator stops there; a shorter one cuts the text.
        {"ab", 9, "AB", -1, 1, 0},
        {"abc", 2, "ab", -1, 1, 0},
        {"abc", 2, "abc", -1, 1, -1},
        {"abc", -1, "ab", 0, 1, 1},
        {"x", 0, nullptr, -1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a ? c.a : "(null)") + " / " + (c.b ? c.b : "(null)"));
        const std::int32_t answer = ch03Manager::Compare(c.a, c.lengthA, c.b, c.lengthB, c.mode, 0);
        EXPECT_EQ((answer > 0) - (answer < 0), c.sign);
    }
}

TEST(ch03ManagerTest, BoundedCopyAlwaysTerminates) {
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(ch03Manager::CopyN(buffer, "a long text", 4), 3);
    EXPECT_STREQ(buffer, "a l");
    EXPECT_EQ(buffer[4], 'x');
    EXPECT_EQ(ch03Manager::CopyN(buffer, nullptr, 8), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(ch03Manager::CopyN(buffer, "abc", 0), 0);
    EXPECT_EQ(ch03Manager::Copy(buffer, "ifc"), 3);
    EXPECT_STREQ(buffer, "ifc");
    EXPECT_EQ(ch03Manager::Copy(nullptr, "ifc"), 0);
}

TEST(ch03ManagerTest, FindsTextsAndTheLastCharacter) {
    EXPECT_EQ(ch03Manager::FindText("FILE_SCHEMA", "xx file_schema(('IFC151'))", -1, 1, 0), 3);
    EXPECT_EQ(ch03Manager::FindText("FILE_SCHEMA", "xx file_schema", -1, 0, 0), -1);
    EXPECT_EQ(ch03Manager::FindText("SCHEMA", "FILE_SCHEMA", 8, 1, 0), -1);
    EXPECT_EQ(ch03Manager::FindText("", "abc", -1, 1, 0), 0);
    EXPECT_EQ(ch03Manager::FindLastChar("a.b.ifc", '.'), 3);
    EXPECT_EQ(ch03Manager::FindLastChar("noext", '.'), -1);
    EXPECT_EQ(ch03Manager::FindLastChar(nullptr, '.'), -1);
}
