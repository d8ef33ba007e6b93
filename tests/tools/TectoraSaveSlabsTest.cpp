// End-to-end runs of `tectora open … --save` on a storey of floors and roof slabs: the records
// written, the file read back, and the saves into the file opened or an edited twin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/SaveRoundTrip.h"
#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

namespace tectora_save_slabs_test {

namespace {

namespace fs = std::filesystem;

const std::string kFixtures = std::string(LINTEL_TEST_DIR) + "/extrusions/fixtures/";

// The records of the floors, roof slabs, product shapes, openings and voiding relations of an
// IFC text, one a line, in the order written.
std::string SlabRecords(const std::string& text) {
    static const std::regex kKinds(
        "^#[0-9]+ = (IFCFLOOR|IFCROOFSLAB|IFCPRODUCTSHAPE|IFCOPENINGELEMENT|IFCRELVOIDSELEMENT) "
        ".*$");
    std::istringstream in(text);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        if (std::regex_match(line, kKinds)) kept += line + "\n";
    }
    return kept;
}

// A polygon's contours, each its points and the arcs on its edges (by their place in the
// contour), the holes in the order of their first point: the order in which a file lists the
// openings does not matter.
nlohmann::json Contours(const nlohmann::json& memo) {
    const nlohmann::json& points = memo.at("points");
    const nlohmann::json& ends = memo.at("ends");
    std::vector<nlohmann::json> contours;
    for (std::size_t k = 1; k < ends.size(); ++k) {
        const int first = ends[k - 1].get<int>() + 1;
        const int last = ends[k].get<int>();
        nlohmann::json contour;
        for (int i = first; i <= last; ++i) contour["points"].push_back(points[i]);
        if (memo.contains("arcs")) {
            for (const nlohmann::json& arc : memo.at("arcs")) {
                const int a = arc[0].get<int>();
                const int b = arc[1].get<int>();
                if (a < first || a > last) continue;
                contour["arcs"].push_back({a - first, b - first, arc[2]});
            }
        }
        if (contour.contains("arcs")) {
            std::sort(contour["arcs"].begin(), contour["arcs"].end());
        }
        contours.push_back(contour);
    }
    std::sort(contours.begin() + (contours.empty() ? 0 : 1), contours.end(),
              [](const nlohmann::json& a, const nlohmann::json& b) {
                  return a.at("points")[0] < b.at("points")[0];
              });
    return contours;
}

// The slabs and roofs of a dump without what depends on the order of the elements.
nlohmann::json Surfaces(const nlohmann::json& dump) {
    nlohmann::json part;
    for (const char* kind : {"slab", "roof"}) {
        nlohmann::json elements = dump.at("elements").at(kind);
        for (nlohmann::json& element : elements) {
            for (const char* key : {"index", "uniqueId", "id"}) element.erase(key);
            element["userData"].erase("instance");
            element["contours"] = Contours(element.at("memoData"));
            element["memoData"].erase("points");
            element["memoData"].erase("arcs");
        }
        part[kind] = elements;
    }
    return part;
}

class TectoraSaveSlabsTest : public SaveRoundTripTest {
protected:
    TectoraSaveSlabsTest() : SaveRoundTripTest("save_slabs", "extrusions/fixtures") {}
};

// A new file with the GlobalIds kept: its floors, roof slabs, shapes, openings and voiding
// relations equal the golden records, it checks without error, and read again it gives the
// same slabs and roofs.
TEST_F(TectoraSaveSlabsTest, ANewFileHoldsTheFloorsAndRoofSlabsAndReadsBackTheSame) {
    const ToolRun run = OpenAndSave("slabs-roofs.ifc", kNoReloading);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("\nsave: written\n"), std::string::npos) << run.out;
    EXPECT_EQ(SlabRecords(Written()), ReadTextWithoutCr(kFixtures + "slabs-roofs-saved.txt"));

    const ToolRun check = CheckWritten();
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    EXPECT_NE(check.out.find(", errors: 0,"), std::string::npos) << check.out;

    const nlohmann::json reopened = OpenedDump("out.ifc");
    ExpectJsonNear(
        Surfaces(reopened),
        Surfaces(nlohmann::json::parse(ReadTextWithoutCr(kFixtures + "slabs-roofs.json"))));
    // The roof-slab object comes back on the layer it was saved with.
    ASSERT_EQ(reopened.at("elements").at("object").size(), 1u);
    const int layer = reopened.at("elements").at("object")[0].at("layer").get<int>();
    EXPECT_EQ(reopened.at("attributes").at("layers")[layer - 1].at("name"), "OBJECT LAYER");
}

// Saved into the file it came from, the unchanged slabs keep their instances: F4 (without
// openings) its GlobalId, shape and placement; F1 its shape with the openings of its holes and
// their voiding relations, none written anew.
TEST_F(TectoraSaveSlabsTest, ReloadingTheOriginalKeepsTheUnchangedSlabsWithTheirOpenings) {
    const ToolRun run = OpenAndSave("slabs-roofs.ifc", kReloadOriginal);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("\nsave: written\n"), std::string::npos) << run.out;
    std::map<int, std::string> before =
        CanonicalRecords(ReadTextWithoutCr(kFixtures + "slabs-roofs.ifc"));
    std::map<int, std::string> after = CanonicalRecords(Written());
    for (const int kept : {88, 87, 86, 85, 84, 83, 82, 81, 38, 48, 49, 58, 59}) {
        EXPECT_EQ(after[kept], before.at(kept)) << kept;
    }
    int voids = 0;
    for (const auto& [number, record] : after) {
        voids += record.find("IFCRELVOIDSELEMENT(") != std::string::npos &&
                 record.find(",#38,") != std::string::npos;
    }
    EXPECT_EQ(voids, 2);
}

// Saved into a twin edited elsewhere, the host wins: F4, 300 deep and 2 m off there, keeps its
// shape with the host's depth in its segment and gets a new placement, the one it had leaving the
// file with its axes; F1 loses the openings
// the twin moved to the host's holes.
TEST_F(TectoraSaveSlabsTest, ReloadingAnEditedTwinBringsItsFloorsBackToTheHost) {
    const ToolRun run = OpenAndSave("slabs-roofs.ifc", kReloadOther, "slabs-roofs-twin.ifc");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("\nsave: written\n"), std::string::npos) << run.out;
    std::map<int, std::string> twin =
        CanonicalRecords(ReadTextWithoutCr(kFixtures + "slabs-roofs-twin.ifc"));
    std::map<int, std::string> saved = CanonicalRecords(Written());
    EXPECT_EQ(saved[81], "#81=IFCATTDRIVENEXTRUDEDSEGMENT(*,*,250,#8,#80);");
    EXPECT_NE(saved[88].find("'0SlabFloor0000000088',"), std::string::npos) << saved[88];
    EXPECT_NE(saved[88].find(",#84,"), std::string::npos) << saved[88];
    EXPECT_EQ(saved[88].find(",#87,"), std::string::npos) << "placed anew: " << saved[88];
    for (const int kept : {84, 83, 82}) EXPECT_EQ(saved[kept], twin.at(kept)) << kept;
    for (const int replaced : {87, 86}) EXPECT_EQ(saved.count(replaced), 0u) << saved[replaced];
    for (const int opening : {48, 58}) {
        EXPECT_EQ(saved[opening].find(",#1,"), std::string::npos)
            << "marked deleted: " << saved[opening];
    }
}

}  // namespace

}  // namespace tectora_save_slabs_test
