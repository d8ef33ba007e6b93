// "Reload other IFC file" into a twin whose building structure was edited: a site or building
// raised or lowered, storeys numbered anew or in another order, a design grid of other axes, a
// floor moved with the openings that hang on it. Whatever the twin changed comes back where the host has it, in the twin's instances.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

namespace tectora_save_structure_twins_test {

namespace {

const std::string kFixtures = std::string(LINTEL_TEST_DIR) + "/tools/fixtures/edits/";

struct StructureCase {
    const char* source;
    const char* twin;
    // The products whose world frames the written file must give as the source does.
    std::set<std::string> framed;
    // The openings the written file holds: the twin's, none written anew beside them.
    int openings;
};

const StructureCase kCases[] = {
    // The site lowered by 1 m; the column on the storey over it stays where the host has it.
    {"site-z-A.ifc", "site-z-B.ifc", {"IFCCOLUMN"}, 0},
    // The building lowered on its site.
    {"site-z-A.ifc", "site-z-Bb.ifc", {"IFCCOLUMN"}, 0},
    // The site lowered, and raised, with its reference elevation: both come back as the host
    // read them.
    {"site-z-A.ifc", "site-z-Bsr.ifc", {"IFCCOLUMN"}, 0},
    {"site-z-A.ifc", "site-z-Bre.ifc", {"IFCCOLUMN", "IFCSITE"}, 0},
    // The site moved in plan only, and the storey lowered: both came back right before.
    {"site-z-A.ifc", "site-z-Bxy.ifc", {"IFCCOLUMN"}, 0},
    {"site-z-A.ifc", "site-z-Bs.ifc", {"IFCCOLUMN"}, 0},
    // The two storeys trade their instance numbers: each host storey keeps the twin's storey of
    // its GlobalId, at its height, with its column.
    {"restorey-A.ifc", "storeys-swapped-B.ifc", {"IFCCOLUMN", "IFCBUILDINGSTOREY"}, 0},
    // The upper storey numbered anew and raised: the twin's storey of its GlobalId comes back to
    // the host's height with its column; none is written beside it.
    {"restorey-A.ifc", "storey-renumbered-raised-B.ifc", {"IFCCOLUMN", "IFCBUILDINGSTOREY"}, 0},
    // The column of the first building listed in the second building's storey, its world
    // place kept: it goes back into the storey the host has it on.
    {"cross-building.ifc", "cross-building-twin.ifc", {"IFCCOLUMN"}, 0},
    // Three axes in the host, two in the twin: the twin's grid takes the host's axes.
    {"grid-axis-A.ifc", "grid-axis-B.ifc", {}, 0},
    // A floor moved in the twin with the opening placed on its placement; the other opening
    // stands on the storey. The floor is written anew, each opening keeps its instance and
    // cuts the host's hole.
    {"twin-floor-holes-A.ifc", "twin-floor-holes-B.ifc", {"IFCFLOOR", "IFCCOLUMN", "IFCBEAM"}, 2},
};

int RecordCount(const std::map<int, std::string>& records, const std::string& entity) {
    int count = 0;
    for (const auto& [number, record] : records) {
        if (record.find("=" + entity + "(") != std::string::npos) ++count;
    }
    return count;
}

// The reference elevation of every site by its GlobalId, as the records write it.
std::map<std::string, double> SiteRefElevations(const std::map<int, std::string>& records) {
    constexpr std::size_t kRefElevation = 12;
    std::map<std::string, double> elevations;
    for (const auto& [number, record] : records) {
        if (RecordEntity(record) != "IFCSITE") continue;
        const std::vector<std::string> attributes = RecordAttributes(record);
        if (attributes.size() <= kRefElevation) continue;
        elevations[attributes[0]] = std::atof(attributes[kRefElevation].c_str());
    }
    return elevations;
}

class StructureTwins : public ::testing::TestWithParam<StructureCase> {};

TEST_P(StructureTwins, WhatTheTwinChangedComesBackWhereTheHostHasIt) {
    const StructureCase& c = GetParam();
    const std::filesystem::path folder = FreshTestFolder(
        "structure-twins", std::filesystem::path(c.twin).stem().string());
    const std::string fault = CheckReloadOtherRoundTrip(kFixtures + c.source, kFixtures + c.twin,
                                                        folder, TwinKeep::kUneditedProducts);
    EXPECT_EQ(fault, "") << c.twin;
    const std::map<int, std::string> written =
        CanonicalRecords(ReadTextWithoutCr(folder / "out.ifc"));
    ASSERT_FALSE(written.empty());
    const std::map<int, std::string> source =
        CanonicalRecords(ReadTextWithoutCr(kFixtures + c.source));
    if (!c.framed.empty()) {
        const auto before = ProductWorldFrames(source, c.framed);
        EXPECT_EQ(FrameDifference(before, ProductWorldFrames(written, c.framed)), "") << c.twin;
    }
    // The site stands at the host's height and names the elevation the host read.
    EXPECT_EQ(SiteRefElevations(written), SiteRefElevations(source));
    // Every host storey keeps a storey of the twin: none is written beside them.
    EXPECT_EQ(RecordCount(written, "IFCBUILDINGSTOREY"),
              RecordCount(CanonicalRecords(ReadTextWithoutCr(kFixtures + c.twin)),
                          "IFCBUILDINGSTOREY"));
    EXPECT_EQ(RecordCount(written, "IFCOPENINGELEMENT"), c.openings);
    EXPECT_EQ(RecordCount(written, "IFCRELVOIDSELEMENT"), c.openings);
}

INSTANTIATE_TEST_SUITE_P(Edits, StructureTwins, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StructureCase>& info) {
                             return FixtureCaseName(info.param.twin);
                         });

}  // namespace

}  // namespace tectora_save_structure_twins_test
