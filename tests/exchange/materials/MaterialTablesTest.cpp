// Tests of the material and fill tables: validity, records, the written IfcTable rows and the
// IfcMaterial lookup by name.
#include <gtest/gtest.h>

#include <string>

#include "../ExportModelSupport.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/materials/CXFillTable.h"
#include "exchange/materials/CXMatTable.h"
#include "exchange/materials/MaterialTableRows.h"
#include "exchange/materials/TableVocabulary.h"

namespace {

using MaterialTablesTest = ExportModelTest;

CXMaterialRec Material(const IFC_Mat_Hnd& handle, const char* name, double r, double g, double b,
                       std::uint8_t inFile = 0) {
    CXMaterialRec record;
    record.material = handle;
    record.name = name;
    record.red = r;
    record.green = g;
    record.blue = b;
    record.inFile = inFile;
    return record;
}

IFC_Mat_Hnd NewNamedMaterial(IFC_File& file, const char* name) {
    return NewMaterial(file, name != nullptr ? IFC_String(std::string_view(name)) : IFC_String(),
                       IFC_ClassificationList_Hnd());
}

TEST_F(MaterialTablesTest, ATableIsValidOnlyWithTheColumnCountOfItsKind) {
    const char* const threeNames[3] = {"Material Name", "Surface_R", "Surface_G"};
    CXMatTable materials;
    materials.SetColumns(ColumnNames(threeNames), true);
    EXPECT_FALSE(materials.IsValid());
    const CXMaterialRec& answered = materials.AddRecord(Material({}, "Brick", 1, 0, 0));
    EXPECT_EQ(answered.name.Length(), 0);
    EXPECT_EQ(materials.GetCount(), 0);
    EXPECT_EQ(&materials.SetRecord(0, Material({}, "Brick", 1, 0, 0)), &answered);

    CXFillTable fills;
    fills.SetColumns(ColumnNames(kFillColumns), false);
    EXPECT_FALSE(fills.IsValid());
    fills.SetColumns(ColumnNames(kFillColumns), true);
    EXPECT_TRUE(fills.IsValid());
    const std::uint8_t pattern[kFillPatternSize] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(fills.AddRecord(CXFillRec({}, 3, "Hatch", 7, pattern)).pattern[7], 8);
    EXPECT_EQ(fills.GetCount(), 1);
    EXPECT_EQ(fills.GetRecordFlag1(0), 1);
    EXPECT_EQ(fills.GetRecordFlag2(0), 0);
    EXPECT_EQ(fills.GetRecordAt(0).inFile, 0);
    EXPECT_EQ(fills.GetRecordAt(1).name.Length(), 0) << "out of range: the default record";
    EXPECT_STREQ(fills.SetRecord(0, CXFillRec({}, 4, "Grid", 1, pattern)).name.CStr(), "Grid");
    EXPECT_STREQ(fills.GetRecordAt(0).name.CStr(), "Grid");
}

TEST_F(MaterialTablesTest, AColumnNameOutOfRangeIsTheEmptyTableName) {
    CXMatTable table;
    table.SetColumns(ColumnNames(kMaterialColumns), true);
    struct Case {
        std::int32_t index;
        const char* name;
    };
    const Case cases[] = {{-1, ""}, {0, "Material Name"}, {3, "Surface_B"}, {4, ""}};
    for (const Case& c : cases) EXPECT_STREQ(table.GetColumnName(c.index).CStr(), c.name);
    EXPECT_EQ(table.GetColumnCount(), 4);
}

TEST_F(MaterialTablesTest, ANewTableHasAHeadingRowAndOneDataRowPerRecordNotInTheFile) {
    CXFillTable fills;
    fills.SetColumns(ColumnNames(kFillColumns), true);
    const IFC_Mat_Hnd hatch = NewNamedMaterial(file_, "Hatch");
    const std::uint8_t pattern[kFillPatternSize] = {200, 0, 127, 128, 255, 1, 2, 3};
    fills.AddRecord(CXFillRec(hatch, 3, "Hatch", 7, pattern));
    CXFillRec old({}, 1, "Old", 0, pattern);
    old.inFile = 1;
    fills.AddRecord(old);
    xL<IFC_Mat_Hnd> registered;
    registered.MakeEmpty();
    const IFC_Table_Hnd written = WriteFillTable(file_, fills, IFC_Table_Hnd(), &registered);
    EXPECT_TRUE(written.IsLive());
    EXPECT_EQ(Data(),
              "#1=IFCMATERIAL('Hatch',$);\n"
              "#2=IFCTABLEROW((IFCDESCRIPTIVEMEASURE('Fill Name'),IFCDESCRIPTIVEMEASURE('Type'),"
              "IFCDESCRIPTIVEMEASURE('Pattern1'),IFCDESCRIPTIVEMEASURE('Pattern2'),"
              "IFCDESCRIPTIVEMEASURE('Pattern3'),IFCDESCRIPTIVEMEASURE('Pattern4'),"
              "IFCDESCRIPTIVEMEASURE('Pattern5'),IFCDESCRIPTIVEMEASURE('Pattern6'),"
              "IFCDESCRIPTIVEMEASURE('Pattern7'),IFCDESCRIPTIVEMEASURE('Pattern8')),.T.);\n"
              "#3=IFCTABLEROW((IFCDESCRIPTIVEMEASURE('Hatch'),IFCINTEGER(7),IFCINTEGER(-56),"
              "IFCINTEGER(0),IFCINTEGER(127),IFCINTEGER(-128),IFCINTEGER(-1),IFCINTEGER(1),"
              "IFCINTEGER(2),IFCINTEGER(3)),.F.);\n"
              "#4=IFCTABLE('00001000000000000000','Fill-Material Table',(#2,#3));\n");
    ASSERT_EQ(registered.Count(), 1u);
    IFC_Mat_Hnd first;
    registered.GetAt(first, 0);
    EXPECT_EQ(first, hatch);
}

TEST_F(MaterialTablesTest, RowsOfAnExistingTableFollowItsRowsWithoutASecondHeading) {
    const IFC_TableRow_Hnd heading = NewTableRow(
        file_, xL<IFC_MeasureValue>{IFC_MeasureValue()}, IFC_Bool::kTrue);
    const IFC_Table_Hnd existing =
        NewTable(file_, IFC_String(std::string_view("table-id")),
                 IFC_String(std::string_view(kSurfaceMaterialTableName)),
                 xL<IFC_TableRow_Hnd>{heading});
    CXMatTable materials;
    materials.SetColumns(ColumnNames(kMaterialColumns), true);
    materials.AddRecord(Material({}, "Read", 0, 0, 0, 1));
    materials.AddRecord(Material(NewNamedMaterial(file_, "Glass"), "Glass", 0.25, 0.5, 1.0));
    xL<IFC_Mat_Hnd> registered;
    EXPECT_EQ(WriteMaterialTable(file_, materials, existing, &registered), existing);
    EXPECT_EQ(Data(),
              "#1=IFCTABLEROW(($),.T.);\n"
              "#3=IFCMATERIAL('Glass',$);\n"
              "#4=IFCTABLEROW((IFCDESCRIPTIVEMEASURE('Glass'),IFCPARAMETERVALUE(0.25),"
              "IFCPARAMETERVALUE(0.5),IFCPARAMETERVALUE(1.)),.F.);\n"
              "#2=IFCTABLE('table-id','Surface-Material Table',(#1,#4));\n");
    EXPECT_EQ(registered.Count(), 1u);
}

TEST_F(MaterialTablesTest, NoRecordOrOnlyRecordsInTheFileWriteNoTable) {
    CXMatTable materials;
    materials.SetColumns(ColumnNames(kMaterialColumns), true);
    xL<IFC_Mat_Hnd> registered;
    EXPECT_FALSE(WriteMaterialTable(file_, materials, IFC_Table_Hnd(), &registered).IsSet());
    materials.AddRecord(Material({}, "Read", 0, 0, 0, 1));
    EXPECT_FALSE(WriteMaterialTable(file_, materials, IFC_Table_Hnd(), &registered).IsSet());
    CXFillTable fills;
    EXPECT_FALSE(WriteFillTable(file_, fills, IFC_Table_Hnd(), &registered).IsSet());
    EXPECT_EQ(file_.Count(), 0u);
    EXPECT_FALSE(registered.IsSet());
}

TEST_F(MaterialTablesTest, MaterialsAreFoundByNameInTheFirstLiveRegistryOnly) {
    const IFC_Mat_Hnd unnamed = NewNamedMaterial(file_, nullptr);
    const IFC_Mat_Hnd brick = NewNamedMaterial(file_, "Brick");
    const IFC_Mat_Hnd glass = NewNamedMaterial(file_, "Glass");
    IFC_ProjectMatRegistry_Hnd deleted =
        NewProjectMaterialRegistry(file_, xL<IFC_Mat_Hnd>{glass});
    deleted.MarkDeleted();
    NewProjectMaterialRegistry(file_, xL<IFC_Mat_Hnd>{unnamed, brick});
    NewProjectMaterialRegistry(file_, xL<IFC_Mat_Hnd>{glass});
    struct Case {
        const char* name;
        bool found;
    };
    const Case cases[] = {{"Brick", true}, {"BRICK", true}, {"Glass", false}, {nullptr, false},
                          {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name != nullptr ? c.name : "null");
        IFC_Mat_Hnd found;
        EXPECT_EQ(FindIfcMaterialByName(file_, c.name, &found), c.found);
        EXPECT_EQ(found, c.found ? brick : IFC_Mat_Hnd());
    }
}

TEST_F(MaterialTablesTest, WithoutARegistryNoMaterialIsFound) {
    NewNamedMaterial(file_, "Brick");
    IFC_Mat_Hnd found;
    EXPECT_FALSE(FindIfcMaterialByName(file_, "Brick", &found));
}

}  // namespace
