// End-to-end run of `tectora open` on a design grid: the one grid object and its generated part,
// in millimetres and in metres alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/tools/GridDumps.h"
#include "tests/tools/ToolRun.h"

namespace tectora_open_grids_test {

namespace {

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
const std::string kFixtures = std::string(LINTEL_TEST_DIR) + "/grids/fixtures/";

}  // namespace

TEST(TectoraOpenGridsTest, ADesignGridBecomesOneGridObjectInEitherUnit) {
    const nlohmann::ordered_json expected =
        nlohmann::ordered_json::parse(ReadFileText(kFixtures + "grid.json"));
    for (const char* name : {"grid", "grid-metres"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path folder = FreshTestFolder("open-grids", name);
        const std::filesystem::path parts = folder / "parts";
        std::filesystem::create_directories(parts);
        const std::filesystem::path json = folder / "open.json";
        const ToolRun run = RunToolKeepingErrorsApart(
            kTool + " open --clock 2003-07-04T10:20:30 --guid-seed 1 --library-folder " +
            parts.string() + " --json " + json.string() + " " + kFixtures + name + ".ifc");
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_NE(
            run.out.find("\nelements: 1\n  object (6): 1\nlibrary parts: 1\nopen: imported\n"),
            std::string::npos)
            << run.out;
        const nlohmann::ordered_json compared =
            ComparedGridPart(nlohmann::ordered_json::parse(ReadFileText(json)));
        EXPECT_EQ(compared, expected) << compared.dump(2);
    }
}

}  // namespace tectora_open_grids_test
