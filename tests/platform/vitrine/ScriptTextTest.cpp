// Tests of reading dialog scripts: the actions and file answers of each line and malformed lines.
#include <gtest/gtest.h>

#include "platform/vitrine/VitrineControl.h"

namespace {

TEST(ScriptTextTest, ReadsEveryKindOfLine) {
    Vitrine::ResetDialogs();
    std::string error;
    ASSERT_TRUE(
        Vitrine::LoadScriptText("# options for the export\r\n"
                                "32550 value 2 1\n"
                                "\n"
                                "32511 text 5 Jane  Doe\n"
                                "32510 click 6 2\n"
                                "32510 doubleclick 6 1\n"
                                "32580 click 1\n"
                                "file /data/house.ifc\n"
                                "file cancel\n",
                                &error))
        << error;
    EXPECT_EQ(Vitrine::PendingActionCount(), 5u);
    Vitrine::ResetDialogs();
}

TEST(ScriptTextTest, RefusesAMalformedLineAndNamesIt) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"32580 click 1\nbad click 1\n", "line 2: expected a dialog id or \"file\""},
        {"32580 click x\n", "line 1: expected an item number"},
        {"32580 value 2\n", "line 1: expected a number after the item"},
        {"32580 press 2\n", "line 1: expected click, doubleclick, value or text"},
        {"file\n", "line 1: expected a path or \"cancel\" after \"file\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Vitrine::ResetDialogs();
        std::string error;
        EXPECT_FALSE(Vitrine::LoadScriptText(c.script, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(Vitrine::PendingActionCount(), 0u) << "nothing of a bad script is played";
    }
    std::string error;
    EXPECT_FALSE(Vitrine::LoadScriptFile("/nonexistent/script.txt", &error));
    EXPECT_EQ(error, "/nonexistent/script.txt: cannot be read: No such file or directory");
}

}  // namespace
