// End-to-end runs of `tectora open … --save` on storeys of walls, doors and windows: the records
// written, the file read back, and the saves that synchronize with the file opened or another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/tools/IfcDataRecords.h"
#include "tests/tools/ToolRun.h"

namespace {

namespace fs = std::filesystem;

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
const std::string kFixtures = std::string(LINTEL_TEST_DIR) + "/walls/fixtures/";
const std::string kFixed = " --clock 2003-07-04T10:20:30 --guid-seed 1";

// The synchronize dialog: "No Reloading" with the GlobalIds kept, "Reload original", "Reload
// other IFC file".
const char kNoReloading[] = "32610 click 7\n32610 click 1\n";
const char kReloadOriginal[] = "32610 click 5\n32610 click 1\n";
const char kReloadOther[] = "32610 click 6\n32610 click 1\n";

std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::string bytes = text.str();
    std::erase(bytes, '\r');
    return bytes;
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The walls, doors and windows of a dump: every field of a wall but what depends on the order
// the file gave the elements (host indices and chains, instance numbers, library-part indices);
// of a door or window its place, size, sides and identity, in the order of its wall and place.
nlohmann::json Openings(const nlohmann::json& dump, bool withReveal = true) {
    static const char* const kOrderKeys[] = {"index", "uniqueId", "libPart", "firstWindow",
                                             "firstDoor"};
    static const char* const kFillingKeys[] = {
        "storey",      "ownerWall", "width",         "height",        "position",
        "lowerEdge",   "reveal",    "mirrored",      "openingSide",   "referenceSide",
        "leftHanded",  "hingeAtStart", "swingToInterior"};
    nlohmann::json part;
    for (const char* kind : {"wall", "window", "door"}) {
        if (!dump.at("elements").contains(kind)) continue;
        std::vector<nlohmann::json> elements = dump.at("elements").at(kind);
        for (nlohmann::json& element : elements) {
            if (std::string(kind) == "wall") {
                for (const char* key : kOrderKeys) element.erase(key);
                element["userData"].erase("instance");
                continue;
            }
            nlohmann::json kept;
            for (const char* key : kFillingKeys) {
                if (element.contains(key)) kept[key] = element.at(key);
            }
            if (!withReveal) kept.erase("reveal");
            kept["globalId"] = element.at("userData").at("globalId");
            element = kept;
        }
        if (std::string(kind) != "wall") {
            std::stable_sort(elements.begin(), elements.end(), [](const auto& a, const auto& b) {
                const auto key = [](const nlohmann::json& e) {
                    return std::make_pair(e.at("ownerWall").get<int>(),
                                          std::lround(e.at("position").get<double>() * 1e4));
                };
                return key(a) < key(b);
            });
        }
        part[kind] = elements;
    }
    const std::string masked =
        std::regex_replace(part.dump(), std::regex("(IFC151[A-Z]{2})[0-9]+"), "$1#");
    return nlohmann::json::parse(masked);
}

// Compares two dumps, numbers within the tolerance; each difference is reported with its path.
void ExpectNear(const nlohmann::json& actual, const nlohmann::json& expected,
                const std::string& path = "") {
    if (actual.is_number() && expected.is_number()) {
        EXPECT_NEAR(actual.get<double>(), expected.get<double>(), 1e-5) << path;
        return;
    }
    if (actual.type() != expected.type() || actual.size() != expected.size()) {
        ADD_FAILURE() << path << ": " << actual.dump() << " != " << expected.dump();
        return;
    }
    if (actual.is_object()) {
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            if (!actual.contains(it.key())) {
                ADD_FAILURE() << path << "." << it.key() << " is missing";
                continue;
            }
            ExpectNear(actual.at(it.key()), it.value(), path + "." + it.key());
        }
    } else if (actual.is_array()) {
        for (std::size_t i = 0; i < actual.size(); ++i) {
            ExpectNear(actual[i], expected[i], path + "[" + std::to_string(i) + "]");
        }
    } else {
        EXPECT_EQ(actual, expected) << path;
    }
}

class TectoraSaveWallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = FreshTestFolder("save_walls", test->name());
        fs::create_directories(folder_ / "options");
        fs::create_directories(folder_ / "parts");
    }
    // Opens the fixture (copied into the folder) and saves it as out.ifc with the dialog
    // script; the file dialog, when the script reloads another file, picks other.
    ToolRun OpenAndSave(const std::string& fixture, const std::string& script,
                        const std::string& other = "") {
        fs::copy_file(kFixtures + fixture, folder_ / fixture);
        std::string lines = script;
        if (!other.empty()) {
            fs::copy_file(kFixtures + other, folder_ / other);
            lines += "file " + (folder_ / other).string() + "\n";
        }
        WriteText(folder_ / "dialogs.txt", lines);
        return RunToolKeepingErrorsApart("cd " + folder_.string() + " && " + kTool + " open " +
                                         fixture + " --options-folder options --library-folder parts" +
                                         kFixed + " --dialogs dialogs.txt --save out.ifc");
    }
    std::string Written() const { return ReadText(folder_ / "out.ifc"); }
    // The dump of the saved file opened in a new project.
    nlohmann::json Reopened() {
        const fs::path json = folder_ / "reopened.json";
        const ToolRun run = RunToolKeepingErrorsApart(
            "cd " + folder_.string() + " && " + kTool +
            " open out.ifc --library-folder parts --json " + json.string());
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        return nlohmann::json::parse(ReadText(json));
    }
    fs::path folder_;
};

// A new file with the GlobalIds kept: its DATA equals the golden record for record, it checks
// without error, and read again it gives the same walls, holes, doors and windows.
TEST_F(TectoraSaveWallsTest, ANewFileHoldsTheWallsDoorsAndWindowsAndReadsBackTheSame) {
    struct Case {
        const char* fixture;
        const char* saved;
        const char* opened;
        bool withReveal;  // plain holes are written from the wall's other face
    };
    const Case cases[] = {
        {"walls.ifc", "walls-saved.txt", "walls.json", false},
        {"doors-windows.ifc", "doors-windows-saved.txt", "doors-windows.json", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        SetUp();
        const ToolRun run = OpenAndSave(c.fixture, kNoReloading);
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_NE(run.out.find("\nsave: written\n"), std::string::npos) << run.out;
        const std::string data = DataSection(Written());
        EXPECT_EQ(data, ReadText(kFixtures + c.saved));

        const ToolRun check =
            RunToolKeepingErrorsApart(kTool + " check " + (folder_ / "out.ifc").string());
        EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
        EXPECT_NE(check.out.find(", errors: 0,"), std::string::npos) << check.out;

        ExpectNear(Openings(Reopened(), c.withReveal),
                   Openings(nlohmann::json::parse(ReadText(kFixtures + c.opened)), c.withReveal));
    }
}

// Saved into the file it came from, an unchanged storey keeps its walls of extruded, revolved
// and clipped solids, its doors and windows with their own instances, numbers, GlobalIds and
// text.
TEST_F(TectoraSaveWallsTest, ReloadingTheOriginalKeepsTheUnchangedWallsDoorsAndWindows) {
    struct Case {
        const char* fixture;
        std::vector<int> kept;
    };
    const Case cases[] = {
        // W1, W3, W4, W6 with their shapes, solids, profiles and placements.
        {"walls.ifc", {39, 37, 36, 35, 34, 38, 102, 98, 96, 95, 101, 132, 128, 126, 125, 131, 201,
                       197, 200}},
        // The wall, D1 to D4 and W1 with their placements and sets.
        {"doors-windows.ifc", {39, 136, 135, 129, 132, 166, 165, 162, 265, 264, 419, 418, 469,
                               468}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        SetUp();
        const ToolRun run = OpenAndSave(c.fixture, kReloadOriginal);
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        const std::map<int, std::string> before = Records(ReadText(kFixtures + c.fixture));
        std::map<int, std::string> after = Records(Written());
        EXPECT_EQ(after.size() >= before.size(), true) << "nothing is dropped";
        for (int number : c.kept) EXPECT_EQ(after[number], before.at(number)) << number;
    }
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Saved into a twin edited elsewhere, the host wins: W1 moved gets only a new placement, W2
// higher and W4 with its gable turned get new shapes, W3 and W6 stay as they were, and the
// opening the twin added in W2, which no host element claims, is marked deleted.
TEST_F(TectoraSaveWallsTest, ReloadingAnEditedTwinRewritesWhatTheHostChangedOfTheWalls) {
    const ToolRun run = OpenAndSave("walls.ifc", kReloadOther, "walls-twin.ifc");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("\nsave: written\n"), std::string::npos) << run.out;
    const std::map<int, std::string> twin = Records(ReadText(kFixtures + "walls-twin.ifc"));
    std::map<int, std::string> saved = Records(Written());

    const std::string w1 = saved[39];
    EXPECT_TRUE(Has(w1, "'0WallsW1000000000039',#1,") && Has(w1, ",#37,") && !Has(w1, ",#38,"))
        << w1;
    EXPECT_TRUE(Has(saved[86], ",#85,") && !Has(saved[86], ",#82,")) << saved[86];
    EXPECT_TRUE(Has(saved[132], ",#131,") && !Has(saved[132], ",#128,")) << saved[132];
    for (int kept : {102, 201, 128, 82, 37}) EXPECT_EQ(saved[kept], twin.at(kept)) << kept;
    EXPECT_FALSE(Has(saved[249], "'0WallsOpening0000249',#1,")) << saved[249];
    for (int opening : {51, 59, 73, 109}) {
        EXPECT_TRUE(Has(saved[opening], "',#1,")) << "claimed by a hole: " << saved[opening];
    }
}

// The doors of the twin: D1 turned there is placed and described as in the host again, D2 made
// wider there gets the host's width back in its opening and its NominalWidth.
TEST_F(TectoraSaveWallsTest, ReloadingAnEditedTwinRewritesWhatTheHostChangedOfTheDoors) {
    const ToolRun run = OpenAndSave("doors-windows.ifc", kReloadOther, "doors-windows-twin.ifc");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::map<int, std::string> twin = Records(ReadText(kFixtures + "doors-windows-twin.ifc"));
    std::map<int, std::string> saved = Records(Written());
    EXPECT_NE(saved[136], twin.at(136));
    EXPECT_FALSE(Has(saved[136], ",#135,")) << "D1 placed anew: " << saved[136];
    EXPECT_NE(saved[166], twin.at(166)) << "D2's sets";
    EXPECT_NE(saved[168], twin.at(168)) << "D2's opening profile";
    EXPECT_TRUE(Has(Written(), "'NominalWidth', IFCPOSITIVELENGTHMEASURE (1000.)")) << Written();
    for (int kept : {212, 265, 406, 419, 456, 469}) EXPECT_EQ(saved[kept], twin.at(kept)) << kept;
}

}  // namespace
