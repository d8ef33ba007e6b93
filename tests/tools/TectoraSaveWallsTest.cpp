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
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/SaveRoundTrip.h"
#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

namespace tectora_save_walls_test {

namespace {

namespace fs = std::filesystem;

const std::string kFixtures = std::string(LINTEL_TEST_DIR) + "/walls/fixtures/";

// The walls, doors and windows of a dump: every field of a wall but what depends on the order
// the file gave the elements (host indices and chains, instance numbers, library-part indices);
// of a door or window its place, size, sides and identity, in the order of its wall and place.
nlohmann::json Openings(const nlohmann::json& dump) {
    static const char* const kOrderKeys[] = {"index", "uniqueId", "libPart", "firstWindow",
                                             "firstDoor"};
    static const char* const kFillingKeys[] = {
        "storey",     "ownerWall",    "width",          "height",      "position",
        "lowerEdge",  "reveal",       "mirrored",       "openingSide", "referenceSide",
        "leftHanded", "hingeAtStart", "swingToInterior"};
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

// The doors and windows of a dump with their identity, storey, wall, size, place, reveal and
// side, in the order of their wall and place.
nlohmann::json Fillings(const nlohmann::json& dump) {
    static const char* const kKeys[] = {"storey",   "ownerWall", "width",  "height",
                                        "position", "lowerEdge", "reveal", "openingSide"};
    nlohmann::json part;
    for (const char* kind : {"window", "door"}) {
        if (!dump.at("elements").contains(kind)) continue;
        std::vector<nlohmann::json> elements;
        for (const nlohmann::json& element : dump.at("elements").at(kind)) {
            nlohmann::json kept;
            for (const char* key : kKeys) kept[key] = element.at(key);
            kept["globalId"] = element.at("userData").at("globalId");
            elements.push_back(kept);
        }
        std::stable_sort(elements.begin(), elements.end(), [](const auto& a, const auto& b) {
            return a.at("globalId").template get<std::string>() <
                   b.at("globalId").template get<std::string>();
        });
        part[kind] = elements;
    }
    return part;
}

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";

class TectoraSaveWallsTest : public SaveRoundTripTest {
protected:
    TectoraSaveWallsTest() : SaveRoundTripTest("save_walls", "walls/fixtures") {}
    // The dump of the saved file opened in a new project.
    nlohmann::json Reopened() { return OpenedDump("out.ifc"); }
    // Opens the file of the folder and saves it without dialog (method 5) as target: into
    // itself, or as a new file.
    ToolRun SaveAsNewFile(const std::string& file, const std::string& target) {
        return RunToolKeepingErrorsApart("cd " + folder_.string() + " && " + kTool + " open " +
                                         file + " --options-folder options --library-folder " +
                                         "parts --save " + target + " --method 5");
    }
    ToolRun SaveIntoItself(const std::string& file) { return SaveAsNewFile(file, file); }
};

// A new file with the GlobalIds kept: its DATA equals the golden record for record, it checks
// without error, and read again it gives the same walls, holes, doors and windows.
TEST_F(TectoraSaveWallsTest, ANewFileHoldsTheWallsDoorsAndWindowsAndReadsBackTheSame) {
    struct Case {
        const char* fixture;
        const char* saved;
        const char* opened;
    };
    const Case cases[] = {
        {"walls.ifc", "walls-saved.txt", "walls.json"},
        {"doors-windows.ifc", "doors-windows-saved.txt", "doors-windows.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        SetUp();
        const ToolRun run = OpenAndSave(c.fixture, kNoReloading);
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_NE(run.out.find("\nsave: written\n"), std::string::npos) << run.out;
        const std::string data = SavedDataSection(Written());
        EXPECT_EQ(data, ReadTextWithoutCr(kFixtures + c.saved));

        const ToolRun check = CheckWritten();
        EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
        EXPECT_NE(check.out.find(", errors: 0,"), std::string::npos) << check.out;

        ExpectJsonNear(Openings(Reopened()),
                       Openings(nlohmann::json::parse(ReadTextWithoutCr(kFixtures + c.opened))));
    }
}

// Two walls the open gave one GlobalId (a file's longer GlobalIds that agree in their first 20
// characters read so): written anew, both walls are in the file, the first under that GlobalId
// and the second under a new one, and no GlobalId is written twice.
TEST_F(TectoraSaveWallsTest, WallsOfOneGlobalIdWrittenAnewKeepItOnce) {
    const ToolRun run = OpenAndSave("walls-shared-globalid.ifc", kNoReloading);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string written = Written();
    const std::regex wall("\\n#\\d+ = IFCWALL \\('([^']*)'");
    std::vector<std::string> ids;
    for (auto it = std::sregex_iterator(written.begin(), written.end(), wall);
         it != std::sregex_iterator(); ++it) {
        ids.push_back((*it)[1].str());
    }
    ASSERT_EQ(ids.size(), 2u) << written;
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "0ShareWall0000000024"), 1) << written;
    EXPECT_TRUE(GlobalIdsWrittenTwice(written).empty()) << written;
}

// Saved into the file it came from, an unchanged storey keeps every instance of the file with
// its number, GlobalId and text: walls of extruded, revolved, clipped, boxed and faceted solids,
// holes, doors and windows with their placements, shapes and sets. Only the instances listed
// change, each for the reason given.
TEST_F(TectoraSaveWallsTest, ReloadingTheOriginalKeepsTheUnchangedWallsDoorsAndWindows) {
    const std::pair<int, const char*> kRegistry{
        307, "the project's application registry gains the application that saved"};
    struct Case {
        const char* fixture;
        std::map<int, const char*> changed;
    };
    const Case cases[] = {
        {"walls.ifc", {kRegistry}},
        {"doors-windows.ifc", {kRegistry}},
        // A set of nine layers, of which the host keeps eight while the wall keeps the
        // thickness of all nine: the usage, set and layers stay as they were.
        {"nine-layers.ifc", {{305, "the project's application registry gains the application"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        SetUp();
        const ToolRun run = OpenAndSave(c.fixture, kReloadOriginal);
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        const std::map<int, std::string> before =
            CanonicalRecords(ReadTextWithoutCr(kFixtures + c.fixture));
        const std::map<int, std::string> after = CanonicalRecords(Written());
        for (const auto& [number, text] : before) {
            const auto saved = after.find(number);
            ASSERT_NE(saved, after.end()) << "#" << number << " is kept";
            const auto reason = c.changed.find(number);
            if (reason == c.changed.end()) {
                EXPECT_EQ(saved->second, text) << "#" << number;
            } else {
                EXPECT_NE(saved->second, text) << "#" << number << ": " << reason->second;
            }
        }
    }
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Saved into a twin edited elsewhere, the host wins: W1 moved gets only a new placement, W2
// higher and W4 with its gable turned get new shapes (the shapes they had leave the file), W3
// and W6 stay as they were, and the opening the twin added in W2, which no host element claims,
// is marked deleted.
TEST_F(TectoraSaveWallsTest, ReloadingAnEditedTwinRewritesWhatTheHostChangedOfTheWalls) {
    const ToolRun run = OpenAndSave("walls.ifc", kReloadOther, "walls-twin.ifc");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("\nsave: written\n"), std::string::npos) << run.out;
    const std::map<int, std::string> twin =
        CanonicalRecords(ReadTextWithoutCr(kFixtures + "walls-twin.ifc"));
    std::map<int, std::string> saved = CanonicalRecords(Written());

    const std::string w1 = saved[39];
    EXPECT_TRUE(Has(w1, "'0WallsW1000000000039',#1,") && Has(w1, ",#37,") && !Has(w1, ",#38,"))
        << w1;
    EXPECT_TRUE(Has(saved[86], ",#85,") && !Has(saved[86], ",#82,")) << saved[86];
    EXPECT_TRUE(Has(saved[132], ",#131,") && !Has(saved[132], ",#128,")) << saved[132];
    for (int kept : {102, 201, 37}) EXPECT_EQ(saved[kept], twin.at(kept)) << kept;
    for (int replaced : {128, 127, 82, 81}) EXPECT_EQ(saved.count(replaced), 0u) << saved[replaced];
    EXPECT_FALSE(Has(saved[249], "'0WallsOpening0000249',#1,")) << saved[249];
    for (int opening : {51, 59, 73, 109}) {
        EXPECT_TRUE(Has(saved[opening], "',#1,")) << "claimed by a hole: " << saved[opening];
    }
}

// The doors of the twin: D1 turned there is placed and described as in the host again, D2 made
// wider there gets the host's width back in a new opening shape and its NominalWidth; opened
// again, every door and window has the host's size, place, reveal and side.
TEST_F(TectoraSaveWallsTest, ReloadingAnEditedTwinRewritesWhatTheHostChangedOfTheDoors) {
    const ToolRun run = OpenAndSave("doors-windows.ifc", kReloadOther, "doors-windows-twin.ifc");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::map<int, std::string> twin =
        CanonicalRecords(ReadTextWithoutCr(kFixtures + "doors-windows-twin.ifc"));
    std::map<int, std::string> saved = CanonicalRecords(Written());
    EXPECT_NE(saved[136], twin.at(136));
    EXPECT_FALSE(Has(saved[136], ",#135,")) << "D1 placed anew: " << saved[136];
    EXPECT_NE(saved[166], twin.at(166)) << "D2 placed anew";
    EXPECT_NE(saved[156], twin.at(156)) << "D2's opening placed and shaped anew";
    EXPECT_TRUE(Has(Written(), "'NominalWidth', IFCPOSITIVELENGTHMEASURE (1000.)")) << Written();
    for (int kept : {212, 265, 406, 419, 456, 469}) EXPECT_EQ(saved[kept], twin.at(kept)) << kept;

    const nlohmann::json host = Fillings(OpenedDump("doors-windows.ifc"));
    ExpectJsonNear(Fillings(Reopened()), host, 1e-6);
}

// Saved into their own file twice, doors and windows keep their wall, size, place, reveal and
// side, and the first save keeps their unchanged openings and elements as they were written:
// in an opening wider than the set's nominal width, with the opening's place held by its
// extrusion segment or its placement; with B-rep leaves, or leaves of extruded solids, set in
// from the wall face; in an opening whose profile has a position of its own; in the middle of
// the wall or in an opening deeper than the wall; in a revolved wall on a storey at 0 and at
// 3000. A new file written from each keeps them the same way.
TEST_F(TectoraSaveWallsTest, DoorsAndWindowsKeepTheirPlaceThroughSavesIntoTheirFile) {
    struct Case {
        const char* fixture;
        std::vector<int> kept;
    };
    const Case cases[] = {
        {"narrow-fillings-segment.ifc", {108, 122, 123, 208, 222, 223}},
        {"narrow-fillings-placement.ifc", {108, 110, 122, 123, 208, 210, 222, 223}},
        {"inset-brep-leaves.ifc", {108, 122, 123, 208, 222, 223}},
        {"extruded-leaves.ifc", {108, 122, 123, 208, 222, 223}},
        {"profile-position.ifc", {103, 108, 122, 123}},
        // The opening deeper than the wall is measured from the face it enters and kept.
        {"centred-doors.ifc", {108, 122, 123, 208, 222, 223}},
        {"curved-wall-window.ifc", {109, 111, 114, 115}},
        {"curved-wall-window-raised.ifc", {109, 111, 114, 115}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        SetUp();
        std::filesystem::copy_file(kFixtures + c.fixture, folder_ / c.fixture);
        const nlohmann::json opened = Fillings(OpenedDump(c.fixture));
        ASSERT_FALSE(opened.empty());
        const std::map<std::string, WorldFrame> frames =
            FillingWorldFrames(CanonicalRecords(ReadTextWithoutCr(folder_ / c.fixture)));
        const ToolRun written = SaveAsNewFile(c.fixture, "new.ifc");
        ASSERT_EQ(written.exitCode, 0) << written.out << written.err;
        for (const std::string& file : {std::string(c.fixture), std::string("new.ifc")}) {
            SCOPED_TRACE(file);
            for (int save = 1; save <= 2; ++save) {
                SCOPED_TRACE(save);
                const std::map<int, std::string> before =
                    CanonicalRecords(ReadTextWithoutCr(folder_ / file));
                const ToolRun run = SaveIntoItself(file);
                ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
                ExpectJsonNear(Fillings(OpenedDump(file)), opened, 1e-6);
                EXPECT_EQ(FrameDifference(frames, FillingWorldFrames(CanonicalRecords(
                                                      ReadTextWithoutCr(folder_ / file)))),
                          "");
                if (file != c.fixture) continue;
                std::map<int, std::string> after =
                    CanonicalRecords(ReadTextWithoutCr(folder_ / file));
                for (int kept : c.kept) EXPECT_EQ(after[kept], before.at(kept)) << "#" << kept;
            }
        }
    }
}

// Doors in a 300 mm wall whose openings do not begin at its face, each leaf where its opening
// begins: one 400 mm deep that begins 50 mm before the face, its leaf on the face, reads a
// reveal of 0; one that begins 10 mm inside the wall reads 0.01. Both are measured from the
// face rather than from where the opening begins, and every save keeps each leaf where the
// file has it, in its own file and in a new one, whose openings are written from the face.
TEST_F(TectoraSaveWallsTest, DoorsInOpeningsThatDoNotBeginAtTheWallFaceKeepTheirLeaves) {
    const std::map<std::string, std::pair<double, double>> doors = {
        {"0FillD00000000000223", {4.0, 0.0}}, {"0FillD00000000000323", {5.5, 0.01}}};
    std::filesystem::copy_file(kFixtures + "centred-doors.ifc", folder_ / "centred-doors.ifc");
    const std::map<int, std::string> source =
        CanonicalRecords(ReadTextWithoutCr(folder_ / "centred-doors.ifc"));
    const nlohmann::json opened = OpenedDump("centred-doors.ifc");
    for (const nlohmann::json& element : opened.at("elements").at("door")) {
        const auto door = doors.find(element.at("userData").at("globalId"));
        if (door != doors.end()) {
            EXPECT_NEAR(element.at("reveal").get<double>(), door->second.second, 1e-9);
        }
    }
    ASSERT_EQ(SaveAsNewFile("centred-doors.ifc", "new.ifc").exitCode, 0);
    for (const std::string file : {"new.ifc", "centred-doors.ifc", "centred-doors.ifc"}) {
        SCOPED_TRACE(file);
        ASSERT_EQ(SaveIntoItself(file).exitCode, 0);
        const std::map<int, std::string> written =
            CanonicalRecords(ReadTextWithoutCr(folder_ / file));
        for (const auto& [globalId, expected] : doors) {
            SCOPED_TRACE(globalId);
            const std::optional<WorldFrame> before = ProductWorldFrame(source, globalId);
            const std::optional<WorldFrame> after = ProductWorldFrame(written, globalId);
            ASSERT_TRUE(before.has_value() && after.has_value());
            EXPECT_NEAR(before->origin[0], expected.first, 1e-9);
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(after->origin[k], before->origin[k], 1e-9) << k;
                EXPECT_NEAR(after->xAxis[k], before->xAxis[k], 1e-9) << k;
            }
        }
    }
}

// Walls read without a layer-set usage stand in the host without a fill. A save into their file
// gives them no material the file did not have, nor an empty layer, and the next save writes
// nothing anew. A faceted wall, and walls of several shapes with their connections.
TEST_F(TectoraSaveWallsTest, AWallWithoutAFillKeepsNoneAndNothingIsWrittenAnew) {
    struct Case {
        const char* fixture;
        int wall;
        // Whether the saved file checks without error: the shapes keep faults of their own
        // (long GlobalIds, walls without owner history, a wall the export cannot write).
        bool checksClean;
    };
    const Case cases[] = {{"filler-trouble.ifc", 29, false}, {"wall-shapes.ifc", 23, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        SetUp();
        std::filesystem::copy_file(kFixtures + c.fixture, folder_ / c.fixture);
        std::map<int, std::string> saved[2];
        for (std::map<int, std::string>& records : saved) {
            const ToolRun run = SaveIntoItself(c.fixture);
            ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
            records = CanonicalRecords(ReadTextWithoutCr(folder_ / c.fixture));
        }
        // The file gives the wall no material: the save writes none for it, and no empty layer.
        const std::string& wall = saved[0].at(c.wall);
        EXPECT_TRUE(Has(wall, "WALL.,$,")) << wall;
        for (const auto& [number, record] : saved[0]) {
            EXPECT_FALSE(Has(record, "IFCMATERIALLAYER($")) << "#" << number << " " << record;
        }
        EXPECT_EQ(saved[1], saved[0]) << "the second save writes nothing anew";
        if (!c.checksClean) continue;
        const ToolRun check =
            RunToolKeepingErrorsApart(kTool + " check " + (folder_ / c.fixture).string());
        EXPECT_TRUE(Has(check.out, ", errors: 0,")) << check.out;
    }
}

}  // namespace

}  // namespace tectora_save_walls_test
