// Products the site holds beside its building, with the site or the building over it raised: the
// open measures them from the base the host storey's level stands on, and "No Reloading" and a
// reload into an unchanged copy write each where the source has it in the world.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/tools/SavedFileText.h"
#include "tests/tools/StructuralEditsBuilding.h"
#include "tests/tools/ToolRun.h"

namespace tectora_save_site_products_test {

namespace {

namespace fs = std::filesystem;
using namespace structural_edits;

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
const std::string kFixtures = std::string(LINTEL_TEST_DIR) + "/tools/fixtures/spatial/";

struct SiteRow {
    std::string name;
    // A fixture of tests/tools/fixtures/spatial, or with none a generated building whose site
    // stands siteZ up and whose building stands buildingZ over the site (metres).
    std::string fixture;
    double siteZ = 0.0;
    double buildingZ = 0.0;
    // The level (metres) the open gives each product the site holds, by GlobalId: a column's
    // base, a floor's top, an object's origin.
    std::map<std::string, double> levels;
};

// A building of one storey at its base with a column, a desk 0.5 m up and a floor with a hole
// that the site holds, off the building's plan.
Building GeneratedBuilding(double siteZ, double buildingZ) {
    Building building;
    building.site.z = siteZ;
    building.building.z = buildingZ;
    building.storeys.push_back({1, 0.0, false});
    building.columns.push_back({1, 1, 1, 2.0, 2.0});
    building.siteProducts = {{1, SiteProductKind::Column, -3.0, 1.0, buildingZ},
                             {2, SiteProductKind::Furniture, -6.0, 1.0, buildingZ + 0.5},
                             {3, SiteProductKind::Floor, -12.0, 1.0, buildingZ}};
    return building;
}

SiteRow Generated(const std::string& name, double siteZ, double buildingZ) {
    return {name,
            "",
            siteZ,
            buildingZ,
            {{SiteProductId(1), 0.0}, {SiteProductId(2), 0.5}, {SiteProductId(3), 0.25}}};
}

std::vector<SiteRow> Rows() {
    return {
        // Inches, the site 5.904 m up, the desk at the height of storey 0.
        {"site_raised_in", "site-furniture-site-raised.ifc", 0, 0, {{"$dgnFiXrSbx9K2FFnG5$", 0.0}}},
        // Millimetres, the site 0.899 m up.
        {"site_raised_mm",
         "site-furniture-site-raised-mm.ifc",
         0,
         0,
         {{"mqxj$7RqdT3EI6tITlv1", 0.0}}},
        // The site at 0, the building 2 m up, the desk at the world's 0.
        {"building_raised",
         "site-furniture-building-raised.ifc",
         0,
         0,
         {{"mqxj$7RqdT3EI6tITlv1", -2.0}}},
        // Two buildings, the first without a storey at level 0, the second 2 m up with one; the
        // desk stands at the second one's storey 0.
        {"second_building_raised",
         "site-furniture-second-building.ifc",
         0,
         0,
         {{"mqxj$7RqdT3EI6tITlv1", 0.0}}},
        Generated("generated_site_2_building_0", 2.0, 0.0),
        Generated("generated_site_0_building_2", 0.0, 2.0),
        Generated("generated_site_0_building_0", 0.0, 0.0),
    };
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Runs the host on the file with the dialog answers and a save into out; "" when it wrote.
std::string OpenAndSave(const fs::path& folder, const fs::path& file, const std::string& dialogs,
                        const fs::path& out, const fs::path& json = {}) {
    WriteText(folder / "dialogs.txt", dialogs);
    const ToolRun run = RunTool(kTool + " --dialogs " + (folder / "dialogs.txt").string() +
                                (json.empty() ? "" : " --json " + json.string()) + " open " +
                                file.string() + " --save " + out.string() + " --method 4");
    return run.out.find("\nsave: written") != std::string::npos ? "" : run.out;
}

// Each element of the dump by the GlobalId its user data holds.
std::map<std::string, nlohmann::json> ElementsById(const nlohmann::json& dump) {
    std::map<std::string, nlohmann::json> elements;
    for (const auto& [type, list] : dump.at("elements").items()) {
        for (const nlohmann::json& element : list) {
            if (element.contains("userData") && element.at("userData").contains("globalId")) {
                elements[element.at("userData").at("globalId").get<std::string>()] = element;
            }
        }
    }
    return elements;
}

// "" when every product of ids stands in written where source has it (its body's world
// points within 1 µm), else the first one moved or lost.
std::string Moved(const fs::path& source, const fs::path& written,
                  const std::vector<std::string>& ids) {
    const std::map<int, std::string> before = CanonicalRecords(ReadTextWithoutCr(source));
    const std::map<int, std::string> after = CanonicalRecords(ReadTextWithoutCr(written));
    for (const std::string& id : ids) {
        const auto from = ProductWorldPoints(before, id);
        const auto to = ProductWorldPoints(after, id);
        if (!from.has_value()) return id + ": no world points in the source";
        if (!to.has_value()) return id + ": not written, or its points cannot be followed";
        const double distance = PointSetDistance(*from, *to);
        if (!(distance < 1e-6)) return id + ": moved by " + std::to_string(distance) + " m";
    }
    return "";
}

void PrintTo(const SiteRow& row, std::ostream* out) { *out << row.name; }

class SiteProducts : public ::testing::TestWithParam<SiteRow> {};

TEST_P(SiteProducts, OpenAtTheirStoreysBaseAndAreWrittenWhereTheSourceHasThem) {
    const SiteRow& row = GetParam();
    const fs::path folder = FreshTestFolder("site-products", row.name);
    const fs::path source = folder / "source.ifc";
    if (row.fixture.empty()) {
        WriteText(source, WriteBuilding(GeneratedBuilding(row.siteZ, row.buildingZ)));
    } else {
        fs::copy_file(kFixtures + row.fixture, source);
    }
    fs::permissions(source, fs::perms::owner_write, fs::perm_options::add);
    std::vector<std::string> ids;
    for (const auto& [id, level] : row.levels) ids.push_back(id);

    // "No Reloading" into a copy of the source, the open's levels dumped.
    const fs::path fresh = folder / "no-reloading.ifc";
    fs::copy_file(source, fresh);
    ASSERT_EQ(
        OpenAndSave(folder, fresh, "32610 click 7\n32610 click 1\n", fresh, folder / "open.json"),
        "");
    std::ifstream dumpFile(folder / "open.json");
    const std::map<std::string, nlohmann::json> elements =
        ElementsById(nlohmann::json::parse(dumpFile));
    for (const auto& [id, level] : row.levels) {
        const auto found = elements.find(id);
        ASSERT_NE(found, elements.end()) << id << " was not opened";
        const char* field = found->second.contains("level") ? "level" : "baseOffset";
        ASSERT_TRUE(found->second.contains(field)) << found->second.dump();
        EXPECT_NEAR(found->second.at(field).get<double>(), level, 1e-9) << id;
    }
    EXPECT_EQ(Moved(source, fresh, ids), "") << "No Reloading, " << folder;

    // A reload into an unchanged copy of the source.
    const fs::path held = folder / "held.ifc";
    const fs::path other = folder / "other.ifc";
    fs::copy_file(source, held);
    fs::copy_file(source, other);
    ASSERT_EQ(
        OpenAndSave(folder, held, "32610 click 6\n32610 click 1\nfile " + other.string() + "\n",
                    folder / "reloaded.ifc"),
        "");
    EXPECT_EQ(Moved(source, folder / "reloaded.ifc", ids), "") << "reload, " << folder;
}

INSTANTIATE_TEST_SUITE_P(Sites, SiteProducts, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<SiteRow>& info) {
                             return info.param.name;
                         });

}  // namespace

}  // namespace tectora_save_site_products_test
