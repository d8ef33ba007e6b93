// Walls whose layers lie on the file's raster, each rounded onto it apart from the wall's body, so
// that they sum to up to one step more or less than the body's thickness: saved into the file
// they came from or into a twin of it edited elsewhere, the walls keep the file's layer sets and
// materials, the one decision of an unchanged wall on both roads.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/tools/SaveRoundTrip.h"
#include "tests/tools/SavedFileText.h"

namespace tectora_save_wall_layers_test {

namespace {

// The attribute of an IfcWall that holds its layer set usage.
constexpr std::size_t kLayerInformation = 11;

struct LayersCase {
    const char* road;
    const char* script;
    const char* other;  // the twin the file dialog picks; empty for the file itself
};

const LayersCase kRoads[] = {
    {"the file itself", kReloadOriginal, ""},
    // The twin's one edit: a floor moved 1/16 inch.
    {"the twin", kReloadOther, "in-layers-on-raster-twin.ifc"},
};

// The records of each IfcWall's material, by the wall's instance number: its layer set usage
// and all that follows from it (layer set, layers, materials), one record a line.
std::map<int, std::string> WallMaterials(const std::map<int, std::string>& records) {
    static const std::regex kReference("#([0-9]+)");
    std::map<int, std::string> materials;
    for (const auto& [number, record] : records) {
        if (RecordEntity(record) != "IFCWALL") continue;
        const std::vector<std::string> attributes = RecordAttributes(record);
        if (attributes.size() <= kLayerInformation) continue;
        std::vector<std::string> open = {attributes[kLayerInformation]};
        std::set<int> seen;
        std::string text;
        while (!open.empty()) {
            const std::string part = open.back();
            open.pop_back();
            for (std::sregex_iterator it(part.begin(), part.end(), kReference), end; it != end;
                 ++it) {
                const int referred = std::stoi((*it)[1]);
                const auto found = records.find(referred);
                if (!seen.insert(referred).second || found == records.end()) continue;
                text += found->second + "\n";
                open.push_back(found->second);
            }
        }
        materials[number] = text;
    }
    return materials;
}

class WallLayersOnRaster : public SaveRoundTripTest,
                           public ::testing::WithParamInterface<LayersCase> {
protected:
    WallLayersOnRaster() : SaveRoundTripTest("wall-layers", "walls/fixtures") {}
};

TEST_P(WallLayersOnRaster, KeepTheLayerSetsAndMaterialsOfTheFileSavedInto) {
    const LayersCase& c = GetParam();
    const std::string source = "in-layers-on-raster.ifc";
    const ToolRun run = OpenAndSave(source, c.script, c.other);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string target = c.other[0] != '\0' ? c.other : source;
    const std::map<int, std::string> before =
        WallMaterials(CanonicalRecords(ReadTextWithoutCr(fixtures_ + target)));
    ASSERT_EQ(before.size(), 12u) << target;
    const std::map<int, std::string> after = WallMaterials(CanonicalRecords(Written()));
    for (const auto& [wall, materials] : before) {
        const auto saved = after.find(wall);
        ASSERT_NE(saved, after.end()) << "#" << wall << " is kept, saved into " << c.road;
        EXPECT_EQ(saved->second, materials) << "#" << wall << ", saved into " << c.road;
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, WallLayersOnRaster, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<LayersCase>& info) {
                             return info.param.other[0] != '\0' ? std::string("Twin")
                                                                : std::string("Original");
                         });

}  // namespace

}  // namespace tectora_save_wall_layers_test
