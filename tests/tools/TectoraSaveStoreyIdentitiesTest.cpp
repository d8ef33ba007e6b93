// The storeys a save writes: "No Reloading" keeps each storey's GlobalId whatever the file's length
// unit, and no save adds the host's own empty storey at level 0 to a file whose storeys stand
// elsewhere, whatever the site or the building holds beside them; a reload writes each storey
// once, the one of the host storey's identity moved to its level; and a product the building
// holds opens on one storey however the building lists it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

namespace tectora_save_storey_identities_test {

namespace {

namespace fs = std::filesystem;

const std::string kTool = std::string(LINTEL_BIN_DIR) + "/tectora";
const std::string kFixtures = std::string(LINTEL_TEST_DIR) + "/tools/fixtures/spatial/";
const std::string kNoReloading = "32610 click 7\n32610 click 1\n";

struct UnitRow {
    std::string name;
    // The length unit's record (#2, with #20 to #22 where it is converted) and metres per unit;
    // with a fixture instead, the fixture as it is.
    std::string unit;
    double metres = 1.0;
    std::string fixture = "";
};

void PrintTo(const UnitRow& row, std::ostream* out) { *out << row.name; }

const std::string kFoot =
    "#2=IFCCONVERSIONBASEDUNIT(#20,.LENGTHUNIT.,'FOOT',#22);\n"
    "#20=IFCDIMENSIONALEXPONENTS(1,0,0,0,0,0,0);\n"
    "#21=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);\n"
    "#22=IFCMEASUREWITHUNIT(IFCLENGTHMEASURE(0.3048),#21);\n";
const std::string kInch =
    "#2=IFCCONVERSIONBASEDUNIT(#20,.LENGTHUNIT.,'INCH',#22);\n"
    "#20=IFCDIMENSIONALEXPONENTS(1,0,0,0,0,0,0);\n"
    "#21=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);\n"
    "#22=IFCMEASUREWITHUNIT(IFCLENGTHMEASURE(0.0254),#21);\n";

const UnitRow kUnitRows[] = {
    {"metres", "#2=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);\n", 1.0},
    {"centimetres", "#2=IFCSIUNIT(*,.LENGTHUNIT.,.CENTI.,.METRE.);\n", 0.01},
    {"feet", kFoot, 0.3048},
    {"inches", kInch, 0.0254},
    {"millimetres", "#2=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n", 0.001},
    {"storeys_in_metres", "", 1.0, "storeys-in-metres.ifc"},
};

// A building with storeys at 0, 3.048 and 6.5 m in the row's unit, a column on the upper two.
std::string StoreysFile(const UnitRow& row) {
    const auto length = [&row](double metres) { return std::to_string(metres / row.metres); };
    std::string text =
        "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('storeys'),'2;1');\n"
        "FILE_NAME('storeys.ifc','2026-01-01T00:00:00',('a'),('a'),'gen','gen','none');\n"
        "FILE_SCHEMA(('IFC151'));\nENDSEC;\nDATA;\n"
        "#1=IFCOWNERHISTORY(1,1,'HAND',$,$);\n" +
        row.unit +
        "#3=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);\n"
        "#4=IFCUNITASSIGNMENT((#2,#3));\n"
        "#5=IFCCARTESIANPOINT((0.,0.,0.));\n#6=IFCDIRECTION((0.,0.,1.));\n"
        "#7=IFCDIRECTION((1.,0.,0.));\n#8=IFCAXIS2PLACEMENT3D(#5,#6,#7);\n"
        "#9=IFCORGANIZATION('Office',(),(),$);\n"
        "#10=IFCREGISTEREDAPPLICATION('HAND','hand',#9);\n"
        "#11=IFCPROJECTTEAMREGISTRY(());\n#12=IFCPROJECTAPPREGISTRY((#10));\n"
        "#13=IFCMATERIAL('Concrete',$);\n#14=IFCPROJECTMATERIALREGISTRY((#13));\n"
        "#15=IFCPROJECT('PROJ0000000000000001',#1,(),(),(),#4,#11,#12,$,#8,#14);\n"
        "#16=IFCREPRESENTATIONCONTEXT('CTX00000000000000001',.DESIGN.,.PLAN.,3);\n"
        "#17=IFCLOCALPLACEMENT('LPSITE00000000000001',$,#8);\n"
        "#18=IFCSITE('SITE0000000000000001',#1,(),(),(),#17,$,$,$,.BUILDINGSITE.,(52,21,0),"
        "(4,53,0),0.,$,$);\n"
        "#19=IFCLOCALPLACEMENT('LPBLDG00000000000001',#17,#8);\n"
        "#23=IFCBUILDING('BLDG0000000000000001',#1,(),(),(),#19,$,$,$,.BUILDING.,$,$,$);\n";
    const double levels[3] = {0.0, 3.048, 6.5};
    std::string storeys;
    std::string columns[3];
    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(30 + 10 * k);
        const std::string id = std::to_string(k + 1);
        text += "#" + n + "=IFCCARTESIANPOINT((0.,0.," + length(levels[k]) + "));\n";
        text += "#" + n + "1=IFCAXIS2PLACEMENT3D(#" + n + ",#6,#7);\n";
        text += "#" + n + "2=IFCLOCALPLACEMENT('LPSTOR0000000000000" + id + "',#19,#" + n + "1);\n";
        text += "#" + n + "3=IFCBUILDINGSTOREY('STOR000000000000000" + id + "',#1,(),(),(),#" + n +
                "2,$,$,$,.BUILDINGSTOREY.," + length(levels[k]) + "," + length(3.0) + ",$,$);\n";
        storeys += std::string(k != 0 ? "," : "") + "#" + n + "3";
        if (k == 0) continue;
        text += "#" + n + "4=IFCCARTESIANPOINT((" + length(-0.15) + "," + length(-0.15) + "));\n";
        text += "#" + n + "5=IFCDIRECTION((1.,0.));\n";
        text += "#" + n + "6=IFCAXIS2PLACEMENT2D(#" + n + "4,#" + n + "5);\n";
        text += "#" + n + "7=IFCRECTANGLEPROFILEDEF(#" + n + "6,.AREA.," + length(0.3) + "," +
                length(0.3) + ");\n";
        text +=
            "#" + n + "8=IFCATTDRIVENEXTRUDEDSEGMENT(*,*," + length(2.5) + ",#8,#" + n + "7);\n";
        text += "#" + n + "9=IFCATTDRIVENEXTRUDEDSOLID((#" + n + "8));\n";
        text += "#" + n + "01=IFCSHAPEREPRESENTATION((#" + n + "9),#16,.STANDARD.,'Body');\n";
        text += "#" + n + "02=IFCPRODUCTSHAPE('SHCOL00000000000000" + id + "',(#" + n +
                "01),'Column');\n";
        text += "#" + n + "03=IFCCARTESIANPOINT((" + length(2.0) + "," + length(1.0) + ",0.));\n";
        text += "#" + n + "04=IFCAXIS2PLACEMENT3D(#" + n + "03,#6,#7);\n";
        text += "#" + n + "05=IFCLOCALPLACEMENT('LPCOL00000000000000" + id + "',#" + n + "2,#" + n +
                "04);\n";
        text += "#" + n + "06=IFCCOLUMN('COLU000000000000000" + id + "',#1,(),(),(),#" + n +
                "05,#" + n + "02,$,$,$,.SIMPLECOLUMN.,$,$);\n";
        text += "#" + n + "07=IFCRELCONTAINS('RELS000000000000000" + id + "',#1,(),.F.,.F.,#" + n +
                "3,(#" + n + "06),.BUILDINGSTOREYCONTAINER.,.T.);\n";
    }
    text +=
        "#90=IFCRELCONTAINS('RELP0000000000000001',#1,(),.F.,.F.,#15,(#18),"
        ".PROJECTCONTAINER.,.T.);\n"
        "#91=IFCRELCONTAINS('RELT0000000000000001',#1,(),.F.,.F.,#18,(#23),"
        ".SITECONTAINER.,.T.);\n"
        "#92=IFCRELCONTAINS('RELB0000000000000001',#1,(),.F.,.F.,#23,(" +
        storeys + "),.BUILDINGCONTAINER.,.T.);\n";
    return text + "ENDSEC;\nEND-ISO-10303-21;\n";
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A copy of the fixture the test may write into.
fs::path WritableCopy(const fs::path& folder, const std::string& fixture, const std::string& as) {
    const fs::path copy = folder / as;
    fs::copy_file(kFixtures + fixture, copy);
    fs::permissions(copy, fs::perms::owner_write, fs::perm_options::add);
    return copy;
}

// Runs the host on the file with the dialog answers and a save into out with the method; the
// last line it printed.
std::string OpenAndSave(const fs::path& folder, const fs::path& file, const std::string& dialogs,
                        const fs::path& out, int method = 4) {
    WriteText(folder / "dialogs.txt", dialogs);
    const ToolRun run =
        RunTool(kTool + " --dialogs " + (folder / "dialogs.txt").string() + " open " +
                file.string() + " --save " + out.string() + " --method " + std::to_string(method));
    const std::string printed = run.out.substr(0, run.out.find_last_not_of('\n') + 1);
    return printed.substr(printed.rfind('\n') + 1);
}

// The GlobalIds of the storeys of an IFC file.
std::set<std::string> StoreyIds(const fs::path& file) {
    std::set<std::string> ids;
    for (const auto& [number, record] : CanonicalRecords(ReadTextWithoutCr(file))) {
        if (RecordEntity(record) == "IFCBUILDINGSTOREY") ids.insert(RecordAttributes(record).at(0));
    }
    return ids;
}

class StoreyUnits : public ::testing::TestWithParam<UnitRow> {};

TEST_P(StoreyUnits, NoReloadingKeepsEveryStoreysGlobalId) {
    const UnitRow& row = GetParam();
    const fs::path folder = FreshTestFolder("storey-identities", row.name);
    fs::path source = folder / "source.ifc";
    if (row.fixture.empty()) {
        WriteText(source, StoreysFile(row));
    } else {
        source = WritableCopy(folder, row.fixture, "source.ifc");
    }
    const std::set<std::string> before = StoreyIds(source);
    ASSERT_GE(before.size(), 2u);
    const fs::path written = folder / "written.ifc";
    fs::copy_file(source, written);
    ASSERT_EQ(OpenAndSave(folder, written, kNoReloading, written), "save: written");
    EXPECT_EQ(StoreyIds(written), before) << folder;
}

INSTANTIATE_TEST_SUITE_P(Units, StoreyUnits, ::testing::ValuesIn(kUnitRows),
                         [](const ::testing::TestParamInfo<UnitRow>& info) {
                             return info.param.name;
                         });

// The storeys stand 102.5 and 105.5 m up, as a file that gives heights above the sea does: no
// save writes the host's own empty storey at level 0 beside them, and the project saved into
// itself reloads into the original.
TEST(StoreysAboveTheSea, NoSaveAddsTheHostsOwnEmptyStoreyAtLevelZero) {
    const fs::path folder = FreshTestFolder("storey-identities", "above-sea");
    const std::string fixture = "storeys-above-sea-level.ifc";
    const fs::path original = WritableCopy(folder, fixture, "original.ifc");
    const std::set<std::string> storeys = StoreyIds(original);
    ASSERT_EQ(storeys.size(), 2u);

    const fs::path held = WritableCopy(folder, fixture, "held.ifc");
    ASSERT_EQ(OpenAndSave(folder, held, "", held, 5), "save: written");
    EXPECT_EQ(StoreyIds(held), storeys) << "the held save";
    ASSERT_EQ(OpenAndSave(folder, held, "", held, 5), "save: written");
    EXPECT_EQ(StoreyIds(held), storeys) << "the held save again";

    const fs::path fresh = WritableCopy(folder, fixture, "fresh.ifc");
    ASSERT_EQ(OpenAndSave(folder, fresh, kNoReloading, fresh), "save: written");
    EXPECT_EQ(StoreyIds(fresh), storeys) << "No Reloading";

    const fs::path reloaded = folder / "reloaded.ifc";
    ASSERT_EQ(
        OpenAndSave(folder, held, "32610 click 6\n32610 click 1\nfile " + original.string() + "\n",
                    reloaded),
        "save: written")
        << "the held save's project reloaded into the original";
    EXPECT_EQ(StoreyIds(reloaded), storeys) << "the reload into the original";
}

// The fixture's text with each replacement made; a replacement whose text is missing fails.
std::string Edited(const std::string& fixture,
                   const std::vector<std::pair<std::string, std::string>>& replacements) {
    std::string text = ReadTextWithoutCr(kFixtures + fixture);
    for (const auto& [from, to] : replacements) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << fixture << ": " << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    return text;
}

// The answer of "Reload other IFC file" from the opened file into a copy of other, saved as out.
std::string ReloadInto(const fs::path& folder, const fs::path& opened, const std::string& other,
                       const fs::path& out) {
    const fs::path copy = folder / "other.ifc";
    fs::remove(copy);
    WriteText(copy, other);
    return OpenAndSave(folder, opened, "32610 click 6\n32610 click 1\nfile " + copy.string() + "\n",
                       out);
}

// A file whose site holds a desk beside its building, whose storeys stand at 1.5 and 4.5 m, and
// the same file with a storey at level 0, with the desk the building holds, with no product held
// beside the storeys.
struct SiteHeldRow {
    std::string name;
    std::vector<std::pair<std::string, std::string>> edits;
};

void PrintTo(const SiteHeldRow& row, std::ostream* out) { *out << row.name; }

const SiteHeldRow kSiteHeldRows[] = {
    {"site_holds_a_desk", {}},
    {"storey_at_level_0",
     {{"#50=IFCCARTESIANPOINT((0.,0.,1.5));", "#50=IFCCARTESIANPOINT((0.,0.,0.));"},
      {".BUILDINGSTOREY.,1.5,3.,", ".BUILDINGSTOREY.,0.,3.,"}}},
    {"building_holds_the_desk",
     {{"#48,(#60,#628),.BUILDINGCONTAINER.", "#48,(#60,#628,#1124),.BUILDINGCONTAINER."},
      {"#38,(#48,#1124),.SITECONTAINER.", "#38,(#48),.SITECONTAINER."}}},
    {"nothing_beside_the_storeys",
     {{"#38,(#48,#1124),.SITECONTAINER.", "#38,(#48),.SITECONTAINER."}}},
};

class SiteHeldProducts : public ::testing::TestWithParam<SiteHeldRow> {};

// Saves into the held file add no storey (the host's own storey at level 0 holds only the
// product the file keeps where it is), and the project saved so reloads into the original.
TEST_P(SiteHeldProducts, HeldSavesAddNoStoreyAndTheOriginalReloads) {
    const SiteHeldRow& row = GetParam();
    const fs::path folder = FreshTestFolder("storey-identities", row.name);
    const std::string original = Edited("site-held-no-level0.ifc", row.edits);
    const fs::path held = folder / "held.ifc";
    WriteText(held, original);
    const std::set<std::string> storeys = StoreyIds(held);
    ASSERT_EQ(storeys.size(), 2u);
    for (const char* save : {"the held save", "the held save again"}) {
        ASSERT_EQ(OpenAndSave(folder, held, "", held, 5), "save: written") << save;
        EXPECT_EQ(StoreyIds(held), storeys) << save;
    }
    const fs::path reloaded = folder / "reloaded.ifc";
    ASSERT_EQ(ReloadInto(folder, held, original, reloaded), "save: written")
        << "the held file's project reloaded into the original";
    EXPECT_EQ(StoreyIds(reloaded), storeys);
}

// The other file moved the desk the site holds by 1 m: the reload writes it where the host has it
// in the world, still held by the site, without a storey for it.
TEST(SiteHeldProductsMoved, AReloadWritesTheDeskWhereTheHostHasItWithoutAStorey) {
    const fs::path folder = FreshTestFolder("storey-identities", "site-desk-moved");
    const fs::path opened = WritableCopy(folder, "site-held-no-level0.ifc", "opened.ifc");
    const std::set<std::string> storeys = StoreyIds(opened);
    const fs::path written = folder / "written.ifc";
    ASSERT_EQ(ReloadInto(folder, opened,
                         Edited("site-held-no-level0.ifc",
                                {{"#1117=IFCCARTESIANPOINT((-12.,-12.,0.));",
                                  "#1117=IFCCARTESIANPOINT((-11.,-12.,0.));"}}),
                         written),
              "save: written");
    EXPECT_EQ(StoreyIds(written), storeys);
    const std::optional<WorldFrame> before =
        ProductWorldFrame(CanonicalRecords(ReadTextWithoutCr(opened)), "9CF2xqjYUxz_ZIlB50Jz");
    const std::optional<WorldFrame> after =
        ProductWorldFrame(CanonicalRecords(ReadTextWithoutCr(written)), "9CF2xqjYUxz_ZIlB50Jz");
    ASSERT_TRUE(before && after);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(after->origin[c], before->origin[c], 1e-9) << c;
    EXPECT_EQ(ReloadInto(folder, written, ReadTextWithoutCr(opened), folder / "back.ifc"),
              "save: written");
}

INSTANTIATE_TEST_SUITE_P(Rows, SiteHeldProducts, ::testing::ValuesIn(kSiteHeldRows),
                         [](const ::testing::TestParamInfo<SiteHeldRow>& info) {
                             return info.param.name;
                         });

// A storey of one GlobalId at two heights: the opened file's and the other file's (metres).
struct RaisedRow {
    std::string name;
    double opened;
    double other;
};

void PrintTo(const RaisedRow& row, std::ostream* out) { *out << row.name; }

const RaisedRow kRaisedRows[] = {
    {"raised_off_0", 0.3, 0.0},         {"lowered_to_0", 0.0, 0.3},
    {"raised_from_minus_3_to_0", 0.0, -3.0}, {"lowered_from_0_to_minus_3", -3.0, 0.0},
    {"raised_from_6_2_to_6_5", 6.5, 6.2},   {"lowered_from_6_5_to_6_2", 6.2, 6.5},
};

// The storey fixture with its storey at the height: storey-raised.ifc or storey-at-zero.ifc where
// one of them has it, else the first moved there.
std::string StoreyAt(double height) {
    if (height == 0.3) return ReadTextWithoutCr(kFixtures + "storey-raised.ifc");
    if (height == 0.0) return ReadTextWithoutCr(kFixtures + "storey-at-zero.ifc");
    char number[32];
    std::snprintf(number, sizeof number, "%.1f", height);
    return Edited("storey-raised.ifc",
                  {{"#46=IFCCARTESIANPOINT((0.,0.,0.3));",
                    std::string("#46=IFCCARTESIANPOINT((0.,0.,") + number + "));"},
                   {".BUILDINGSTOREY.,0.3,3.,", std::string(".BUILDINGSTOREY.,") + number + ",3.,"}});
}

// What the records of a file hold of its storeys: by GlobalId, the Elevation and the GlobalIds
// of what its containments list.
struct StoreyRecord {
    double elevation = 0.0;
    std::set<std::string> holds;
};

std::map<std::string, StoreyRecord> StoreyRecords(const fs::path& file) {
    const std::map<int, std::string> records = CanonicalRecords(ReadTextWithoutCr(file));
    const auto idOf = [&records](const std::string& reference) {
        const auto found = records.find(std::stoi(reference.substr(1)));
        return found == records.end() ? std::string() : RecordAttributes(found->second).at(0);
    };
    std::map<std::string, StoreyRecord> storeys;
    for (const auto& [number, record] : records) {
        if (RecordEntity(record) != "IFCBUILDINGSTOREY") continue;
        const std::vector<std::string> attributes = RecordAttributes(record);
        storeys[attributes.at(0)].elevation = std::stod(attributes.at(10));
    }
    for (const auto& [number, record] : records) {
        if (RecordEntity(record) != "IFCRELCONTAINS") continue;
        const std::vector<std::string> attributes = RecordAttributes(record);
        const auto storey = storeys.find(idOf(attributes.at(5)));
        if (storey == storeys.end()) continue;
        std::string list = attributes.at(6);
        for (std::size_t at = list.find('#'); at != std::string::npos; at = list.find('#', at + 1)) {
            const std::size_t end = list.find_first_of(",)", at);
            storey->second.holds.insert(idOf(list.substr(at, end - at)));
        }
    }
    return storeys;
}

class RaisedStoreys : public ::testing::TestWithParam<RaisedRow> {};

// The reload writes the one storey once: the other file's, of the host storey's GlobalId, moved to
// the host storey's level with the wall and its door; the file written reloads into the first.
TEST_P(RaisedStoreys, AReloadWritesTheStoreyOnceAtTheHostsLevel) {
    const RaisedRow& row = GetParam();
    const fs::path folder = FreshTestFolder("storey-identities", row.name);
    const fs::path opened = folder / "opened.ifc";
    WriteText(opened, StoreyAt(row.opened));
    const fs::path written = folder / "written.ifc";
    ASSERT_EQ(ReloadInto(folder, opened, StoreyAt(row.other), written), "save: written");
    const std::map<std::string, StoreyRecord> storeys = StoreyRecords(written);
    ASSERT_EQ(storeys.size(), 1u) << folder;
    ASSERT_TRUE(storeys.contains("'2irPMF9KpAKLMGqvnNNa'")) << folder;
    const StoreyRecord& storey = storeys.at("'2irPMF9KpAKLMGqvnNNa'");
    EXPECT_NEAR(storey.elevation, row.opened, 1e-9);
    EXPECT_EQ(storey.holds, (std::set<std::string>{"'_vYkAc5X7$JBpQR5c6vi'",
                                                   "'t7tgzZuO0RV6boVOyUjG'"}));
    EXPECT_EQ(ReloadInto(folder, written, StoreyAt(row.opened), folder / "back.ifc"),
              "save: written")
        << "the file written reloaded into the first";
}

INSTANTIATE_TEST_SUITE_P(Rows, RaisedStoreys, ::testing::ValuesIn(kRaisedRows),
                         [](const ::testing::TestParamInfo<RaisedRow>& info) {
                             return info.param.name;
                         });

// The host storey and base offset of the column the file's building holds, as the open dumps it.
std::pair<int, double> ColumnStorey(const fs::path& folder, const fs::path& file) {
    const fs::path dump = folder / "dump.json";
    const ToolRun run = RunTool(kTool + " open " + file.string() + " --json " + dump.string());
    EXPECT_EQ(run.exitCode, 0) << run.out;
    std::ifstream in(dump);
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.contains("elements") ||
        !json["elements"].contains("column") || json["elements"]["column"].size() != 1) {
        ADD_FAILURE() << "no one column in " << dump;
        return {-1, 0.0};
    }
    const nlohmann::json& column = json["elements"]["column"][0];
    return {column["storey"].get<int>(), column["baseOffset"].get<double>()};
}

// The building lists its storeys and the column in either order: the column opens on the storey
// at level 0 under it without a base offset, from both files and from the first saved into itself.
TEST(BuildingHeldProducts, OpenOnTheStoreyUnderThemHoweverTheBuildingListsThem) {
    const fs::path folder = FreshTestFolder("storey-identities", "building-held-column");
    for (const char* fixture :
         {"building-held-column-listed-before.ifc", "building-held-column-listed-after.ifc"}) {
        SCOPED_TRACE(fixture);
        const fs::path file = WritableCopy(folder, fixture, fixture);
        const std::pair<int, double> opened = ColumnStorey(folder, file);
        EXPECT_EQ(opened.first, 0);
        EXPECT_NEAR(opened.second, 0.0, 1e-9);
        ASSERT_EQ(OpenAndSave(folder, file, "", file, 5), "save: written");
        EXPECT_EQ(ColumnStorey(folder, file), opened) << "after the held save";
    }
}

}  // namespace

}  // namespace tectora_save_storey_identities_test
