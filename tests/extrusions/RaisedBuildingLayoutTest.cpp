// Elements on the storeys of a building placed above the site's origin stand on their storeys:
// the open measures a storey's level and its elements' heights in the same frame, the one of the
// storeys' building, whatever height the building stands at. Layouts under a building at the
// site's origin come in as they always did.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/tools/ToolRun.h"

namespace raised_building_layout_test {

namespace {

namespace fs = std::filesystem;

struct LayoutCase {
    const char* fixture;  // below tests/
    const char* kind;     // the element list of the dump
    const char* globalId;
    const char* field;
    double value;
    double storeyLevel;  // the level of the host storey the element stands on
};

// Every fixture is in millimetres. Unless said otherwise the building stands at z 1000 on the
// site and its storey at the building's origin with Elevation 0: the storey's level is 0 and an
// element placed at height h on the storey stands h over it (before the mend it stood 1 higher,
// at 1 + h: the building's height counted for the element and not for the storey).
const LayoutCase kCases[] = {
    // A 3000 high column from the storey's origin: base offset 0.
    {"extrusions/fixtures/raised/column-building-raised.ifc", "column", "0RaisedColumn0000039",
     "baseOffset", 0.0, 0.0},
    // A beam at height 2500 whose 400 high section is centred on its origin: its top is 2700
    // over the storey.
    {"extrusions/fixtures/raised/beam-building-raised.ifc", "beam", "0RaisedBeam000000039",
     "level", 2.7, 0.0},
    // A 250 deep floor extruded up from the storey's origin: its top is at 0.25.
    {"extrusions/fixtures/raised/floor-building-raised.ifc", "slab", "0RaisedSlab000000040",
     "level", 0.25, 0.0},
    // A 250 deep roof slab placed at height 2500: its level is its bottom, 2.5.
    {"extrusions/fixtures/raised/roof-building-raised.ifc", "roof", "0RaisedSlab000000040",
     "level", 2.5, 0.0},
    // A space from the storey's origin: the zone's bottom is at 0.
    {"extrusions/fixtures/raised/space-building-raised.ifc", "zone", "0RaisedSpace00000040",
     "level", 0.0, 0.0},
    // Furniture placed at (1000, 1000, 0) on the storey: the object stands at level 0.
    {"extrusions/fixtures/raised/furniture-building-raised.ifc", "object", "0RaisedFurniture0036",
     "level", 0.0, 0.0},
    // A wall whose profile starts at the storey's origin: base offset 0.
    {"extrusions/fixtures/raised/wall-building-raised.ifc", "wall", "0RaisedWall000000039",
     "baseOffset", 0.0, 0.0},
    // Its window's lower edge is measured from the wall's bottom and stays 900 over it.
    {"extrusions/fixtures/raised/wall-building-raised.ifc", "window", "0RaisedWindow0000053",
     "lowerEdge", 0.9, 0.0},
    // A mesh proxy placed at height 500 on the storey whose prism starts 200 below its
    // placement: the mesh's level is its bottom over the building, 0.3 (before the mend it was
    // the placement's height over the site, 1.5).
    {"extrusions/fixtures/raised/mesh-building-raised.ifc", "mesh", "0RaisedMesh000000085",
     "level", 0.3, 0.0},
    // A design grid placed at the storey's origin, which no storey contains: it is read after
    // the building's walk and still stands on the storey, level 0 (before the mend 1).
    {"grids/fixtures/grid-building-raised.ifc", "object", "0GridDesign000000043", "level", 0.0,
     0.0},
    // The storey placed 3000 over the building with Elevation 3000: level 3, and the column at
    // its origin stands on it (4000 over the site, less 1000 for the building and 3000).
    {"extrusions/fixtures/raised/column-both-raised.ifc", "column",
     "0RaisedColumn0000039", "baseOffset", 0.0, 3.0},
    // The storey placed 3000 over the building with Elevation 0: the placement gives the level
    // (3, with a warning), and the column keeps its height over the storey it stands on.
    {"extrusions/fixtures/raised/column-elevation-disagrees.ifc", "column",
     "0RaisedColumn0000039", "baseOffset", 0.0, 3.0},
    // Unchanged layouts under a building at the site's origin. A storey at (2, 3, 3) in metres
    // with Elevation 3: furniture at (1, 1, 0) on it stands at level 0 over level 3.
    {"extrusions/fixtures/placed/furniture-storey-raised.ifc", "object", "0PlacedFurniture0046",
     "level", 0.0, 3.0},
    // A storey at 1000 with Elevation 1000: the wall whose segment holds a base offset of 300
    // keeps it.
    {"walls/fixtures/raised-storey-walls.ifc", "wall", "0CaseW10000000000039", "baseOffset", 0.3,
     1.0},
    // A storey at 3000 with Elevation 3000: the beam whose top is 2500 + 400 over it.
    {"extrusions/fixtures/extrusions.ifc", "beam", "0ExtrBeam00000000081", "level", 2.9, 3.0},
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.fixture << " " << c.kind << " " << c.field;
}

class RaisedBuildingLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RaisedBuildingLayout, ElementsStandOnTheirStoreys) {
    const LayoutCase& c = GetParam();
    const fs::path folder = FreshTestFolder("raised-building", fs::path(c.fixture).stem());
    const fs::path json = folder / "open.json";
    const ToolRun run = RunToolKeepingErrorsApart(
        std::string(LINTEL_BIN_DIR) + "/tectora open --library-folder '" + folder.string() +
        "' --json '" + json.string() + "' '" + LINTEL_TEST_DIR + "/" + c.fixture + "'");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const nlohmann::json dump = nlohmann::json::parse(ReadFileText(json));
    const nlohmann::json elements = dump.at("elements").value(c.kind, nlohmann::json::array());
    nlohmann::json found;
    for (const nlohmann::json& element : elements) {
        if (element.at("userData").value("globalId", "") == c.globalId) found = element;
    }
    ASSERT_TRUE(found.is_object()) << c.kind << " " << c.globalId << " in " << dump.at("elements");
    EXPECT_NEAR(found.at(c.field).get<double>(), c.value, 1e-9) << found;
    const int storey = found.at("storey").get<int>();
    double level = -1.0;
    for (const nlohmann::json& entry : dump.at("storeys")) {
        if (entry.at("index").get<int>() == storey) level = entry.at("level").get<double>();
    }
    EXPECT_NEAR(level, c.storeyLevel, 1e-9) << dump.at("storeys");
}

std::string CaseName(const ::testing::TestParamInfo<LayoutCase>& info) {
    std::string name = fs::path(info.param.fixture).stem().string() + "_" + info.param.kind;
    for (char& ch : name) ch = ch == '-' ? '_' : ch;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RaisedBuildingLayout, ::testing::ValuesIn(kCases), CaseName);

}  // namespace

}  // namespace raised_building_layout_test
