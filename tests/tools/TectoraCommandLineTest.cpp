// End-to-end runs of the tool's command line: help, faulty lines and the global options.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/tools/ToolRun.h"

namespace tectora_command_line_test {

namespace {

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
const std::string kLintel = std::string(LINTEL_BIN_DIR) + "/libLintel.so";

std::string Bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

TEST(TectoraCommandLineTest, HelpPrintsTheUsageOnStandardOutputAndSucceeds) {
    struct Case {
        const char* args;
        const char* usage;
        const char* shows;
    };
    const Case cases[] = {
        {"--help", "Usage: tectora [OPTIONS] [SUBCOMMAND]", "--select TEXT"},
        {"-h", "Usage: tectora [OPTIONS] [SUBCOMMAND]", "check"},
        {"check --help", "Usage: tectora check [OPTIONS] [FILE]", "--write OUT"},
        {"info --help", "Usage: tectora info [OPTIONS]", "--kind N"},
        {"--json out.json info --addon x.so --help", "Usage: tectora info [OPTIONS]", "--addon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const ToolRun run = RunToolKeepingErrorsApart(kTool + " " + c.args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_NE(run.out.find(c.usage), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(c.shows), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "");
    }
    EXPECT_FALSE(std::ifstream("out.json").good());
}

TEST(TectoraCommandLineTest, AFaultyLineNamesTheWordAndShowsTheUsageOnStandardError) {
    struct Case {
        const char* args;
        const char* message;
        const char* usage;
    };
    const Case cases[] = {
        {"info --frob", "unknown option --frob", "Usage: tectora info"},
        {"--frob info", "unknown option --frob", "Usage: tectora info"},
        {"check a.ifc --frob", "unknown option --frob", "Usage: tectora check"},
        {"check --frob", "unknown option --frob", "Usage: tectora check"},
        {"info --json", "option --json needs a file", "Usage: tectora info"},
        {"--dialogs", "option --dialogs needs a script", "Usage: tectora [OPTIONS]"},
        {"info --options-folder", "option --options-folder needs a path", "Usage: tectora info"},
        {"info --kind", "option --kind needs a number", "Usage: tectora info"},
        {"check a.ifc --write", "option --write needs a file name", "Usage: tectora check"},
        {"info extra", "unexpected argument \"extra\"", "Usage: tectora info"},
        {"info check", "unexpected argument \"check\"", "Usage: tectora info"},
        {"check a.ifc b.ifc", "unexpected argument \"b.ifc\"", "Usage: tectora check"},
        {"--json x.json check a.ifc", "option --json does not apply to check",
         "Usage: tectora check"},
        {"save", "OUT is required", "Usage: tectora save"},
        {"save a.ifc --method 3", "--method expects 4 or 5, found 3", "Usage: tectora save"},
        {"save a.ifc --method four", "--method expects a number, found \"four\"",
         "Usage: tectora save"},
        {"open a.ifc --method 5", "--method requires --save", "Usage: tectora open"},
        {"open a.ifc --menu x", "--menu expects a number", "Usage: tectora open"},
        {"open a.ifc --delete storey:up", "entry \"storey:up\": expected storey:<index>",
         "Usage: tectora open"},
        {"open a.ifc --delete 1", "entry \"1\": expected kind:index", "Usage: tectora open"},
        {"save a.ifc --clock 2003-02-29T10:20:30", "--clock expects YYYY-MM-DDTHH:MM:SS",
         "Usage: tectora save"},
        {"--guid-seed -1 save a.ifc", "--guid-seed expects a number", "Usage: tectora save"},
        {"info --host-version 3", "--host-version expects CODE,RELEASE, found \"3\"",
         "Usage: tectora info"},
        {"--clock 2003-07-04T10:20:30 check a.ifc", "option --clock does not apply to check",
         "Usage: tectora check"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const ToolRun run = RunToolKeepingErrorsApart(kTool + " " + c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("tectora: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.usage), std::string::npos) << run.err;
    }
}

TEST(TectoraCommandLineTest, GlobalOptionsTakeEffectBeforeOrAfterTheCommand) {
    const std::string folder = testing::TempDir() + "tectora-global-" + std::to_string(getpid());
    const std::string before = folder + "-before.json";
    const std::string after = folder + "-after.json";
    const ToolRun first =
        RunTool(kTool + " --json " + before + " --select 1:2 info --addon " + kLintel);
    const ToolRun second =
        RunTool(kTool + " info --select 1:2 --addon " + kLintel + " --json " + after);
    EXPECT_EQ(first.exitCode, 0) << first.out;
    EXPECT_EQ(second.exitCode, 0) << second.out;
    EXPECT_EQ(first.out, second.out);
    EXPECT_NE(Bytes(before).find("\"storeys\""), std::string::npos);
    EXPECT_EQ(Bytes(before), Bytes(after));
    std::remove(before.c_str());
    std::remove(after.c_str());
}

// The tool users run holds no entry of the test harness: the variable through which it once took
// a socket to serve commands over, whatever its value, leaves the command to run as usual.
TEST(TectoraCommandLineTest, TheHarnessServerVariableChangesNothing) {
    const std::string check = kTool + " check " + LINTEL_TEST_DIR + "/../examples/house.ifc";
    const ToolRun plain = RunToolKeepingErrorsApart(check);
    ASSERT_EQ(plain.out, "instances: 612, errors: 0, warnings: 0\n");
    ASSERT_EQ(plain.exitCode, 0);
    for (const char* value : {"abc", "", "0", "1", "3", "-1"}) {
        SCOPED_TRACE(value);
        const ToolRun run =
            RunToolKeepingErrorsApart(std::string("TECTORA_SERVE_FD='") + value + "' " + check);
        EXPECT_EQ(run.out, plain.out);
        EXPECT_EQ(run.err, plain.err);
        EXPECT_EQ(run.exitCode, plain.exitCode);
    }
}

}  // namespace tectora_command_line_test
