// Floors, roof slabs and objects on storeys, buildings and sites placed off the origin or
// turned: every save keeps them where they are, and a save of the unchanged project rewrites
// none of them, whatever their segments (a covering of round and tapered round segments).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <numbers>
#include <regex>
#include <string>
#include <utility>

#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/ToolRun.h"

namespace {

namespace fs = std::filesystem;

struct PlacedCase {
    const char* fixture;
    // The entities an unchanged save must not write again.
    const char* kept;
};

const PlacedCase kCases[] = {
    {"floor-storey-moved", "IFCOPENINGELEMENT|IFCATTDRIVENEXTRUDEDSEGMENT|IFCLOCALPLACEMENT"},
    {"floor-storey-turned", "IFCOPENINGELEMENT|IFCATTDRIVENEXTRUDEDSEGMENT|IFCLOCALPLACEMENT"},
    {"floor-building-moved", "IFCOPENINGELEMENT|IFCATTDRIVENEXTRUDEDSEGMENT|IFCLOCALPLACEMENT"},
    {"roof-storey-moved", "IFCOPENINGELEMENT|IFCATTDRIVENEXTRUDEDSEGMENT|IFCLOCALPLACEMENT"},
    {"roof-sloped", "IFCATTDRIVENEXTRUDEDSEGMENT|IFCLOCALPLACEMENT|IFCPRODUCTSHAPE"},
    {"furniture-storey-raised", "IFCLOCALPLACEMENT|IFCPRODUCTSHAPE"},
    {"covering-tapered-round",
     "IFCATTDRIVENTAPEREDEXTRUDEDSEGMENT|IFCATTDRIVENEXTRUDEDSEGMENT|IFCLOCALPLACEMENT|"
     "IFCPRODUCTSHAPE"},
};

int CountOf(const std::string& text, const std::string& entities) {
    const std::regex record("^#[0-9]+\\s*=\\s*(" + entities + ")\\s*\\(", std::regex::multiline);
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), record),
                                          std::sregex_iterator()));
}

bool SaveIntoItself(const fs::path& file) {
    const std::string path = "'" + file.string() + "'";
    return RunTool(std::string(LINTEL_BIN_DIR) + "/tectora open " + path + " --save " + path +
                   " --method 5")
               .exitCode == 0;
}

class PlacedElementRoundTrip : public ::testing::TestWithParam<PlacedCase> {
protected:
    fs::path Fixture() const {
        return fs::path(LINTEL_TEST_DIR) / "extrusions/fixtures/placed" /
               (std::string(GetParam().fixture) + ".ifc");
    }
};

TEST_P(PlacedElementRoundTrip, EverySaveKeepsTheElementsWhereTheyAre) {
    const std::string fault =
        CheckSaveRoundTrip(Fixture(), FreshTestFolder("placed-round-trip", GetParam().fixture));
    EXPECT_EQ(fault, "");
}

TEST_P(PlacedElementRoundTrip, AnUnchangedSaveWritesNoShapeAgain) {
    const fs::path folder = FreshTestFolder("placed-unchanged", GetParam().fixture);
    const fs::path held = folder / "held.ifc";
    fs::copy_file(Fixture(), held);
    // The first save may rewrite what the file held as it decides; the later ones find the
    // elements unchanged.
    ASSERT_TRUE(SaveIntoItself(held));
    ASSERT_TRUE(SaveIntoItself(held));
    const std::string second = ReadFileText(held);
    ASSERT_TRUE(SaveIntoItself(held));
    const std::string third = ReadFileText(held);
    EXPECT_GT(CountOf(second, GetParam().kept), 0);
    EXPECT_EQ(CountOf(third, GetParam().kept), CountOf(second, GetParam().kept));
}

std::string CaseName(const ::testing::TestParamInfo<PlacedCase>& info) {
    std::string name = info.param.fixture;
    for (char& c : name) c = c == '-' ? '_' : c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PlacedElementRoundTrip, ::testing::ValuesIn(kCases), CaseName);

// A covering and a column whose x axes lie below the storey's x axis: by a rounding (no turn), and
// by a hair (a turn of their own, which the host keeps, so that a save into the file, into a new
// one and a reload into the unedited file keep them as the file has them); and a hair past a
// quarter and three quarters of a turn, which are no quarters.
TEST(PlacedElementTurn, AnAxisARoundingBelowTheXAxisIsNoTurnAndAHairBelowIsATurn) {
    constexpr double kWholeTurn = 2.0 * std::numbers::pi;
    struct Case {
        const char* fixture;
        double objectTurn, columnTurn;
    };
    const Case cases[] = {
        {"turn-below-axis.ifc", 0.0, 0.0},
        {"turn-hair-below-axis.ifc", kWholeTurn - 1e-12, kWholeTurn - 9e-10},
        {"turn-hair-off-quarter.ifc", std::atan2(1.0, -1e-9), std::atan2(-1.0, 1e-9) + kWholeTurn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const fs::path fixture =
            fs::path(LINTEL_TEST_DIR) / "extrusions/fixtures/placed" / c.fixture;
        const fs::path folder = FreshTestFolder("placed-turn", fs::path(c.fixture).stem().string());
        const fs::path dump = folder / "open.json";
        ASSERT_EQ(RunTool(std::string(LINTEL_BIN_DIR) + "/tectora open '" + fixture.string() +
                          "' --json '" + dump.string() + "'")
                      .exitCode,
                  0);
        const nlohmann::json opened = nlohmann::json::parse(ReadFileText(dump), nullptr, false);
        ASSERT_FALSE(opened.is_discarded());
        const std::pair<const char*, double> turns[] = {{"object", c.objectTurn},
                                                        {"column", c.columnTurn}};
        for (const auto& [kind, turn] : turns) {
            SCOPED_TRACE(kind);
            ASSERT_EQ(opened["elements"][kind].size(), 1u);
            EXPECT_DOUBLE_EQ(opened["elements"][kind][0]["angle"].get<double>(), turn);
        }
        EXPECT_EQ(CheckSaveRoundTrip(fixture, folder / "saves"), "");
        EXPECT_EQ(CheckReloadOtherRoundTrip(fixture, fixture, folder / "reload",
                                            TwinKeep::kUneditedProducts),
                  "");
    }
}

// Furniture of extruded solids, read as faceted B-rep parts: a save of the unchanged project into
// its own file keeps each instance as the file holds it, its placement and extruded solid with it.
TEST(PlacedElementKeep, UnchangedFurnitureOfExtrudedSolidsKeepsItsInstances) {
    const fs::path folder = FreshTestFolder("placed-keep", "furniture-extruded");
    const fs::path held = folder / "held.ifc";
    fs::copy_file(fs::path(LINTEL_TEST_DIR) / "extrusions/fixtures/furniture-extruded.ifc", held);
    ASSERT_TRUE(SaveIntoItself(held));
    const std::string text = ReadFileText(held);
    for (const char* kept :
         {"#34 = IFCFURNITURE ('0FuExFurniture000034', #1, (), (), (), #22, #33,",
          "#55 = IFCFURNITURE ('0FuExFurniture000055', #1, (), (), (), #43, #54,",
          "#30 = IFCATTDRIVENEXTRUDEDSEGMENT (*, *, 0.75, #29, #26);",
          "#51 = IFCATTDRIVENEXTRUDEDSEGMENT (*, *, 0.7, #8, #50);"}) {
        EXPECT_NE(text.find(kept), std::string::npos) << kept;
    }
    EXPECT_EQ(CountOf(text, "IFCFACETEDBREP|IFCFURNITURE"), 2);
}

}  // namespace
