// End-to-end saves of zones: each written as an IfcSpace with its own property sets, quantities
// and boundaries (physical along the walls), record for record as the golden has them, or kept
// as it was when saved into the file it came from unchanged.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

namespace tectora_save_spaces_test {

namespace {

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
const std::string kFixtures = std::string(LINTEL_TEST_DIR) + "/extrusions/fixtures/";
const std::string kSpaces = kFixtures + "spaces.ifc";
// The synchronize choice (GlobalIds kept), then the options.
const std::string kNoReloading = "32610 value 7 1\n32610 click 1\n32560 value 2 2\n32580 click 1\n";
const std::string kReloadOriginal =
    "32610 value 5 1\n32610 click 1\n32560 value 2 2\n32580 click 1\n";

std::size_t Count(const std::string& text, const std::regex& pattern) {
    return static_cast<std::size_t>(std::distance(
        std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()));
}

// Opens the file (spaces.ifc unless named) in a fresh folder and saves it with the dialog script;
// answers the run, the saved text (without CR) and the saved file's path.
ToolRun SaveSpaces(const std::string& name, const std::string& script, std::string* saved,
                   std::string* path, const std::string& source = kSpaces) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) /
                                         ("tectora-spaces-" + std::to_string(getpid())) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "library");
    std::filesystem::create_directories(folder / "options");
    std::ofstream(folder / "dialogs.txt") << script;
    const ToolRun run = RunToolKeepingErrorsApart(
        "cd " + folder.string() + " && " + kTool + " open " + source +
        " --library-folder library --options-folder options --dialogs dialogs.txt"
        " --clock 2003-07-04T10:20:30 --guid-seed 1 --save out.ifc");
    *path = (folder / "out.ifc").string();
    *saved = ReadFileText(*path);
    std::erase(*saved, '\r');
    return run;
}

}  // namespace

TEST(TectoraSaveSpacesTest, AZoneIsWrittenAsASpaceWithItsSetsQuantitiesAndBoundaries) {
    std::string saved;
    std::string path;
    const ToolRun run = SaveSpaces("new", kNoReloading, &saved, &path);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(SavedDataSection(saved), ReadTextWithoutCr(kFixtures + "spaces-saved.txt"));
    const std::regex space(
        R"(\n#\d+ = IFCSPACE \('0SpacSpace0000000074', #\d+, \(#\d+\), \(#\d+\), \(#\d+\), #\d+, )"
        R"(#\d+, \$, \$, \.OCCUPIED\., \((#\d+(, )?){6}\), 14000\., 12\., 30\., 2500\.\);)");
    EXPECT_EQ(Count(saved, space), 1u) << saved;
    // Physical along the two walls, each linked to its wall; virtual elsewhere.
    EXPECT_EQ(Count(saved, std::regex(R"(\n#\d+ = IFCSPACEBOUNDARY \([^\n]*, \$, \.T\., \$\);)")),
              2u)
        << saved;
    EXPECT_EQ(Count(saved, std::regex(R"(\n#\d+ = IFCSPACEBOUNDARY \([^\n]*, #\d+, \$, \$, \.F\., )"
                                      R"(\$\);)")),
              4u);
    std::smatch match;
    for (const char* wall : {"0SpacW10000000000035", "0SpacW20000000000048"}) {
        SCOPED_TRACE(wall);
        ASSERT_TRUE(std::regex_search(
            saved, match, std::regex(std::string(R"(\n(#\d+) = IFCWALL \(')") + wall + "'")));
        EXPECT_EQ(
            Count(saved, std::regex(R"(\n#\d+ = IFCRELSEPARATESSPACES \('[^']+', #\d+, \(\), )"
                                    R"(\.F\., \.F\., )" +
                                    match[1].str() + R"(, \(#\d+\)\);)")),
            1u);
    }
    EXPECT_EQ(Count(saved, std::regex(R"(\n#\d+ = IFCPROPERTYTYPEDEF \('[^']+', #\d+, )"
                                      R"('Pset_SpaceOccupied', 'IfcSpace', 'OCCUPIED', \$, )"
                                      R"(\.CROSSDOMAIN\., \(\), \$\);)")),
              1u);
    EXPECT_EQ(Count(saved, std::regex(R"('SpaceName', IFCDESCRIPTIVEMEASURE \('Office'\))")), 1u);
    EXPECT_EQ(Count(saved, std::regex(R"('SpaceNumber', IFCDESCRIPTIVEMEASURE \('0\.01'\))")), 1u);
    EXPECT_EQ(Count(saved, std::regex(R"('Occupants', IFCINTEGER \(0\))")), 1u);
    EXPECT_EQ(Count(saved, std::regex(R"(\n#\d+ = IFCOWNERHISTORY \([^\n]*'Office', #\d+\);)")),
              1u);
    const ToolRun check = RunToolKeepingErrorsApart(kTool + " check " + path);
    EXPECT_NE(check.out.find(", errors: 0,"), std::string::npos) << check.out;
}

// Two round spaces written anew: each is written as the circle it is, not as four arcs of it, and
// read again it begins at the point the host had first.
TEST(TectoraSaveSpacesTest, ARoundSpaceWrittenAnewIsACircle) {
    std::string saved;
    std::string path;
    const ToolRun run =
        SaveSpaces("round", kNoReloading, &saved, &path, kFixtures + "twin-round-spaces.ifc");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    for (const char* radius : {"1957\\.", "1000\\."}) {
        EXPECT_EQ(Count(saved, std::regex(std::string(R"(\n#\d+ = IFCCIRCLEPROFILEDEF \(#\d+, )"
                                                      R"(\.AREA\., )") +
                                          radius + R"(\d*\);)")),
                  1u)
            << radius << "\n" << saved;
    }
    EXPECT_EQ(Count(saved, std::regex("IFCTRIMMEDCURVE")), 0u) << saved;
    const ToolRun check = RunToolKeepingErrorsApart(kTool + " check " + path);
    EXPECT_NE(check.out.find(", errors: 0,"), std::string::npos) << check.out;
}

TEST(TectoraSaveSpacesTest, AnUnchangedSpaceKeepsItsInstanceWhenTheOriginalIsReloaded) {
    std::string saved;
    std::string path;
    const ToolRun run = SaveSpaces("reload", kReloadOriginal, &saved, &path);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(saved.find("\n#74 = IFCSPACE ('0SpacSpace0000000074', #1, (#76), (#73), (), #69, "
                         "#66, $, $, .OCCUPIED., (#75), 14000., 12., 30., 2500.);"),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find("\n#75 = IFCSPACEBOUNDARY ('0SpacBoundary0000075'"), std::string::npos);
    EXPECT_EQ(Count(saved, std::regex(R"(\n#\d+ = IFCSPACE \()")), 1u);
}

}  // namespace tectora_save_spaces_test
