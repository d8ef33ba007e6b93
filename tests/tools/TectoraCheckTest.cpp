// End-to-end runs of `tectora check` on the shipped example and on small faulty files.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/tools/ToolRun.h"

namespace tectora_check_test {

namespace {

ToolRun RunCheck(const std::string& arguments) {
    return RunTool(std::string(LINTEL_BIN_DIR) + "/tectora check " + arguments);
}

std::string Bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

const std::string kExample = std::string(LINTEL_TEST_DIR) + "/../examples/house.ifc";
const std::string kFixtures = std::string(LINTEL_TEST_DIR) + "/schema/fixtures/";

TEST(TectoraCheckTest, ShippedExampleReadsWithoutMessages) {
    const ToolRun run = RunCheck(kExample);
    EXPECT_EQ(run.out, "instances: 612, errors: 0, warnings: 0\n");
    EXPECT_EQ(run.exitCode, 0);
}

TEST(TectoraCheckTest, WrittenModelChecksAgainAndWritesTheSameBytes) {
    const std::string once = testing::TempDir() + "check_once.ifc";
    const std::string twice = testing::TempDir() + "check_twice.ifc";
    EXPECT_EQ(RunCheck(kExample + " --write " + once).exitCode, 0);
    const ToolRun again = RunCheck(once + " --write " + twice);
    EXPECT_EQ(again.out, "instances: 612, errors: 0, warnings: 0\n");
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_FALSE(Bytes(once).empty());
    EXPECT_EQ(Bytes(twice), Bytes(once));
    std::remove(once.c_str());
    std::remove(twice.c_str());
}

TEST(TectoraCheckTest, ReportsEveryMessageAndAnswersTheExitCode) {
    struct Case {
        std::string arguments;
        std::string out;
        int exitCode;
    };
    const std::string missing = "Error     20028: Instance #9, attribute 1: Missing attribute!\n";
    std::string wallOut;
    for (int i = 0; i < 5; ++i) wallOut += missing;
    for (int attribute : {1, 2, 3, 4, 5, 6, 11, 12}) {
        wallOut += "Error     20046: Instance #9, attribute " + std::to_string(attribute) +
                   ": The attribute shall have a value ($ is not allowed)!\n";
    }
    wallOut +=
        "Error     20046: Instance #9, attribute 10: The attribute shall have a value ($ is "
        "not allowed)! (according to the redeclaration of the attribute in entity "
        "<IfcWall>)\n";
    wallOut += "instances: 1, errors: 14, warnings: 0\n";
    const Case cases[] = {
        {kFixtures + "wall_without_parameters.ifc", wallOut, 2},
        // The report leaves out 10031 about the escaped letter written back; the count keeps it.
        {kFixtures + "accented_name.ifc --write " + testing::TempDir() + "accented_out.ifc",
         "instances: 1, errors: 0, warnings: 1\n", 0},
        {kExample + " --write /nonexistent/house.ifc",
         "</nonexistent/house.ifc> cannot be replaced: No such file or directory!\n"
         "The model could not be written to </nonexistent/house.ifc>!\n"
         "instances: 612, errors: 0, warnings: 0\n",
         1},
        {kFixtures + "other_schema.ifc",
         "The file does not belong to the IFC-schema !\ninstances: 0, errors: 0, warnings: 0\n", 1},
        {kFixtures + "other_schema.ifc --write " + testing::TempDir() + "other_out.ifc",
         "The file does not belong to the IFC-schema !\nNothing was written to <" +
             testing::TempDir() + "other_out.ifc>!\ninstances: 0, errors: 0, warnings: 0\n",
         1},
        {kFixtures + "no_such_file.ifc",
         "Error     20029: <" + kFixtures +
             "no_such_file.ifc>, line 1, column 0: Couldn't open the file!\n"
             "instances: 0, errors: 1, warnings: 0\n",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ToolRun run = RunCheck(c.arguments);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.exitCode, c.exitCode);
    }
}

TEST(TectoraCheckTest, AFileNotReadCompletelyAnswersOneAndWritesNothing) {
    const std::string output = testing::TempDir() + "not_read_out.ifc";
    for (const char* name : {"cut_short.ifc", "no_data_section.ifc"}) {
        SCOPED_TRACE(name);
        const std::string input = std::string(LINTEL_TEST_DIR) + "/tools/fixtures/" + name;
        std::remove(output.c_str());
        const ToolRun written = RunCheck(input + " --write " + output);
        EXPECT_EQ(written.exitCode, 1);
        EXPECT_NE(written.out.find("The file was not read completely!\nNothing was written to <" +
                                   output + ">!\ninstances: "),
                  std::string::npos)
            << written.out;
        EXPECT_FALSE(std::ifstream(output).good());
        EXPECT_FALSE(std::ifstream(output + ".part").good());

        // A file already under the name keeps its bytes.
        std::ofstream(output) << "kept";
        EXPECT_EQ(RunCheck(input + " --write " + output).exitCode, 1);
        EXPECT_EQ(Bytes(output), "kept");

        const ToolRun checked = RunCheck(input);
        EXPECT_EQ(checked.exitCode, 1);
        EXPECT_NE(checked.out.find("The file was not read completely!\ninstances: "),
                  std::string::npos)
            << checked.out;
    }
    std::remove(output.c_str());
}

TEST(TectoraCheckTest, RefusesACommandLineWithoutFile) {
    const ToolRun run = RunCheck("");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.out.find("check needs a file name"), std::string::npos);
}

}  // namespace

}  // namespace tectora_check_test
