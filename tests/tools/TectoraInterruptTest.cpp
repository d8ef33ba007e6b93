// End-to-end runs of the progress window drawn on a terminal and of an interrupt taken as the
// user's cancel request, by `tectora open`, `save` and `check`.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/tools/ToolRun.h"

namespace tectora_interrupt_test {

namespace {

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
// The test host: the tool's command line with the test-only fault options.
const std::string kTestHost = std::string(LINTEL_BIN_DIR) + "/tectora-test";
const std::string kHouse = std::string(LINTEL_SOURCE_DIR) + "/examples/house.ifc";

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

// Every command stops at the poll where the interrupt came, says so and answers 1; the open
// imports nothing, and neither the save nor the check's write touches the file already there.
TEST(TectoraInterruptTest, AnInterruptCancelsTheCommandAndLeavesTheTargetAlone) {
    struct Case {
        const char* name;
        std::string args;  // before " --interrupt-after-polls N"
        std::vector<std::string> lines;
    };
    const std::filesystem::path folder = FreshTestFolder("tectora-interrupt", "cancel");
    const std::string target = (folder / "existing.ifc").string();
    const Case cases[] = {
        {"open", "open " + kHouse,
         {"Process was aborted!", "\nelements: 0\nlibrary parts: 0\n",
          "\nopen: not imported (cancelled)\n"}},
        {"save", "save " + target + " --method 5", {"\nsave: not written (cancelled)\n"}},
        {"open and save", "open " + kHouse + " --save " + target + " --method 5",
         {"\nopen: not imported (cancelled)\nsave: not written (cancelled)\n"}},
        {"check", "check " + kHouse + " --write " + target,
         {"Process was aborted!", "\nThe check was cancelled!\nNothing was written to <" +
                                      target + ">!\n"}},
    };
    for (const char* polls : {"0", "5"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at poll " + polls);
            std::ofstream(target, std::ios::binary) << "the user's file\n";
            const ToolRun run = RunToolKeepingErrorsApart(kTestHost + " " + c.args +
                                                          " --interrupt-after-polls " + polls);
            EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
            for (const std::string& line : c.lines) {
                EXPECT_TRUE(Contains(run.out, line)) << line << "\n----\n" << run.out;
            }
            EXPECT_EQ(ReadFileText(target), "the user's file\n");
            EXPECT_FALSE(std::filesystem::exists(target + ".tmp"));
            EXPECT_FALSE(std::filesystem::exists(target + ".part"));
            EXPECT_EQ(run.err, "") << "no progress is drawn without a terminal";
        }
    }
}

// Through a terminal, the progress window shows as a line redrawn in place with its title,
// phase and percentage, and is cleared when it closes; the report follows on standard output.
TEST(TectoraInterruptTest, TheProgressWindowIsDrawnOnATerminal) {
    if (std::system("command -v script >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no program to run the tool on a terminal";
    }
    const std::filesystem::path folder = FreshTestFolder("tectora-interrupt", "terminal");
    const std::string out = (folder / "out.ifc").string();
    struct Case {
        const char* name;
        std::string args;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"open and save", "open " + kHouse + " --save " + out + " --method 5",
         {"\rReading IFC File - Reading: 0%", "\rWriting IFC File - Writing: ",
          "\r\x1b[K", "\nopen: imported\r\nsave: written\r\n"}},
        {"check", "check " + kHouse,
         {"\rReading IFC File - Reading: 0%", "\rChecking IFC File - Checking: ", "instances: "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = RunTool("script -qec '" + kTool + " " + c.args + "' /dev/null");
        for (const std::string& part : c.shown) {
            EXPECT_TRUE(Contains(run.out, part)) << part << "\n----\n" << run.out;
        }
    }
}

}  // namespace tectora_interrupt_test
