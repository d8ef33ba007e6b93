// "Reload other IFC file" into a twin whose building structure was edited: a site or building
// raised or lowered, storeys numbered anew or in another order, a design grid of other axes, a
// floor moved with the openings that hang on it. Whatever the twin changed comes back where the
// host has it, in the twin's instances, and the written file opens into the source's layers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

namespace tectora_save_structure_twins_test {

namespace {

const std::string kFixtures = std::string(LINTEL_TEST_DIR) + "/tools/fixtures/edits/";
const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";

struct StructureCase {
    const char* source;
    const char* twin;
    // The products whose world frames the written file must give as the source does.
    std::set<std::string> framed;
    // The openings the written file holds: the twin's, none written anew beside them.
    int openings;
    // The storey (its GlobalId) that lists each of these products in the file written and saved
    // into itself again.
    std::map<std::string, std::string> listedIn = {};
    // The storey (its GlobalId) that each of these design grids is placed on in the file
    // written, by the storey itself or its placement.
    std::map<std::string, std::string> placedOn = {};
};

const std::map<std::string, std::string> kColumnsOnTheirOwnBuildingsStoreys = {
    {"'COLUMN00000000000001'", "'STOR0000000000000001'"},
    {"'COLUMN00000000000002'", "'STOR0000000000000002'"}};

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
    // Two buildings with a storey each at level 0, which the open makes one host storey of: each
    // column stays in its own building's storey, from the file as it was and from a twin that
    // lists the first building's column in the second building's storey.
    {"two-buildings-level0.ifc",
     "two-buildings-level0.ifc",
     {"IFCCOLUMN"},
     0,
     kColumnsOnTheirOwnBuildingsStoreys},
    {"two-buildings-level0.ifc",
     "two-buildings-level0-twin.ifc",
     {"IFCCOLUMN"},
     0,
     kColumnsOnTheirOwnBuildingsStoreys},
    // Two buildings 1.5 m apart in height with a storey each at level 0, a design grid on the
    // first one's storey and a column of that storey deleted in the twin: the grid keeps the
    // twin's instance; moved in the twin, it is placed anew on its own building's storey, where
    // the host has it.
    {"grid-two-buildings-A.ifc",
     "grid-two-buildings-B.ifc",
     {"IFCCOLUMN", "IFCDESIGNGRID"},
     0,
     {},
     {{"'GRID0000000000000001'", "'STOR0000000000000001'"}}},
    {"grid-two-buildings-A.ifc",
     "grid-two-buildings-B-moved.ifc",
     {"IFCCOLUMN", "IFCDESIGNGRID"},
     0,
     {},
     {{"'GRID0000000000000001'", "'STOR0000000000000001'"}}},
    // The grid placed on the first building's storey itself, the twin the file itself.
    {"grid-two-buildings-on-storey.ifc",
     "grid-two-buildings-on-storey.ifc",
     {"IFCCOLUMN", "IFCDESIGNGRID"},
     0,
     {},
     {{"'GRID0000000000000001'", "'STOR0000000000000001'"}}},
    // The first building turned by a rounding of its x axis, which the host holds as no turn:
    // the grid on its storey's placement, unchanged in the twin, keeps the twin's placement;
    // moved in the twin, it comes back where the host has it.
    {"grid-rounding-turn-A.ifc",
     "grid-rounding-turn-B.ifc",
     {"IFCCOLUMN", "IFCDESIGNGRID"},
     0,
     {},
     {{"'GRID0000000000000001'", "'STOR0000000000000001'"}}},
    {"grid-rounding-turn-A.ifc",
     "grid-rounding-turn-B-moved.ifc",
     {"IFCCOLUMN", "IFCDESIGNGRID"},
     0,
     {},
     {{"'GRID0000000000000001'", "'STOR0000000000000001'"}}},
    // Three axes in the host, two in the twin: the twin's grid takes the host's axes.
    {"grid-axis-A.ifc", "grid-axis-B.ifc", {}, 0},
    // A column on the lower storey, a table on the upper one; the twin lists the upper storey
    // first. The written file, which keeps the twin's order, opens into the source's layers.
    {"storey-layers-A.ifc", "storey-layers-swapped-B.ifc", {"IFCCOLUMN", "IFCFURNITURE"}, 0},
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

// The GlobalId of each product a storey's containment lists, with the GlobalIds of the storeys
// that list it, joined by blanks.
std::map<std::string, std::string> StoreysListing(const std::map<int, std::string>& records) {
    constexpr std::size_t kRelating = 5;
    constexpr std::size_t kRelated = 6;
    std::map<std::string, std::string> listing;
    for (const auto& [number, record] : records) {
        if (RecordEntity(record) != "IFCRELCONTAINS") continue;
        const std::vector<std::string> attributes = RecordAttributes(record);
        if (attributes.size() <= kRelated) continue;
        const auto storey = records.find(std::atoi(attributes[kRelating].c_str() + 1));
        if (storey == records.end() || RecordEntity(storey->second) != "IFCBUILDINGSTOREY") {
            continue;
        }
        const std::string storeyId = RecordAttributes(storey->second).at(0);
        const std::string& related = attributes[kRelated];
        for (std::size_t at = related.find('#'); at != std::string::npos;
             at = related.find('#', at + 1)) {
            const auto product = records.find(std::atoi(related.c_str() + at + 1));
            if (product == records.end()) continue;
            std::string& storeys = listing[RecordAttributes(product->second).at(0)];
            storeys += (storeys.empty() ? "" : " ") + storeyId;
        }
    }
    return listing;
}

// The GlobalId of each design grid whose placement is relative to a storey, or to a storey's
// placement, with that storey's GlobalId.
std::map<std::string, std::string> StoreysPlacing(const std::map<int, std::string>& records) {
    constexpr std::size_t kGridPlacement = 2;
    constexpr std::size_t kRelativeTo = 1;
    constexpr std::size_t kStoreyPlacement = 5;
    const auto referenced = [&records](const std::string& attribute) {
        if (!attribute.starts_with("#")) return std::string();
        const auto found = records.find(std::atoi(attribute.c_str() + 1));
        return found == records.end() ? std::string() : found->second;
    };
    std::map<std::string, std::string> storeyOfPlacement;
    for (const auto& [number, record] : records) {
        if (RecordEntity(record) != "IFCBUILDINGSTOREY") continue;
        const std::vector<std::string> attributes = RecordAttributes(record);
        storeyOfPlacement["#" + std::to_string(number)] = attributes.at(0);
        if (attributes.size() > kStoreyPlacement) {
            storeyOfPlacement[attributes[kStoreyPlacement]] = attributes.at(0);
        }
    }
    std::map<std::string, std::string> placing;
    for (const auto& [number, record] : records) {
        if (RecordEntity(record) != "IFCDESIGNGRID") continue;
        const std::vector<std::string> attributes = RecordAttributes(record);
        if (attributes.size() <= kGridPlacement) continue;
        const std::vector<std::string> placement =
            RecordAttributes(referenced(attributes[kGridPlacement]));
        if (placement.size() <= kRelativeTo) continue;
        const auto storey = storeyOfPlacement.find(placement[kRelativeTo]);
        if (storey != storeyOfPlacement.end()) placing[attributes.at(0)] = storey->second;
    }
    return placing;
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

// The layer (its index and name) of each element that opening the file makes, by GlobalId.
std::map<std::string, std::string> OpenedLayers(const std::filesystem::path& file) {
    const std::filesystem::path json = file.parent_path() / (file.stem().string() + "-layers.json");
    const ToolRun run = RunTool(kTool + " open " + file.string() + " --json " + json.string());
    EXPECT_EQ(run.exitCode, 0) << run.out;
    const nlohmann::json dump = nlohmann::json::parse(ReadTextWithoutCr(json), nullptr, false);
    std::map<std::string, std::string> layers;
    if (dump.is_discarded() || !dump.contains("elements")) return layers;
    std::map<int, std::string> names;
    const nlohmann::json attributes = dump.value("attributes", nlohmann::json::object());
    for (const auto& layer : attributes.value("layers", nlohmann::json::array())) {
        names[layer.value("index", 0)] = layer.value("name", "");
    }
    for (const auto& [kind, elements] : dump.at("elements").items()) {
        for (const auto& element : elements) {
            const std::string id =
                element.value("userData", nlohmann::json::object()).value("globalId", "");
            const int layer = element.value("layer", 0);
            if (!id.empty()) layers[id] = std::to_string(layer) + " " + names[layer];
        }
    }
    return layers;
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
    const std::map<std::string, std::string> listing = StoreysListing(written);
    for (const auto& [product, storey] : c.listedIn) {
        const auto found = listing.find(product);
        EXPECT_EQ(found == listing.end() ? "no storey" : found->second, storey) << product;
    }
    const std::map<std::string, std::string> placing = StoreysPlacing(written);
    for (const auto& [grid, storey] : c.placedOn) {
        const auto found = placing.find(grid);
        EXPECT_EQ(found == placing.end() ? "no storey" : found->second, storey) << grid;
    }
    EXPECT_EQ(RecordCount(written, "IFCOPENINGELEMENT"), c.openings);
    EXPECT_EQ(RecordCount(written, "IFCRELVOIDSELEMENT"), c.openings);
    // The open takes the storeys from the lowest up however the file lists them: the layers it
    // makes for the elements are numbered as the source's open numbered them.
    const std::filesystem::path sourceCopy = folder / "source.ifc";
    std::filesystem::copy_file(kFixtures + c.source, sourceCopy,
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(OpenedLayers(folder / "out.ifc"), OpenedLayers(sourceCopy)) << c.twin;
}

INSTANTIATE_TEST_SUITE_P(Edits, StructureTwins, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StructureCase>& info) {
                             return FixtureCaseName(info.param.twin);
                         });

}  // namespace

}  // namespace tectora_save_structure_twins_test
