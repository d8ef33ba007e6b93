// "Reload other IFC file" from a file into its twin, each pair both ways: a product the twin
// changed while the host holds it as the open made it is written as the host has it (its world
// points and layers those of the save that writes every element anew), every product the twin
// holds as the opened file did keeps the twin's records, and the reload after the project was
// stored and opened again decides as the first one did.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/tools/ReloadDecisions.h"
#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

namespace tectora_save_reload_decision_test {

namespace {

namespace fs = std::filesystem;
using namespace reload_decisions;

const std::string kFixtures = std::string(LINTEL_TEST_DIR) + "/walls/fixtures/provenance/";

struct ReloadCase {
    const char* source;
    const char* twin;
    // What the twin changed.
    const char* edit;
    // The save methods the reloads run with: 4, which stores the options dialog's choices (no
    // bodies for leaves written anew), and, with both, also 5, which gives such a leaf a body.
    bool bothMethods = false;
    // A product may stand as the source has it, and a bodiless leaf at the frame the open read
    // it in, rather than where the save writing every element anew puts it.
    bool asOpened = false;
};

const ReloadCase kCases[] = {
    {"layer-set-split.ifc", "layer-set-split-twin.ifc",
     "the wall's two layers split otherwise under the set's name, at the same total"},
    {"wall-thicker-opening.ifc", "wall-thicker-opening-twin.ifc",
     "the wall and its opening 0.05 m thicker"},
    {"door-body-wider.ifc", "door-body-wider-twin.ifc", "the door's body and its hole 0.1 m wider"},
    {"window-sill-raised.ifc", "window-sill-raised-twin.ifc",
     "the window's body and its hole 0.1 m higher"},
    {"opening-slid-across.ifc", "opening-slid-across-twin.ifc",
     "the door's opening slid 0.1 m across its wall"},
    // A wall, its opening and its bodiless door share one placement, in which the wall's body
    // is drawn away from the placement's origin.
    {"bodiless-door-wall-moved.ifc", "bodiless-door-wall-moved-twin.ifc",
     "the wall's and the opening's bodies moved 1 m along the wall in the shared placement"},
    // The same, with a door read turned over from any placement but the one it shares with its
    // opening: the opening's body goes back within that placement, and the door keeps it.
    {"bodiless-door-opening-moved-in-shared-placement.ifc",
     "bodiless-door-opening-moved-in-shared-placement-twin.ifc",
     "the wall's and the opening's bodies moved 1 m along the wall in the placement they share "
     "with the door (feet)",
     true},
    {"bodiless-door-opening-wider.ifc", "bodiless-door-opening-wider-twin.ifc",
     "the opening of the bodiless door, whose placement lies out of the wall, 0.1 m wider"},
    // The wall 0.05 m thicker with the opening cut through it, face to face: written as the host
    // has it, the wall carries its answer to the opening and its leaf.
    {"wall-thicker-own-placement.ifc", "wall-thicker-own-placement-twin.ifc",
     "the wall and its opening, on a placement of its own on the wall, 0.05 m thicker (metres)",
     true, true},
    {"wall-thicker-shared-placement.ifc", "wall-thicker-shared-placement-twin.ifc",
     "the wall and its opening, on the wall's placement and set along it by its segment, 0.05 m "
     "thicker (inches)",
     true, true},
    {"wall-thicker-window.ifc", "wall-thicker-window-twin.ifc",
     "the wall and its opening 0.05 m thicker, a window sharing their placement (inches)", true,
     true},
    {"wall-thicker-depth-only.ifc", "wall-thicker-depth-only-twin.ifc",
     "a wall of a building and one opening through it thicker, three depths alone (feet)", true,
     true},
    // The twin's one change: the wall's owner history marks it deleted.
    {"wall-marked-deleted.ifc", "wall-marked-deleted-twin.ifc",
     "the wall marked deleted through its owner history's audit trail", true, true},
};

class ReloadDecisions : public ::testing::TestWithParam<ReloadCase> {};

TEST_P(ReloadDecisions, WhatTheTwinChangedIsTheHostsAndTheRestKeepsTheTwinsRecords) {
    const ReloadCase& c = GetParam();
    for (const int method : {4, 5}) {
        if (method == 5 && !c.bothMethods) break;
        for (const bool reversed : {false, true}) {
            const fs::path source = kFixtures + (reversed ? c.twin : c.source);
            const fs::path twin = kFixtures + (reversed ? c.source : c.twin);
            SCOPED_TRACE(source.filename().string() + " reloaded into " + twin.filename().string() +
                         ", where " + c.edit + ", method " + std::to_string(method));
            const fs::path folder = FreshTestFolder("reload-decision", source.stem().string());
            // A source that marks an element deleted holds it no more: the host does not hold
            // it nor what fills it, which the reload marks deleted in the twin.
            const bool sourceDeletes =
                !MarkedDeleted(CanonicalRecords(ReadTextWithoutCr(source), 17)).empty();
            // The host's values come back and every product the twin holds as the source does
            // keeps the twin's records (RoundTripInvariant); where a door or window goes with the
            // opening it fills, the records kept are weighed below.
            EXPECT_EQ(CheckReloadOtherRoundTrip(source, twin, folder / "round-trip",
                                                sourceDeletes || c.asOpened
                                                    ? TwinKeep::kNotChecked
                                                    : TwinKeep::kUneditedProducts),
                      "");

            const fs::path other = folder / "other.ifc";
            fs::copy_file(twin, other);
            const std::map<int, std::string> reloaded =
                Saved(source, folder, "reloaded", ReloadScript(other), false, method);
            const std::map<int, std::string> anew =
                Saved(source, folder, "anew", reload_decisions::kNoReloading, false, method);
            const auto resolved = [](const fs::path& path) {
                return ResolvedProducts(CanonicalRecords(ReadTextWithoutCr(path), 17));
            };
            const std::map<std::string, std::string> sourceProducts = resolved(source);
            std::set<std::string> edited;
            for (const auto& [id, text] : resolved(twin)) {
                const auto same = sourceProducts.find(id);
                if (same == sourceProducts.end() || same->second != text) edited.insert(id);
            }
            const std::set<std::string> elements =
                ProductsOf(CanonicalRecords(ReadTextWithoutCr(twin), 17), kElements);
            std::erase_if(edited, [&](const std::string& id) { return !elements.contains(id); });
            ASSERT_FALSE(edited.empty()) << "the twin holds no element otherwise";
            // A door or window goes with the opening it fills, which the other file changed: it
            // stands where the host has it or where the open read it.
            if (c.asOpened) {
                AddFillingsOfEditedOpenings(CanonicalRecords(ReadTextWithoutCr(twin), 17), edited);
            }
            const std::map<int, std::string> sourceRecords =
                CanonicalRecords(ReadTextWithoutCr(source), 17);
            EXPECT_EQ(EditedAsTheHostHasThem(reloaded, anew, edited,
                                             c.asOpened ? &sourceRecords : nullptr),
                      "");
            // What the host holds is written live, whatever the other file's audit trail says.
            const std::set<std::string> deleted = MarkedDeleted(reloaded);
            for (const std::string& id : ProductsOf(anew, kElements)) {
                EXPECT_FALSE(deleted.contains(id)) << id << " is marked deleted";
            }
            std::map<std::string, std::string> unedited;
            for (const auto& [id, text] : resolved(twin)) {
                if (sourceDeletes && deleted.contains(id)) continue;
                if (elements.contains(id) && !edited.contains(id)) unedited.emplace(id, text);
            }
            EXPECT_EQ(ProductsTouched(unedited, ResolvedProducts(reloaded)), "");

            // What the open noted is stored with the project: the reload after the project was
            // stored and opened again keeps and writes the same elements, where the first did.
            fs::copy_file(twin, other, fs::copy_options::overwrite_existing);
            const std::map<std::string, std::string> twinProducts = resolved(twin);
            const std::map<std::string, std::string> first = Decisions(reloaded, twinProducts);
            EXPECT_EQ(
                Decisions(Saved(source, folder, "reopened", ReloadScript(other), true, method),
                          twinProducts),
                first);
        }
    }
}

std::string CaseName(const ::testing::TestParamInfo<ReloadCase>& info) {
    return FixtureCaseName(info.param.source);
}

INSTANTIATE_TEST_SUITE_P(Twins, ReloadDecisions, ::testing::ValuesIn(kCases), CaseName);

// A twin that only writes a door's body with fewer digits (0.727 for 0.7270000000000001, one
// unit in the last place of a double apart) edits nothing: reloaded either way, with the
// options dialog and without, and after the project was stored and opened again, every element
// keeps the twin's records, the door's among them.
TEST(ReloadDecisionsTest, ATwinThatOnlyRespellsADoorsBodyKeepsEveryRecordOfTheDoor) {
    const char* const files[] = {"door-body-one-ulp.ifc", "door-body-one-ulp-twin-15-digits.ifc"};
    for (const bool reversed : {false, true}) {
        const fs::path source = kFixtures + files[reversed ? 1 : 0];
        const fs::path twin = kFixtures + files[reversed ? 0 : 1];
        const fs::path folder = FreshTestFolder("reload-respelled", source.stem().string());
        const fs::path other = folder / "other.ifc";
        const std::map<int, std::string> twinRecords =
            CanonicalRecords(ReadTextWithoutCr(twin), 17);
        std::map<std::string, std::string> elements = ResolvedProducts(twinRecords);
        const std::set<std::string> kept = ProductsOf(twinRecords, kElements);
        std::erase_if(elements, [&](const auto& product) { return !kept.contains(product.first); });
        ASSERT_FALSE(ProductsOf(twinRecords, {"IFCDOOR"}).empty());
        for (const int method : {4, 5}) {
            for (const bool reopened : {false, true}) {
                SCOPED_TRACE(source.filename().string() + " reloaded into " +
                             twin.filename().string() + ", method " + std::to_string(method) +
                             (reopened ? ", after --reopen" : ""));
                fs::copy_file(twin, other, fs::copy_options::overwrite_existing);
                const std::map<int, std::string> reloaded =
                    Saved(source, folder, "reloaded-" + std::to_string(method) +
                                              (reopened ? "-reopened" : ""),
                          ReloadScript(other), reopened, method);
                EXPECT_EQ(ProductsTouched(elements, ResolvedProducts(reloaded)), "");
            }
        }
    }
}

// The door the open made of a file as --json lists it: place, size, reveal and side.
nlohmann::json OpenedDoor(const fs::path& file, const fs::path& folder, const std::string& name) {
    const fs::path dump = folder / (name + ".json");
    const ToolRun run =
        RunTool(std::string(LINTEL_BIN_DIR) + "/tectora open '" + file.string() + "' --json '" +
                dump.string() + "' --options-folder '" + (folder / "options").string() +
                "' --library-folder '" + (folder / (name + "-parts")).string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    const nlohmann::json opened = nlohmann::json::parse(ReadFileText(dump), nullptr, false);
    if (!opened.is_object() || !opened.contains("elements") ||
        !opened["elements"].contains("door") || opened["elements"]["door"].size() != 1) {
        ADD_FAILURE() << name << ": no single door in " << dump;
        return {};
    }
    const nlohmann::json& door = opened["elements"]["door"][0];
    return {door.at("position"), door.at("width"), door.at("reveal"), door.at("openingSide")};
}

// A bodiless door on its wall's placement, out of the wall, reads turned over (its side and its
// reveal from the second face) only because its opening is drawn from the wall's other face.
// The twin widened that opening, which the reload writes anew from the host's first face: kept
// in it, the door would read turned back, so it is written anew with it and keeps the host's
// place, size, reveal and side, both ways.
TEST(ReloadDecisionsTest, ALeafTurnedOnlyByItsOpeningKeepsItsSideWhenTheOpeningIsWrittenAnew) {
    const char* const files[] = {"bodiless-door-turned-by-opening.ifc",
                                 "bodiless-door-turned-by-opening-twin.ifc"};
    for (const bool reversed : {false, true}) {
        const fs::path source = kFixtures + files[reversed ? 1 : 0];
        const fs::path twin = kFixtures + files[reversed ? 0 : 1];
        SCOPED_TRACE(source.filename().string() + " reloaded into " + twin.filename().string());
        const fs::path folder = FreshTestFolder("reload-decision", source.stem().string());
        const fs::path other = folder / "other.ifc";
        fs::copy_file(twin, other);
        Saved(source, folder, "reloaded", ReloadScript(other));
        const nlohmann::json opened = OpenedDoor(source, folder, "opened");
        ASSERT_EQ(opened.size(), 4u);
        EXPECT_EQ(opened[3], 1) << "the source's door reads turned over";
        const nlohmann::json reloaded = OpenedDoor(folder / "reloaded.ifc", folder, "reopened");
        ASSERT_EQ(reloaded.size(), 4u);
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_NEAR(reloaded[k].get<double>(), opened[k].get<double>(), 1e-9) << k;
        }
        EXPECT_EQ(reloaded[3], opened[3]);
    }
}

// Walls of files in feet whose layers and points are written to fewer decimals than the host
// keeps, reloaded into a copy of their own file: nothing changed on either side, so no record of
// the copy changes in value and none is added, but for the application the save registers in
// the file (its registration and whom it names).
class UnchangedFootWalls : public ::testing::TestWithParam<const char*> {};

TEST_P(UnchangedFootWalls, KeepEveryRecordOfTheOtherFile) {
    const fs::path source = kFixtures + GetParam();
    const fs::path folder = FreshTestFolder("reload-decision", source.stem().string());
    const fs::path other = folder / "other.ifc";
    fs::copy_file(source, other);
    const std::map<int, std::string> reloaded =
        Saved(source, folder, "reloaded", ReloadScript(other));
    const std::map<int, std::string> before = CanonicalRecords(ReadTextWithoutCr(source), 17);
    const std::set<std::string> registration = {"IFCREGISTEREDAPPLICATION", "IFCORGANIZATION",
                                                "IFCADDRESS", "IFCACTORROLE"};
    for (const auto& [n, text] : reloaded) {
        const auto held = before.find(n);
        if (held == before.end()) {
            EXPECT_TRUE(registration.contains(RecordEntity(text)))
                << "#" << n << " added: " << text;
        } else if (RecordEntity(text) != "IFCPROJECTAPPREGISTRY") {
            EXPECT_EQ(text, held->second) << "#" << n << " changed";
        }
    }
    for (const auto& [n, text] : before) EXPECT_TRUE(reloaded.contains(n)) << "#" << n << " lost";
}

INSTANTIATE_TEST_SUITE_P(Feet, UnchangedFootWalls,
                         ::testing::Values("feet-wall-at-origin.ifc",
                                           "feet-wall-one-short-point.ifc",
                                           "feet-wall-layer-gap.ifc"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return FixtureCaseName(info.param);
                         });

}  // namespace

}  // namespace tectora_save_reload_decision_test
