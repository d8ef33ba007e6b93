// End-to-end saves of imported library-part objects, columns, beams and coverings: the IFC kind
// each is written back as, the report of kinds without export, and GlobalIds written once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

namespace tectora_save_objects_test {

namespace {

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
const std::string kTests = std::string(LINTEL_TEST_DIR);

// Dialog scripts of a save: the synchronize choice with GlobalIds kept, then the options with
// the site mode.
const std::string kNoReloading = "32610 value 7 1\n32610 click 1\n";
const std::string kReloadOriginal = "32610 value 5 1\n32610 click 1\n";
std::string Options(int siteMode) {
    return "32560 value 2 " + std::to_string(siteMode) + "\n32580 click 1\n";
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Opens the fixture (a path below the tests folder) in a fresh folder and saves it with the
// dialog script; answers the run and the saved text, and the saved file's path when asked.
ToolRun OpenAndSave(const std::string& name, const std::string& fixture, const std::string& script,
                    std::string* saved, std::string* path = nullptr) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) /
                                         ("tectora-objects-" + std::to_string(getpid())) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "library");
    std::filesystem::create_directories(folder / "options");
    std::ofstream(folder / "dialogs.txt") << script;
    const ToolRun run = RunToolKeepingErrorsApart(
        "cd " + folder.string() + " && " + kTool + " open " + kTests + "/" + fixture +
        " --library-folder library --options-folder options --dialogs dialogs.txt"
        " --clock 2003-07-04T10:20:30 --guid-seed 1 --save out.ifc");
    *saved = ReadTextWithoutCr(folder / "out.ifc");
    if (path != nullptr) *path = (folder / "out.ifc").string();
    return run;
}

// The records of the entity in the text.
std::vector<std::string> Records(const std::string& text, const std::string& entity) {
    std::vector<std::string> found;
    const std::regex record("\\n#\\d+ = " + entity + " \\(([^\\n]*)\\);");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), record);
         it != std::sregex_iterator(); ++it) {
        found.push_back((*it)[1].str());
    }
    return found;
}

}  // namespace

TEST(TectoraSaveObjectsTest, ObjectsReturnAsTheKindTheyCameFrom) {
    std::string saved;
    const ToolRun run =
        OpenAndSave("kinds", "extrusions/fixtures/objects.ifc", kNoReloading + Options(1), &saved);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(Contains(run.out, "\nsave: written\n")) << run.out;
    struct Case {
        const char* entity;
        const char* ending;  // the record's last attributes
    };
    const Case cases[] = {
        {"IFCFURNITURE", ", $, $, $, .TABLE., $"},
        {"IFCFIXTURE", ", $, $, $, .ELECTRICAL."},
        {"IFCEQUIPMENT", ", $, $, $, .AIRFILTER."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entity);
        const std::vector<std::string> records = Records(saved, c.entity);
        ASSERT_EQ(records.size(), 1u) << saved;
        EXPECT_TRUE(records[0].ends_with(c.ending)) << records[0];
    }
    // The electrical appliance, a kind without an export of its own, returns as the proxy of
    // its body under its GlobalId, as do the mesh proxy, the built-in element and the wall of no
    // wall shape; the mesh's shape is named "Mesh".
    EXPECT_TRUE(Records(saved, "IFCELECTRICALAPPLIANCE").empty());
    EXPECT_FALSE(Contains(run.out, "has no export")) << run.out;
    EXPECT_TRUE(Contains(saved, "IFCPROXY ('3oObjects00000000243'")) << saved;
    EXPECT_EQ(Records(saved, "IFCPROXY").size(), 4u) << saved;
    EXPECT_TRUE(Contains(saved, "'Mesh');\n")) << saved;
    EXPECT_TRUE(GlobalIdsWrittenTwice(saved).empty());
}

TEST(TectoraSaveObjectsTest, NoGlobalIdIsWrittenTwice) {
    struct Case {
        const char* name;
        const char* fixture;
        std::string script;
    };
    const Case cases[] = {
        {"site-object", "exchange/fixtures/site-brep.ifc", kNoReloading + Options(3)},
        {"reloaded-wall-object", "extrusions/fixtures/objects.ifc", kReloadOriginal + Options(1)},
        {"extrusions", "extrusions/fixtures/extrusions.ifc", kNoReloading + Options(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string saved;
        const ToolRun run = OpenAndSave(c.name, c.fixture, c.script, &saved);
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        const std::vector<std::string> repeated = GlobalIdsWrittenTwice(saved);
        EXPECT_TRUE(repeated.empty()) << (repeated.empty() ? "" : repeated[0]) << "\n" << saved;
    }
}

TEST(TectoraSaveObjectsTest, TheSiteObjectStaysTheSitesShape) {
    std::string saved;
    const ToolRun run =
        OpenAndSave("site", "exchange/fixtures/site-brep.ifc", kNoReloading + Options(3), &saved);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(Records(saved, "IFCPROXY").empty()) << saved;
    const std::vector<std::string> sites = Records(saved, "IFCSITE");
    ASSERT_EQ(sites.size(), 1u);
    EXPECT_TRUE(std::regex_search(sites[0], std::regex("^'[^']+', #\\d+, \\(\\), \\(\\), "
                                                       "\\([^)]*\\), #\\d+, #\\d+,")))
        << sites[0];
}

TEST(TectoraSaveObjectsTest, ColumnsBeamsAndCoveringsAreWrittenBack) {
    std::string saved;
    std::string path;
    const ToolRun run = OpenAndSave("members", "extrusions/fixtures/extrusions.ifc",
                                    kNoReloading + Options(1), &saved, &path);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const ToolRun check = RunToolKeepingErrorsApart(kTool + " check " + path);
    EXPECT_TRUE(Contains(check.out, ", errors: 0,")) << check.out;
    EXPECT_EQ(Records(saved, "IFCCOLUMN").size(), 3u) << saved;
    EXPECT_EQ(Records(saved, "IFCBEAM").size(), 3u) << saved;
    EXPECT_EQ(Records(saved, "IFCCOVERING").size(), 1u) << saved;
    EXPECT_EQ(Records(saved, "IFCFURNITURE").size(), 1u) << saved;
    // Every attribute-driven solid holds its segments, every material composite its material.
    EXPECT_FALSE(Contains(saved, "IFCATTDRIVENEXTRUDEDSOLID (())")) << saved;
    EXPECT_FALSE(Contains(saved, "IFCMATERIALCOMPOSITE (($))")) << saved;
    // Reopened, the saved storey gives the same columns, beams, objects and spaces, placed
    // without complaint.
    const std::filesystem::path parts = std::filesystem::path(path).parent_path() / "reopened";
    std::filesystem::create_directories(parts);
    const ToolRun reopened =
        RunToolKeepingErrorsApart(kTool + " open " + path + " --library-folder " + parts.string());
    EXPECT_TRUE(Contains(reopened.out,
                         "\nelements: 11\n  column (2): 2\n  beam (3): 2\n"
                         "  object (6): 5\n  zone (17): 2\n"))
        << reopened.out;
    EXPECT_FALSE(Contains(reopened.out, "not handled")) << reopened.out;
}

}  // namespace tectora_save_objects_test
