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
#include <set>
#include <string>
#include <vector>

#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

namespace tectora_save_reload_decision_test {

namespace {

namespace fs = std::filesystem;

const std::string kFixtures = std::string(LINTEL_TEST_DIR) + "/walls/fixtures/provenance/";
const std::string kNoReloading = "32610 click 7\n32610 click 1\n";

struct ReloadCase {
    const char* source;
    const char* twin;
    // What the twin changed.
    const char* edit;
};

const ReloadCase kCases[] = {
    {"layer-set-split.ifc", "layer-set-split-twin.ifc",
     "the wall's two layers split otherwise under the set's name, at the same total"},
    {"wall-thicker-opening.ifc", "wall-thicker-opening-twin.ifc",
     "the wall and its opening 0.05 m thicker"},
    {"door-body-wider.ifc", "door-body-wider-twin.ifc",
     "the door's body and its hole 0.1 m wider"},
    {"window-sill-raised.ifc", "window-sill-raised-twin.ifc",
     "the window's body and its hole 0.1 m higher"},
    {"opening-slid-across.ifc", "opening-slid-across-twin.ifc",
     "the door's opening slid 0.1 m across its wall"},
};

// Opens the source and saves it with the synchronize dialog answered as the script says, with
// the same GlobalIds handed out and the same clock in every run; the canonical records written.
std::map<int, std::string> Saved(const fs::path& source, const fs::path& folder,
                                 const std::string& name, const std::string& script,
                                 bool reopened = false) {
    const auto quoted = [](const fs::path& path) { return "'" + path.string() + "'"; };
    const fs::path dialogs = folder / (name + ".txt");
    const fs::path written = folder / (name + ".ifc");
    std::ofstream(dialogs) << script;
    const ToolRun run = RunTool(
        std::string(LINTEL_BIN_DIR) + "/tectora --guid-seed 7000 --clock 2026-03-03T10:00:00" +
        " --dialogs " + quoted(dialogs) + " open " + quoted(source) +
        (reopened ? " --reopen" : "") + " --save " + quoted(written) + " --method 4" +
        " --options-folder " + quoted(folder / "options") + " --library-folder " +
        quoted(folder / "parts"));
    EXPECT_EQ(run.exitCode, 0) << name << ": " << run.out;
    return CanonicalRecords(ReadTextWithoutCr(written), 17);
}

std::string ReloadScript(const fs::path& other) {
    return "32610 click 6\n32610 click 1\nfile " + other.string() + "\n";
}

// The GlobalId of a canonical record of a rooted entity; empty for another record.
std::string GlobalIdOf(const std::string& record) {
    const std::vector<std::string> attributes = RecordAttributes(record);
    if (attributes.empty() || attributes[0].size() != 22 || attributes[0][0] != '\'') return "";
    return attributes[0].substr(1, 20);
}

int Reference(const std::string& attribute) {
    return attribute.size() > 1 && attribute[0] == '#' ? std::stoi(attribute.substr(1)) : 0;
}

// Metres per length unit of the records' project: an SI unit with its prefix, or a foot or inch.
double MetresPerUnit(const std::map<int, std::string>& records) {
    for (const auto& [n, text] : records) {
        if (text.find(".LENGTHUNIT.") == std::string::npos) continue;
        if (RecordEntity(text) == "IFCSIUNIT") {
            return text.find(".MILLI.") != std::string::npos   ? 0.001
                   : text.find(".CENTI.") != std::string::npos ? 0.01
                                                               : 1.0;
        }
        if (text.find("'FOOT'") != std::string::npos) return 0.3048;
        if (text.find("'INCH'") != std::string::npos) return 0.0254;
    }
    return 1.0;
}

// The thicknesses (metres) of the layers of the wall's layer set usage, in their order.
std::vector<double> LayerThicknesses(const std::map<int, std::string>& records,
                                     const std::string& wallId) {
    const auto record = [&](int n) {
        const auto found = records.find(n);
        return found != records.end() ? found->second : std::string();
    };
    for (const auto& [n, text] : records) {
        if (RecordEntity(text) != "IFCWALL" || GlobalIdOf(text) != wallId) continue;
        for (const std::string& attribute : RecordAttributes(text)) {
            const std::string usage = record(Reference(attribute));
            if (RecordEntity(usage) != "IFCMATERIALLAYERSETUSAGE") continue;
            const std::string set = record(Reference(RecordAttributes(usage)[0]));
            std::string layers = RecordAttributes(set).at(1);
            std::vector<double> thicknesses;
            for (std::size_t at = layers.find('#'); at != std::string::npos;
                 at = layers.find('#', at + 1)) {
                const std::string layer = record(std::stoi(layers.substr(at + 1)));
                thicknesses.push_back(std::stod(RecordAttributes(layer).at(2)) *
                                      MetresPerUnit(records));
            }
            return thicknesses;
        }
    }
    return {};
}

// The products of the records whose entity is one of the kinds, by GlobalId.
std::set<std::string> ProductsOf(const std::map<int, std::string>& records,
                                 const std::set<std::string>& kinds) {
    std::set<std::string> ids;
    for (const auto& [n, text] : records) {
        if (kinds.contains(RecordEntity(text))) ids.insert(GlobalIdOf(text));
    }
    return ids;
}

// The elements whose decisions the rows weigh: walls, openings, doors and windows.
const std::set<std::string> kElements = {"IFCWALL", "IFCOPENINGELEMENT", "IFCDOOR", "IFCWINDOW"};

// What a reload decided for each element of the twin: "kept" where the written file holds it as
// the twin does, else where it stands (its world points, or a fault).
std::map<std::string, std::string> Decisions(const std::map<int, std::string>& written,
                                             const std::map<std::string, std::string>& twin) {
    const std::map<std::string, std::string> resolved = ResolvedProducts(written);
    std::map<std::string, std::string> decisions;
    for (const std::string& id : ProductsOf(written, kElements)) {
        const auto held = twin.find(id);
        const auto now = resolved.find(id);
        if (held != twin.end() && now != resolved.end() && held->second == now->second) {
            decisions[id] = "kept";
            continue;
        }
        const auto points = ProductWorldPoints(written, id);
        std::string text = points ? "" : "no points";
        if (points) {
            for (const auto& point : *points) {
                for (const double coordinate : point) text += std::to_string(coordinate) + " ";
            }
        }
        decisions[id] = text;
    }
    return decisions;
}

// "" when every product the twin edited stands in reloaded as in anew, the save of the same
// source writing every element from the host: the same world points (an opening, which that save
// gives a new GlobalId, against any opening there) and, for a wall, the same layers.
std::string EditedAsTheHostHasThem(const std::map<int, std::string>& reloaded,
                                   const std::map<int, std::string>& anew,
                                   const std::set<std::string>& edited) {
    const std::set<std::string> anewOpenings = ProductsOf(anew, {"IFCOPENINGELEMENT"});
    const std::set<std::string> openings = ProductsOf(reloaded, {"IFCOPENINGELEMENT"});
    // A door or window stands where its leaf's frame does: the save writing every element anew
    // gives it a body only when asked to, one brought up to date keeps a body where it had one.
    const std::map<std::string, WorldFrame> leaves = FillingWorldFrames(reloaded);
    const std::map<std::string, WorldFrame> hostLeaves = FillingWorldFrames(anew);
    for (const std::string& id : edited) {
        if (leaves.contains(id)) {
            if (!hostLeaves.contains(id)) return id + " is no leaf where written anew";
            const std::map<std::string, WorldFrame> host = {{id, hostLeaves.at(id)}};
            const std::map<std::string, WorldFrame> leaf = {{id, leaves.at(id)}};
            if (std::string fault = FrameDifference(host, leaf); !fault.empty()) return fault;
            continue;
        }
        const auto points = ProductWorldPoints(reloaded, id);
        if (!points) return id + " has no world points where it was reloaded";
        std::vector<std::string> candidates = {id};
        if (openings.contains(id)) candidates.assign(anewOpenings.begin(), anewOpenings.end());
        bool found = false;
        for (const std::string& candidate : candidates) {
            const auto host = ProductWorldPoints(anew, candidate);
            found = found || (host && PointSetDistance(*points, *host) < 1e-6);
        }
        if (!found) return id + " does not stand as the host has it";
        const std::vector<double> layers = LayerThicknesses(reloaded, id);
        const std::vector<double> hostLayers = LayerThicknesses(anew, id);
        bool sameLayers = layers.size() == hostLayers.size();
        for (std::size_t k = 0; sameLayers && k < layers.size(); ++k) {
            sameLayers = std::fabs(layers[k] - hostLayers[k]) < 1e-9;
        }
        if (!sameLayers) return id + " does not have the host's layers";
    }
    return "";
}

class ReloadDecisions : public ::testing::TestWithParam<ReloadCase> {};

TEST_P(ReloadDecisions, WhatTheTwinChangedIsTheHostsAndTheRestKeepsTheTwinsRecords) {
    const ReloadCase& c = GetParam();
    for (const bool reversed : {false, true}) {
        const fs::path source = kFixtures + (reversed ? c.twin : c.source);
        const fs::path twin = kFixtures + (reversed ? c.source : c.twin);
        SCOPED_TRACE(source.filename().string() + " reloaded into " + twin.filename().string() +
                     ", where " + c.edit);
        const fs::path folder =
            FreshTestFolder("reload-decision", source.stem().string());
        // The host's values come back and every product the twin holds as the source does
        // keeps the twin's records (RoundTripInvariant).
        EXPECT_EQ(CheckReloadOtherRoundTrip(source, twin, folder / "round-trip",
                                            TwinKeep::kUneditedProducts),
                  "");

        const fs::path other = folder / "other.ifc";
        fs::copy_file(twin, other);
        const std::map<int, std::string> reloaded =
            Saved(source, folder, "reloaded", ReloadScript(other));
        const std::map<int, std::string> anew = Saved(source, folder, "anew", kNoReloading);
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
        EXPECT_EQ(EditedAsTheHostHasThem(reloaded, anew, edited), "");
        std::map<std::string, std::string> unedited;
        for (const auto& [id, text] : resolved(twin)) {
            if (elements.contains(id) && !edited.contains(id)) unedited.emplace(id, text);
        }
        EXPECT_EQ(ProductsTouched(unedited, ResolvedProducts(reloaded)), "");

        // What the open noted is stored with the project: the reload after the project was
        // stored and opened again keeps and writes the same elements, where the first did.
        fs::copy_file(twin, other, fs::copy_options::overwrite_existing);
        const std::map<std::string, std::string> twinProducts = resolved(twin);
        const std::map<std::string, std::string> first = Decisions(reloaded, twinProducts);
        EXPECT_EQ(Decisions(Saved(source, folder, "reopened", ReloadScript(other), true),
                            twinProducts),
                  first);

    }
}

std::string CaseName(const ::testing::TestParamInfo<ReloadCase>& info) {
    return FixtureCaseName(info.param.source);
}

INSTANTIATE_TEST_SUITE_P(Twins, ReloadDecisions, ::testing::ValuesIn(kCases), CaseName);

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
            EXPECT_TRUE(registration.contains(RecordEntity(text))) << "#" << n << " added: " << text;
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
