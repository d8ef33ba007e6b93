// End-to-end runs of `tectora open … --save` on walls the file joins where the host holds no
// contact of its own (a crossing, an end a rounding beside the other's line) and on layer sets
// that do not start at their base: what a save writes anew keeps the joins that still stand and
// layer sets as thick as their walls.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/SaveRoundTrip.h"
#include "tests/tools/ToolRun.h"

namespace tectora_save_wall_joins_test {

namespace {

namespace fs = std::filesystem;

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";

// The thickness each layer set of an IFC text spans (file units), from its lowest lower face to
// its highest upper face, by name: one entry for each set of the name.
std::multimap<std::string, double> LayerSetThicknesses(const std::string& ifcText) {
    static const std::regex kLayer(
        R"(^#(\d+)\s*=\s*IFCMATERIALLAYER\s*\(\s*#\d+\s*,\s*([-0-9.E+]+)\s*,\s*([-0-9.E+]+)\s*,)");
    static const std::regex kSet(
        R"(^#\d+\s*=\s*IFCMATERIALLAYERSET\s*\(\s*'([^']*)'\s*,\s*\(([^)]*)\))");
    std::map<std::string, std::pair<double, double>> layers;
    std::multimap<std::string, double> sets;
    std::istringstream lines(ifcText);
    for (std::string line; std::getline(lines, line);) {
        std::smatch found;
        if (std::regex_search(line, found, kLayer)) {
            layers[found[1]] = {std::stod(found[2]), std::stod(found[3])};
        } else if (std::regex_search(line, found, kSet)) {
            bool first = true;
            double bottom = 0.0;
            double top = 0.0;
            std::istringstream refs(found[2].str());
            for (std::string ref; std::getline(refs, ref, ',');) {
                const auto layer = layers.find(ref.substr(ref.find('#') + 1));
                if (layer == layers.end()) continue;
                const double lower = layer->second.first;
                const double upper = lower + layer->second.second;
                bottom = first ? lower : std::min(bottom, lower);
                top = first ? upper : std::max(top, upper);
                first = false;
            }
            sets.emplace(found[1], top - bottom);
        }
    }
    return sets;
}

class TectoraSaveWallJoinsTest : public SaveRoundTripTest {
protected:
    TectoraSaveWallJoinsTest() : SaveRoundTripTest("save_wall_joins", "walls/fixtures") {}

    // Opens the fixture copied as out.ifc, deletes the elements selected and saves into it
    // (method 5, the file held).
    ToolRun DeleteAndSaveHeld(const std::string& fixture, const std::string& selection) {
        fs::copy_file(fixtures_ + fixture, folder_ / "out.ifc",
                      fs::copy_options::overwrite_existing);
        return RunToolKeepingErrorsApart("cd " + folder_.string() + " && " + kTool +
                                         " open out.ifc --options-folder options --library-folder "
                                         "parts --delete \"" + selection +
                                         "\" --save out.ifc --method 5");
    }
    // The report and listing of opening out.ifc in a new project.
    ToolRun OpenWritten() {
        return RunToolKeepingErrorsApart("cd " + folder_.string() + " && " + kTool +
                                         " open out.ifc --library-folder reopened");
    }
};

// Each row opens a fixture and saves it on one road: "No Reloading" (every element written anew
// into a new file), into the file held after deleting the elements that `deleted` selects, or
// "Reload other IFC file" into the twin, which holds some walls otherwise (they are written
// anew). The file written holds as many path connections as the row says, checks clean and,
// opened again, reports no layer set thicker or thinner than its wall; the layer set the row
// names spans the row's thickness.
TEST_F(TectoraSaveWallJoinsTest, WrittenWallsKeepTheJoinsThatStandAndSetsAsThickAsTheWall) {
    struct Case {
        const char* fixture;
        const char* deleted;  // with twin null as well: "No Reloading"
        const char* twin;
        int connections;
        const char* layerSet;  // null: none checked
        double thickness;      // in the written file's units
    };
    const Case cases[] = {
        // layers from 0.05 and 0.25 above the set's base: the wall is 0.3 thick, the set too
        // (a new file is written in millimetres, the file held keeps its metres)
        {"layers-offset.ifc", nullptr, nullptr, 0, "Set 0", 300.0},
        // two walls crossing in their middles
        {"x-joint.ifc", nullptr, nullptr, 1, nullptr, 0.0},
        // a T whose start lies 3e-5 beside the other wall's line
        {"t-off3e-5.ifc", nullptr, nullptr, 1, nullptr, 0.0},
        // a crossing of a layered wall with a window and another wall
        {"x-joint-window-layers.ifc", nullptr, nullptr, 1, "Set 0", 300.0},
        {"x-joint-window-layers.ifc", "4:1", nullptr, 1, "Set 0", 0.3},
        // a T in centimetres whose through wall is layered and loses its window
        {"d56s.ifc", "4:1", nullptr, 1, nullptr, 0.0},
        // the twin's first wall is shorter: written anew, it still crosses the other
        {"x-joint-longer.ifc", nullptr, "x-joint.ifc", 1, nullptr, 0.0},
        // the second wall stands beyond the first one's end: written anew, its join goes
        {"x-joint-apart.ifc", nullptr, "x-joint.ifc", 0, nullptr, 0.0},
    };
    for (const Case& c : cases) {
        const std::string road = c.deleted != nullptr ? std::string("delete ") + c.deleted
                                 : c.twin != nullptr  ? std::string("into ") + c.twin
                                                      : "no reloading";
        SCOPED_TRACE(std::string(c.fixture) + ", " + road);
        SetUp();
        const ToolRun run = c.deleted != nullptr ? DeleteAndSaveHeld(c.fixture, c.deleted)
                            : c.twin != nullptr  ? OpenAndSave(c.fixture, kReloadOther, c.twin)
                                                 : OpenAndSave(c.fixture, kNoReloading);
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_NE(run.out.find("save: written"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("Thickness trouble"), std::string::npos) << run.out;
        const std::string written = Written();
        EXPECT_EQ(WallConnectionCount(written), c.connections) << written;
        const ToolRun check = CheckWritten();
        EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
        EXPECT_NE(check.out.find(", errors: 0,"), std::string::npos) << check.out;
        const ToolRun reopened = OpenWritten();
        EXPECT_EQ(reopened.exitCode, 0) << reopened.out << reopened.err;
        EXPECT_EQ(reopened.out.find("Thickness trouble"), std::string::npos) << reopened.out;
        if (c.layerSet != nullptr) {
            const std::multimap<std::string, double> sets = LayerSetThicknesses(written);
            const auto [first, last] = sets.equal_range(c.layerSet);
            EXPECT_NE(first, last) << written;
            for (auto set = first; set != last; ++set) EXPECT_NEAR(set->second, c.thickness, 1e-6);
        }
    }
}

}  // namespace

}  // namespace tectora_save_wall_joins_test
