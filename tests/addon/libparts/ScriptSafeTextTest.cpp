// Tests of the rule that makes texts from files safe inside script strings.
#include <gtest/gtest.h>

#include <string>

#include "addon/libparts/ScriptSafeText.h"
#include "addon/libparts/ScriptScanner.h"

TEST(ScriptSafeTextTest, NoTextCanEndItsStringOrStartAStatement) {
    struct Case {
        std::string source;
        std::string written;
    };
    const Case cases[] = {
        {"Door 90", "\"Door 90\""},
        {"a\"\nBODY -1\n!", "\"a' BODY -1 !\""},
        {"tab\there\r\x7f", "\"tab here  \""},
        {"Caf\xe9 'x'", "\"Caf\xe9 'x'\""},
        {std::string(600, 'q'), "\"" + std::string(600, 'q') + "\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.substr(0, 20));
        CXString script;
        AppendScriptString(script, c.source.c_str());
        EXPECT_EQ(std::string(script.CStr()), c.written);

        // The reader takes the string back whole and stops right behind it.
        std::string read(700, '\0');
        std::uint32_t cursor = 0;
        ASSERT_TRUE(ReadScriptString(script.CStr(), cursor, read.data(), 650));
        EXPECT_EQ(cursor, static_cast<std::uint32_t>(script.Length()));
        EXPECT_EQ(std::string(read.c_str()), c.written.substr(1, c.written.size() - 2));
    }
}

TEST(ScriptSafeTextTest, ChangesTextsInPlace) {
    char text[] = "say \"hi\"\r\n";
    EXPECT_EQ(MakeScriptSafe(text), 4);
    EXPECT_STREQ(text, "say 'hi'  ");
    EXPECT_EQ(MakeScriptSafe(nullptr), 0);
    CXString script;
    AppendScriptString(script, nullptr);
    EXPECT_STREQ(script.CStr(), "\"\"");
}
