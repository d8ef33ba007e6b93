// End-to-end runs of `tectora info --select` on the built add-on.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/ToolRun.h"

namespace {

const std::string kInfo = std::string(LINTEL_BIN_DIR) + "/tectora info --addon " +
                          std::string(LINTEL_BIN_DIR) + "/libLintel.so";

}  // namespace

TEST(TectoraSelectTest, AReadableSelectionLetsTheCommandRunAsWithout) {
    const ToolRun plain = RunTool(kInfo);
    ASSERT_EQ(plain.exitCode, 0) << plain.out;
    const char* const texts[] = {"1:12, 30:4, 33:2@1", "walk=2; 5:1@0 5:2@1", ""};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const ToolRun run = RunTool(kInfo + " --select '" + text + "'");
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, plain.out);
    }
}

TEST(TectoraSelectTest, AnUnreadableSelectionIsReportedAndNoAddOnRuns) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"1:12, x:4",
         "tectora: --select \"1:12, x:4\": entry \"x:4\": expected kind:index or "
         "kind:index@storey\n"},
        {"walk=2 1:1",
         "tectora: --select \"walk=2 1:1\": expected \"walk=N;\" before the entries\n"},
        {"1:2@",
         "tectora: --select \"1:2@\": entry \"1:2@\": expected kind:index or "
         "kind:index@storey\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ToolRun run = RunTool(kInfo + " --select '" + c.text + "'");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, c.message);
    }
}

TEST(TectoraSelectTest, TheOptionWithoutItsTextIsAWrongCommandLine) {
    const ToolRun run = RunTool(kInfo + " --select");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.out.find("tectora: option --select needs a text"), std::string::npos) << run.out;
}
