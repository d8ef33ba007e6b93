// Tests of the material export: classified IfcMaterial instances of host fills and materials,
// the tables written or extended and the material registry.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "../ExportModelSupport.h"
#include "addon/elements/Attributes.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/materials/CXFillTable.h"
#include "exchange/materials/CXMatTable.h"
#include "exchange/materials/MaterialExport.h"

namespace {

constexpr const char* kFillClassification =
    "#1=IFCNOTATIONFACET('Fill Pattern','FPT');\n"
    "#2=IFCCLASSIFICATIONNOTATION((#1));\n"
    "#3=IFCCLASSIFICATION('Lintel 1.0',$,#2,'Fill-Material Table','BETA99');\n"
    "#4=IFCCLASSIFICATIONLIST((#3),5);\n";
constexpr const char* kFillHeading =
    "IFCTABLEROW((IFCDESCRIPTIVEMEASURE('Fill Name'),IFCDESCRIPTIVEMEASURE('Type'),"
    "IFCDESCRIPTIVEMEASURE('Pattern1'),IFCDESCRIPTIVEMEASURE('Pattern2'),"
    "IFCDESCRIPTIVEMEASURE('Pattern3'),IFCDESCRIPTIVEMEASURE('Pattern4'),"
    "IFCDESCRIPTIVEMEASURE('Pattern5'),IFCDESCRIPTIVEMEASURE('Pattern6'),"
    "IFCDESCRIPTIVEMEASURE('Pattern7'),IFCDESCRIPTIVEMEASURE('Pattern8')),.T.);\n";

// The data row of host fill n as the fixture makes it.
std::string FillRow(int n) {
    const std::string value = std::to_string(n);
    return "IFCTABLEROW((IFCDESCRIPTIVEMEASURE('Fill" + value + "'),IFCINTEGER(" + value +
           "),IFCINTEGER(" + value +
           "),IFCINTEGER(0),IFCINTEGER(0),IFCINTEGER(0),IFCINTEGER(0),IFCINTEGER(0),"
           "IFCINTEGER(0),IFCINTEGER(-1)),.F.);\n";
}

// The data row of the host's fill 1 as the fixture has it.
constexpr const char* kSolidFillRow =
    "IFCTABLEROW((IFCDESCRIPTIVEMEASURE('Solid Fill'),IFCINTEGER(0),IFCINTEGER(-1),"
    "IFCINTEGER(-1),IFCINTEGER(-1),IFCINTEGER(-1),IFCINTEGER(-1),IFCINTEGER(-1),IFCINTEGER(-1),"
    "IFCINTEGER(-1)),.F.);\n";

// Numbered instance lines from first on: one classified IfcMaterial of each name.
std::string NumberedMaterials(int first, std::initializer_list<const char*> names,
                              const char* list = "#4") {
    std::string lines;
    for (const char* name : names) {
        lines += "#" + std::to_string(first++) + "=IFCMATERIAL('" + name + "'," + list + ");\n";
    }
    return lines;
}

// Numbered instance lines from first on: the data row of each host fill (1 the solid fill).
std::string NumberedFillRows(int first, std::initializer_list<int> fills) {
    std::string lines;
    for (const int n : fills) {
        lines += "#" + std::to_string(first++) + "=" + (n == 1 ? std::string(kSolidFillRow) : FillRow(n));
    }
    return lines;
}

class MaterialExportTest : public ExportModelTest {
protected:
    void SetUp() override {
        ExportModelTest::SetUp();
        // Fills 2 to 7 beside the host's fill 1: fill n is of type n, its pattern n, 0 ... 0, -1.
        for (std::uint8_t n = 2; n <= 7; ++n) {
            const std::string name = "Fill" + std::to_string(n);
            const std::uint8_t pattern[8] = {n, 0, 0, 0, 0, 0, 0, 0xFF};
            ASSERT_EQ(CreateFillAttribute(name.c_str(), n, pattern), n);
        }
    }

    CXFillTable fills_;
    CXMatTable materials_;
    CXExportBuilder builder_{&file_, &fills_, &materials_};
};

TEST_F(MaterialExportTest, NotationFacetsAreAppendedInOrder) {
    xL<IFC_NotationFacet_Hnd> facets;
    AppendNotationFacet(file_, facets, IFC_String("Fill Pattern"), IFC_String("FPT"));
    AppendNotationFacet(file_, facets, IFC_String("Material Surface Color"), IFC_String());
    ASSERT_EQ(facets.Count(), 2u);
    IFC_NotationFacet_Hnd second;
    facets.GetAt(second, 1);
    EXPECT_EQ(second, InstanceNumbered<IFC_NotationFacet_Hnd>(file_, 2));
    EXPECT_EQ(Data(),
              "#1=IFCNOTATIONFACET('Fill Pattern','FPT');\n"
              "#2=IFCNOTATIONFACET('Material Surface Color',$);\n");
}

TEST_F(MaterialExportTest, NothingUsedWritesAnEmptyRegistryAndNoTable) {
    ExportMaterialRegistry(builder_, true);
    EXPECT_EQ(Data(), "#1=IFCPROJECTMATERIALREGISTRY(());\n");
}

// The table lists every host fill, in the host's order, whichever were asked for: the open
// makes the fills of the rows first, so that each comes back at its index.
TEST_F(MaterialExportTest, OneFillAskedTwiceIsOneMaterialAndOneRow) {
    const IFC_Mat_Hnd first = GetOrCreateFillMaterial(builder_, 7, "Fill7");
    EXPECT_EQ(GetOrCreateFillMaterial(builder_, 7, "Fill7").Instance(), first.Instance());
    ExportMaterialRegistry(builder_, true);
    EXPECT_EQ(Data(), std::string(kFillClassification) + NumberedMaterials(5, {"Fill7"}) +
                          NumberedMaterials(7, {"Solid Fill", "Fill2", "Fill3", "Fill4", "Fill5",
                                                "Fill6"}) +
                          "#13=" + kFillHeading + NumberedFillRows(14, {1, 2, 3, 4, 5, 6, 7}) +
                          "#21=IFCTABLE('00001000000000000000','Fill-Material Table',"
                          "(#13,#14,#15,#16,#17,#18,#19,#20));\n"
                          "#6=IFCPROJECTMATERIALREGISTRY((#7,#8,#9,#10,#11,#12,#5));\n");
}

TEST_F(MaterialExportTest, FillsGoInTheHostsOrderWhateverTheOrderTheyWereAskedFor) {
    GetOrCreateFillMaterial(builder_, 7, "Fill7");
    GetOrCreateFillMaterial(builder_, 3, "Fill3");
    ExportMaterialRegistry(builder_, true);
    EXPECT_EQ(Data(), std::string(kFillClassification) + NumberedMaterials(5, {"Fill7", "Fill3"}) +
                          NumberedMaterials(8, {"Solid Fill", "Fill2", "Fill4", "Fill5", "Fill6"}) +
                          "#13=" + kFillHeading + NumberedFillRows(14, {1, 2, 3, 4, 5, 6, 7}) +
                          "#21=IFCTABLE('00001000000000000000','Fill-Material Table',"
                          "(#13,#14,#15,#16,#17,#18,#19,#20));\n"
                          "#7=IFCPROJECTMATERIALREGISTRY((#8,#9,#6,#10,#11,#12,#5));\n");
}

// A fill the host lacks (an element without one) still gets a material of the caller's name,
// with a row of an empty pattern, so that a layer of it is a valid layer that reads back; both
// are found again by that name. Without a name there is nothing to call it.
TEST_F(MaterialExportTest, AMissingFillGetsAMaterialOfItsNameAndAnEmptyPattern) {
    EXPECT_FALSE(GetOrCreateFillMaterial(builder_, 40, "").IsLive());
    EXPECT_FALSE(GetOrCreateFillMaterial(builder_, 40, nullptr).IsLive());
    EXPECT_EQ(fills_.GetCount(), 0);
    const IFC_Mat_Hnd first = GetOrCreateFillMaterial(builder_, 0, "MissWallFill (0)");
    ASSERT_TRUE(first.IsLive());
    EXPECT_EQ(GetOrCreateFillMaterial(builder_, 0, "misswallfill (0)").Instance(),
              first.Instance());
    EXPECT_NE(GetOrCreateFillMaterial(builder_, 40, "MissWallFill (40)").Instance(),
              first.Instance());
    ExportMaterialRegistry(builder_, true);
    const std::string emptyRow =
        "),IFCINTEGER(0),IFCINTEGER(0),IFCINTEGER(0),IFCINTEGER(0),IFCINTEGER(0),IFCINTEGER(0),"
        "IFCINTEGER(0),IFCINTEGER(0),IFCINTEGER(0)),.F.);\n";
    // The host's fills come first, then those it lacks.
    EXPECT_EQ(Data(), std::string(kFillClassification) +
                          NumberedMaterials(5, {"MissWallFill (0)", "MissWallFill (40)"}) +
                          NumberedMaterials(8, {"Solid Fill", "Fill2", "Fill3", "Fill4", "Fill5",
                                                "Fill6", "Fill7"}) +
                          "#15=" + kFillHeading + NumberedFillRows(16, {1, 2, 3, 4, 5, 6, 7}) +
                          "#23=IFCTABLEROW((IFCDESCRIPTIVEMEASURE('MissWallFill (0)'" + emptyRow +
                          "#24=IFCTABLEROW((IFCDESCRIPTIVEMEASURE('MissWallFill (40)'" + emptyRow +
                          "#25=IFCTABLE('00001000000000000000','Fill-Material Table',"
                          "(#15,#16,#17,#18,#19,#20,#21,#22,#23,#24));\n"
                          "#7=IFCPROJECTMATERIALREGISTRY((#8,#9,#10,#11,#12,#13,#14,#5,#6));\n");
}

TEST_F(MaterialExportTest, ASurfaceMaterialIsARowOfItsColour) {
    const IFC_Mat_Hnd material = GetOrCreateMaterial(builder_, 1);
    EXPECT_EQ(GetOrCreateMaterial(builder_, 1).Instance(), material.Instance());
    ExportMaterialRegistry(builder_, true);
    EXPECT_EQ(Data(),
              "#1=IFCNOTATIONFACET('Material Surface Color','MSC');\n"
              "#2=IFCCLASSIFICATIONNOTATION((#1));\n"
              "#3=IFCCLASSIFICATION('Lintel 1.0',$,#2,'Surface-Material Table','BETA99');\n"
              "#4=IFCCLASSIFICATIONLIST((#3),5);\n"
              "#5=IFCMATERIAL('Default Material',#4);\n"
              "#7=IFCTABLEROW((IFCDESCRIPTIVEMEASURE('Material Name'),"
              "IFCDESCRIPTIVEMEASURE('Surface_R'),IFCDESCRIPTIVEMEASURE('Surface_G'),"
              "IFCDESCRIPTIVEMEASURE('Surface_B')),.T.);\n"
              "#8=IFCTABLEROW((IFCDESCRIPTIVEMEASURE('Default Material'),IFCPARAMETERVALUE(0.5),"
              "IFCPARAMETERVALUE(0.5),IFCPARAMETERVALUE(0.5)),.F.);\n"
              "#9=IFCTABLE('00001000000000000000','Surface-Material Table',(#7,#8));\n"
              "#6=IFCPROJECTMATERIALREGISTRY((#5));\n");
}

// A file already holding both tables (from an earlier export of fill 7 and material 1) is
// written into again with fill 3 used: the rows of the host fills the table lacks follow in the
// host's order, no second heading, the new materials registered first; the classification is
// found again, each table gets a new list over it.
// A file may hold a registry no project names: the registry found is the project's own, so
// that the materials it lists stay registered; without a project, or with a project naming no
// live registry, the first registry of the file.
TEST_F(MaterialExportTest, TheRegistryFoundIsTheOneTheProjectNames) {
    struct Case {
        const char* what;
        const char* projectRegistry;  // ProjectMaterials of the project, "" for no project
        std::uint32_t found;
    };
    const Case cases[] = {
        {"the project names the second registry", "#4", 4},
        {"the project names the first registry", "#2", 2},
        {"the project names a record of another entity", "#1", 2},
        {"no project", "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        file_.Clear();
        std::string data =
            "#1=IFCMATERIAL('Concrete',$);\n"
            "#2=IFCPROJECTMATERIALREGISTRY((#1));\n"
            "#3=IFCMATERIAL('Brick',$);\n"
            "#4=IFCPROJECTMATERIALREGISTRY((#3));\n";
        if (*c.projectRegistry != '\0') {
            data += std::string("#5=IFCPROJECT('0Registry00000000001',$,(),(),(),$,$,$,$,$,") +
                    c.projectRegistry + ");\n";
        }
        ReadInto(data);  // the project lacks what it must have; the model is built
        EXPECT_EQ(FindMaterialRegistry(file_).GetNumber(), c.found);
    }
}

TEST_F(MaterialExportTest, WritingIntoAFileWithBothTablesAppendsOnlyTheNewRow) {
    const std::string earlier =
        "#1=IFCNOTATIONFACET('Fill Pattern','FPT');\n"
        "#2=IFCCLASSIFICATIONNOTATION((#1));\n"
        "#3=IFCCLASSIFICATION('Lintel 1.0',$,#2,'Fill-Material Table','BETA99');\n"
        "#4=IFCCLASSIFICATIONLIST((#3),5);\n"
        "#5=IFCMATERIAL('Fill7',#4);\n"
        "#6=IFCMATERIAL('Default Material',$);\n"
        "#7=IFCPROJECTMATERIALREGISTRY((#5,#6));\n"
        "#8=" + std::string(kFillHeading) + "#9=" + FillRow(7) +
        "#10=IFCTABLE('0000A000000000000000','Fill-Material Table',(#8,#9));\n"
        "#11=IFCTABLEROW((IFCDESCRIPTIVEMEASURE('Material Name'),"
        "IFCDESCRIPTIVEMEASURE('Surface_R'),IFCDESCRIPTIVEMEASURE('Surface_G'),"
        "IFCDESCRIPTIVEMEASURE('Surface_B')),.T.);\n"
        "#12=IFCTABLEROW((IFCDESCRIPTIVEMEASURE('Default Material'),IFCPARAMETERVALUE(0.5),"
        "IFCPARAMETERVALUE(0.5),IFCPARAMETERVALUE(0.5)),.F.);\n"
        "#13=IFCTABLE('0000B000000000000000','Surface-Material Table',(#11,#12));\n";
    ASSERT_TRUE(ReadInto(earlier));
    GetOrCreateFillMaterial(builder_, 3, "Fill3");
    EXPECT_EQ(GetOrCreateFillMaterial(builder_, 7, "Fill7").GetNumber(), 5u)
        << "a fill whose row is in the file answers the file's material";
    ExportMaterialRegistry(builder_, false);
    std::string expected = earlier;
    expected.replace(expected.find("((#5,#6))"), 9, "((#16,#17,#15,#18,#19,#20,#5,#6))");
    expected.replace(expected.find("(#8,#9)"), 7, "(#8,#9,#21,#22,#23,#24,#25,#26)");
    expected += "#14=IFCCLASSIFICATIONLIST((#3),5);\n" + NumberedMaterials(15, {"Fill3"}, "#14") +
                NumberedMaterials(16, {"Solid Fill", "Fill2", "Fill4", "Fill5", "Fill6"}, "#14") +
                NumberedFillRows(21, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(Data(), expected);
}

}  // namespace
