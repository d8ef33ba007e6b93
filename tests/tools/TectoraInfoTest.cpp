// End-to-end runs of `tectora info` on the built add-on, compared with the expected report.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/tools/ToolRun.h"

namespace tectora_info_test {

namespace {

std::string Fixture(const std::string& name) {
    std::ifstream file(std::string(LINTEL_TEST_DIR) + "/tools/fixtures/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
const std::string kLintel = std::string(LINTEL_BIN_DIR) + "/libLintel.so";

}  // namespace

TEST(TectoraInfoTest, PrintsWhatTheAddOnAnsweredRegisteredAndInstalledPerApplicationKind) {
    struct Case {
        const char* kind;
        const char* expected;
    };
    const Case cases[] = {
        {"0", "info_kind0.txt"}, {"2", "info_kind2.txt"}, {"5", "info_kind5.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const ToolRun run = RunTool(kTool + " info --addon " + kLintel + " --kind " + c.kind);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, Fixture(c.expected));
    }
}

TEST(TectoraInfoTest, WrongCommandLinesAndMissingAddOnsAreReported) {
    struct Case {
        std::string args;
        int exitCode;
        std::string message;
    };
    const Case cases[] = {
        {"", 2, "tectora: no command given"},
        {"close", 2, "tectora: unknown command \"close\""},
        {"open", 2, "tectora: FILE is required"},
        {"info --kind x", 2, "tectora: --kind expects a number, found \"x\""},
        {"info --addon", 2, "tectora: option --addon needs a path"},
        {"info --addon /no/such/libAddOn.so", 1, "tectora: cannot load /no/such/libAddOn.so"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const ToolRun run = RunTool(kTool + " " + c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
    }
}

TEST(TectoraInfoTest, TheAddOnLoadsAndRegistersWhenTheIOLibraryIsMissing) {
    // A folder with the tool and the add-on but without the I/O library beside them.
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("tectora-without-io-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy_file(kTool, folder / "tectora");
    fs::copy_file(kLintel, folder / "libLintel.so");
    ASSERT_FALSE(fs::exists(folder / "libPortway.so"));
    const ToolRun run = RunTool((folder / "tectora").string() + " info");
    fs::remove_all(folder);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, Fixture("info_kind0.txt"));
}

TEST(TectoraInfoTest, LoadsPlinthBesideLintelByDefault) {
    const ToolRun run = RunTool(kTool + " info");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, Fixture("info_with_plinth.txt"));
}

}  // namespace tectora_info_test
