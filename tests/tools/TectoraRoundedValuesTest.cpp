// End-to-end runs through the command-line host of files whose values carry the rounding of the
// file's digits or its unit: a join of walls whose points were rounded leaves both walls as long
// as the file has them, and a save keeps the products whose values only that rounding tells
// apart from the host's.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

namespace tectora_rounded_values_test {

namespace {

namespace fs = std::filesystem;

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
const std::string kTests = std::string(LINTEL_TEST_DIR) + "/";

std::string RunIn(const fs::path& folder, const std::string& arguments) {
    fs::create_directories(folder / "parts");
    const ToolRun run = RunToolKeepingErrorsApart(
        "cd '" + folder.string() + "' && " + kTool + " " + arguments +
        " --clock 2003-07-04T10:20:30 --guid-seed 1 --library-folder parts --options-folder .");
    EXPECT_EQ(run.exitCode, 0) << arguments << "\n" << run.out << run.err;
    return run.out;
}

// The two walls of a joint: the walls the file has and the lengths (m) the open must give them.
struct JointCase {
    const char* fixture;
    double lengths[2];
    const char* why;
};

const JointCase kJoints[] = {
    {"tjoint-short-host.ifc",
     {2.4, 2.99997},
     "the T-wall starts 0.03 mm beside the through wall's line: the through wall stays whole"},
    {"tjoint-short-host-exact.ifc", {2.4, 3.0}, "the T-wall starts on the line"},
    {"xjoint-near-perpendicular.ifc",
     {5.0, 3.9000000001},
     "the crossing wall turns 5e-6 rad off the perpendicular: neither wall is cut"},
    {"xjoint-exact-perpendicular.ifc", {5.0, 3.9}, "the crossing wall is perpendicular"},
};

class RoundedJoints : public ::testing::TestWithParam<JointCase> {};

TEST_P(RoundedJoints, BothWallsKeepTheLengthsTheFileGivesThem) {
    const JointCase& c = GetParam();
    const fs::path folder = FreshTestFolder("rounded-joints", fs::path(c.fixture).stem().string());
    const fs::path json = folder / "open.json";
    RunIn(folder,
          "open '" + kTests + "walls/fixtures/" + c.fixture + "' --json '" + json.string() + "'");
    const nlohmann::json dump = nlohmann::json::parse(ReadTextWithoutCr(json), nullptr, false);
    ASSERT_FALSE(dump.is_discarded());
    const nlohmann::json& walls = dump["elements"]["wall"];
    ASSERT_EQ(walls.size(), 2u) << c.why;
    for (std::size_t k = 0; k < 2; ++k) {
        const nlohmann::json& wall = walls[k];
        const double length = std::hypot(wall["endX"].get<double>() - wall["beginX"].get<double>(),
                                         wall["endY"].get<double>() - wall["beginY"].get<double>());
        EXPECT_NEAR(length, c.lengths[k], 1e-9) << "wall " << k + 1 << ": " << c.why;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RoundedJoints, ::testing::ValuesIn(kJoints),
                         [](const ::testing::TestParamInfo<JointCase>& info) {
                             return FixtureCaseName(info.param.fixture);
                         });

// A save of an opened file that must touch none of the products named.
struct KeepCase {
    const char* fixture;  // under the tests' folder
    // "" for "Reload other IFC file" from an identical copy of the file; else the elements to
    // delete (as `--delete` names them) before a save into the file itself.
    const char* deleted;
    std::vector<std::string> kept;  // GlobalIds
    const char* why;
};

const KeepCase kKeeps[] = {
    {"walls/fixtures/ft-layers-window.ifc",
     "4:1",
     {"G0000000000000000014"},
     "a layered wall in feet whose window is deleted keeps its kind and layer set: its profile "
     "and its layers' sum are one thickness but for the file's digits"},
    {"walls/fixtures/ft-window-delete.ifc",
     "4:23",
     {"z_9AiJM1l0eqicdiPdUq"},
     "a wall in feet, turned by a direction of ten decimals, whose layer lies beside its line, "
     "keeps its placement and shape when a window of the building is deleted"},
    {"walls/fixtures/feet-wall-layers.ifc",
     "",
     {"7552VNvaxytEyddEmaBS"},
     "a wall in feet of three layers on sixty-fourths of an inch, written with nine decimals, "
     "keeps its usage and layer set: its layers' sum and its body are one thickness but for "
     "that raster"},
    {"extrusions/fixtures/roof-reload-rewritten.ifc",
     "",
     {"0000000000000000ROOF"},
     "a sloped roof slab whose directions miss unit length in the eighth decimal keeps its "
     "placement"},
};

class RoundedValuesKept : public ::testing::TestWithParam<KeepCase> {};

TEST_P(RoundedValuesKept, TheSaveTouchesNoneOfTheProducts) {
    const KeepCase& c = GetParam();
    const fs::path source = kTests + c.fixture;
    const fs::path folder = FreshTestFolder("rounded-kept", source.stem().string());
    const std::string sourceText = ReadTextWithoutCr(source);
    fs::path written;
    if (std::string(c.deleted).empty()) {
        EXPECT_EQ(CheckReloadOtherRoundTrip(source, source, folder / "reload",
                                            TwinKeep::kUneditedProducts),
                  "")
            << c.why;
        written = folder / "reload" / "out.ifc";
    } else {
        written = folder / "work.ifc";
        fs::copy_file(source, written);
        RunIn(folder, "open work.ifc --delete \"" + std::string(c.deleted) +
                          "\" --save work.ifc --method 5");
    }
    const std::map<std::string, std::string> before =
        ResolvedProducts(CanonicalRecords(sourceText));
    const std::map<std::string, std::string> after =
        ResolvedProducts(CanonicalRecords(ReadTextWithoutCr(written)));
    for (const std::string& id : c.kept) {
        ASSERT_TRUE(before.contains(id)) << id;
        ASSERT_TRUE(after.contains(id)) << id << ": " << c.why;
        EXPECT_EQ(ProductsTouched({{id, before.at(id)}}, after), "") << c.why;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RoundedValuesKept, ::testing::ValuesIn(kKeeps),
                         [](const ::testing::TestParamInfo<KeepCase>& info) {
                             return FixtureCaseName(info.param.fixture);
                         });

}  // namespace

}  // namespace tectora_rounded_values_test
