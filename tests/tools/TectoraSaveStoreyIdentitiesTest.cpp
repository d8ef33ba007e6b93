// The storeys a save writes: "No Reloading" keeps each storey's GlobalId whatever the file's length
// unit, and no save adds the host's own empty storey at level 0 to a file whose storeys stand
// elsewhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

}  // namespace

}  // namespace tectora_save_storey_identities_test
