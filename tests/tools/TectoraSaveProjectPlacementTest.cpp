// End-to-end saves of a project whose AbsolutePlacement is no axis placement (a record the file
// does not hold, a point): the project keeps its attribute as read, and what the save places on
// it (the new site) stands at the world's origin, so that the written file reads with no finding
// its source did not have.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "tests/tools/ToolRun.h"

// Named, so that the file's names stay its own in the tests' batches.
namespace project_placement {

namespace fs = std::filesystem;

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";

// The error lines `tectora check` prints for the file.
std::set<std::string> CheckErrors(const fs::path& file) {
    const ToolRun run = RunToolKeepingErrorsApart(kTool + " check '" + file.string() + "'");
    std::set<std::string> errors;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Error", 0) == 0) errors.insert(line);
    }
    return errors;
}

class TectoraSaveProjectPlacement : public ::testing::TestWithParam<const char*> {};

TEST_P(TectoraSaveProjectPlacement, TheSaveAddsNoFindingToAProjectPlacedByNoAxisPlacement) {
    const fs::path source = fs::path(LINTEL_TEST_DIR) / GetParam();
    const fs::path folder = FreshTestFolder("save-project-placement", FixtureCaseName(source));
    const fs::path out = folder / "out.ifc";
    const ToolRun run = RunTool(kTool + " open '" + source.string() + "' --save '" +
                                out.string() + "' --method 5 --options-folder '" +
                                (folder / "options").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::set<std::string> before = CheckErrors(source);
    EXPECT_FALSE(before.empty());
    // The save may mend findings of the source (a registry it writes), never add one.
    for (const std::string& error : CheckErrors(out)) {
        EXPECT_EQ(before.count(error), 1u) << "the written file adds: " << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TectoraSaveProjectPlacement,
                         ::testing::Values("tools/fixtures/save/project-placement-missing.ifc",
                                           "tools/fixtures/save/project-placement-point.ifc"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return FixtureCaseName(info.param);
                         });

}  // namespace project_placement
