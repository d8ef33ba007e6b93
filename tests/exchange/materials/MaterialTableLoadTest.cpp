// Tests of the material and fill tables loaded from the IfcTable rows of a model.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../ExportModelSupport.h"
#include "addon/elements/Attributes.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/materials/CXFillTable.h"
#include "exchange/materials/CXMatTable.h"
#include "exchange/drivers/ImportDriver.h"
#include "exchange/materials/TableRowReader.h"
#include "exchange/materials/MaterialTableRows.h"
#include "exchange/import/SpatialImport.h"
#include "exchange/materials/TableVocabulary.h"
#include "step/values/IFC_Primitives.h"

namespace {

using MaterialTableLoadTest = ExportModelTest;

const std::string kLongName(40, 'L');

// A material table whose rows leave cells out or hold cells of another kind: a heading, a full
// row, a row of only its name, a row led by an IfcInteger, an unset IsHeading
// with an IfcInteger for red, an empty name, and a name of 40 characters.
const std::string kMaterialRows =
    "#1=IFCTABLEROW((IFCDESCRIPTIVEMEASURE('Material Name')),.T.);\n"
    "#2=IFCTABLEROW((IFCDESCRIPTIVEMEASURE('Heading')),.T.);\n"
    "#3=IFCTABLEROW((IFCDESCRIPTIVEMEASURE('Brick'),IFCPARAMETERVALUE(0.2),"
    "IFCPARAMETERVALUE(0.4),IFCPARAMETERVALUE(0.6)),.F.);\n"
    "#4=IFCTABLEROW((IFCDESCRIPTIVEMEASURE('Plaster')),.F.);\n"
    "#5=IFCTABLEROW((IFCINTEGER(3),IFCPARAMETERVALUE(0.9)),.F.);\n"
    "#6=IFCTABLEROW((IFCDESCRIPTIVEMEASURE('Glass'),IFCINTEGER(1),IFCPARAMETERVALUE(0.5)),$);\n"
    "#7=IFCTABLEROW((IFCDESCRIPTIVEMEASURE(''),IFCPARAMETERVALUE(0.5)),.F.);\n"
    "#8=IFCTABLEROW((IFCDESCRIPTIVEMEASURE('" + kLongName + "'),IFCPARAMETERVALUE(0.1),"
    "IFCPARAMETERVALUE(0.1),IFCPARAMETERVALUE(0.1),IFCPARAMETERVALUE(0.7)),.F.);\n"
    "#9=IFCTABLE('2sTables000000000001','Surface-Material Table',(#1,#2,#3,#4,#5,#6,#7,#8));\n"
    "#10=IFCMATERIAL('glass',$);\n"
    "#11=IFCPROJECTMATERIALREGISTRY((#10));\n";

CXMatTable& Columned(CXMatTable& table) {
    table.SetColumns(ColumnNames(kMaterialColumns), true);
    return table;
}

CXFillTable& Columned(CXFillTable& table) {
    table.SetColumns(ColumnNames(kFillColumns), true);
    return table;
}

TEST_F(MaterialTableLoadTest, EachMaterialRowStartsFromDefaultsAndRowsWithoutANameAreSkipped) {
    MaterialInfo brick{};
    const std::int16_t brickIndex = CreateMaterial("brick", &brick);
    ASSERT_NE(brickIndex, 0);
    IFC_File& model = ReadBack(kMaterialRows, false);
    CXMatTable table;
    Columned(table).LoadFromTable(model, InstanceNumbered<IFC_Table_Hnd>(model, 9));

    struct Case {
        const char* name;
        double red, green, blue;
        std::uint16_t hostIndex;
        IFC_Mat_Hnd material;
    };
    const std::string cut = kLongName.substr(0, kTableNameLength);
    const Case cases[] = {
        {"Brick", 0.2, 0.4, 0.6, static_cast<std::uint16_t>(brickIndex), {}},
        {"Plaster", 0.0, 0.0, 0.0, 0, {}},
        {"Glass", 0.0, 0.5, 0.0, 0, InstanceNumbered<IFC_Mat_Hnd>(model, 10)},
        {cut.c_str(), 0.1, 0.1, 0.1, 0, {}},
    };
    ASSERT_EQ(table.GetCount(), 4);
    for (std::int32_t k = 0; k < 4; ++k) {
        const Case& c = cases[k];
        const CXMaterialRec& record = table.GetRecordAt(k);
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(record.name.CStr(), c.name);
        EXPECT_EQ(record.red, c.red);
        EXPECT_EQ(record.green, c.green);
        EXPECT_EQ(record.blue, c.blue);
        EXPECT_EQ(record.hostIndex, c.hostIndex);
        EXPECT_EQ(record.material, c.material);
        EXPECT_EQ(record.inFile, 1);
        EXPECT_EQ(table.GetRecordFlag1(k), 1);
        EXPECT_EQ(table.GetRecordFlag2(k), 0);
    }
}

TEST_F(MaterialTableLoadTest, TheImportOfTheSameRowsKeepsThePreviousRowsValues) {
    IFC_File& model = ReadBack(kMaterialRows, false);
    ImportMaterialTable(InstanceNumbered<IFC_Table_Hnd>(model, 9));
    MaterialInfo plaster{};
    ASSERT_TRUE(GetMaterialInfo(FindMaterial("Plaster"), &plaster));
    EXPECT_EQ(plaster.values[2], 0.6);
    EXPECT_EQ(FindMaterial("Heading"), 0);
}

TEST_F(MaterialTableLoadTest, FillRowsLeaveTheTypeUnsetAndThePatternZeroWhereCellsAreMissing) {
    const std::uint8_t hatchPattern[kFillPatternSize] = {9, 9, 9, 9, 9, 9, 9, 9};
    const std::int16_t hatchIndex = CreateFillAttribute("Hatch", 5, hatchPattern);
    ASSERT_NE(hatchIndex, 0);
    IFC_File& model = ReadBack(
        "#1=IFCTABLEROW((IFCDESCRIPTIVEMEASURE('Grid'),IFCINTEGER(3),IFCINTEGER(-56),"
        "IFCINTEGER(1),IFCINTEGER(2),IFCINTEGER(3),IFCINTEGER(4),IFCINTEGER(5),IFCINTEGER(6),"
        "IFCINTEGER(263)),.F.);\n"
        "#2=IFCTABLEROW((IFCDESCRIPTIVEMEASURE('Hatch')),.F.);\n"
        "#3=IFCTABLEROW((IFCDESCRIPTIVEMEASURE('Dots'),IFCPARAMETERVALUE(1.),IFCINTEGER(7)),$);\n"
        "#4=IFCTABLE('2sTables000000000002','Fill-Material Table',(#1,#2,#3));\n",
        false);
    CXFillTable table;
    Columned(table).LoadFromTable(model, InstanceNumbered<IFC_Table_Hnd>(model, 4));

    struct Case {
        const char* name;
        std::uint32_t type;
        std::uint8_t pattern[kFillPatternSize];
        std::uint16_t fillIndex;
    };
    const std::uint32_t unset = static_cast<std::uint32_t>(IFC_Int::kUnset);
    const Case cases[] = {
        {"Grid", 3, {200, 1, 2, 3, 4, 5, 6, 7}, 0},
        {"Hatch", unset, {}, static_cast<std::uint16_t>(hatchIndex)},
        {"Dots", unset, {7, 0, 0, 0, 0, 0, 0, 0}, 0},
    };
    ASSERT_EQ(table.GetCount(), 3);
    for (std::int32_t k = 0; k < 3; ++k) {
        const Case& c = cases[k];
        const CXFillRec& record = table.GetRecordAt(k);
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(record.name.CStr(), c.name);
        EXPECT_EQ(record.fillType, c.type);
        EXPECT_EQ(0, std::memcmp(record.pattern, c.pattern, kFillPatternSize));
        EXPECT_EQ(record.fillIndex, c.fillIndex);
        EXPECT_EQ(record.inFile, 1);
    }
}

TEST_F(MaterialTableLoadTest, APatternByteWrittenAsANegativeIntegerLoadsBackAsItsByte) {
    CXFillTable written;
    const std::uint8_t pattern[kFillPatternSize] = {200, 0, 127, 128, 255, 1, 2, 3};
    Columned(written).AddRecord(CXFillRec({}, 0, "Hatch", 7, pattern));
    xL<IFC_Mat_Hnd> registered;
    ASSERT_TRUE(WriteFillTable(file_, written, IFC_Table_Hnd(), &registered).IsLive());
    const std::string data = Data();
    EXPECT_NE(data.find("IFCINTEGER(7),IFCINTEGER(-56),"), std::string::npos) << data;

    IFC_File& model = ReadBack(data);
    CXFillTable loaded;
    Columned(loaded).LoadFromTable(model, InstanceNumbered<IFC_Table_Hnd>(model, 3));
    ASSERT_EQ(loaded.GetCount(), 1) << "the heading row is no record";
    EXPECT_EQ(loaded.GetRecordAt(0).fillType, 7u);
    EXPECT_EQ(0, std::memcmp(loaded.GetRecordAt(0).pattern, pattern, kFillPatternSize));
}

IFC_MeasureValue Descriptive(const char* text) {
    IFC_MeasureValue cell;
    cell.InitDescriptiveMeasureCell(IFC_String(std::string_view(text)));
    return cell;
}

TEST_F(MaterialTableLoadTest, RowsMarkedTrueOrUnknownAreHeadingsFalseAndUnsetAreData) {
    struct Case {
        const char* name;
        std::uint32_t isHeading;
    };
    const Case cases[] = {{"True", IFC_Logical::kTrue},
                          {"Unknown", IFC_Logical::kUnknown},
                          {"False", IFC_Logical::kFalse},
                          {"Unset", IFC_Logical::kUnset}};
    xL<IFC_TableRow_Hnd> rows;
    for (const Case& c : cases) {
        rows.Add(NewTableRow(file_, xL<IFC_MeasureValue>{Descriptive(c.name)}, c.isHeading));
    }
    const IFC_Table_Hnd ifcTable =
        NewTable(file_, IFC_String(std::string_view("table-id")),
                 IFC_String(std::string_view(kSurfaceMaterialTableName)), rows);
    CXMatTable table;
    Columned(table).LoadFromTable(file_, ifcTable);
    ASSERT_EQ(table.GetCount(), 2);
    EXPECT_STREQ(table.GetRecordAt(0).name.CStr(), "False");
    EXPECT_STREQ(table.GetRecordAt(1).name.CStr(), "Unset");
}

IFC_Table_Hnd NewNamedTable(IFC_File& file, const char* id, xL<IFC_TableRow_Hnd> rows) {
    return NewTable(file, IFC_String(std::string_view(id)),
                    IFC_String(std::string_view(kSurfaceMaterialTableName)), rows);
}

TEST_F(MaterialTableLoadTest, OfTwoTablesOfOneNameTheFirstIsLoadedAndWrittenInto) {
    IFC_MeasureValue red;
    red.InitParameterValueCell(0.5);
    const IFC_TableRow_Hnd heading =
        NewTableRow(file_, xL<IFC_MeasureValue>{Descriptive("Material Name")}, IFC_Bool::kTrue);
    const IFC_TableRow_Hnd brick =
        NewTableRow(file_, xL<IFC_MeasureValue>{Descriptive("Brick"), red}, IFC_Bool::kFalse);
    NewNamedTable(file_, "first", xL<IFC_TableRow_Hnd>{heading, brick});
    NewNamedTable(file_, "second",
                  xL<IFC_TableRow_Hnd>{NewTableRow(
                      file_, xL<IFC_MeasureValue>{Descriptive("Second")}, IFC_Bool::kFalse)});
    CXMatTable table;
    Columned(table).LoadFromModel(file_, kSurfaceMaterialTableName);
    CXMatTable none;
    Columned(none).LoadFromModel(file_, kFillMaterialTableName);
    EXPECT_EQ(none.GetCount(), 0);
    ASSERT_EQ(table.GetCount(), 1);
    EXPECT_STREQ(table.GetRecordAt(0).name.CStr(), "Brick");
    EXPECT_EQ(table.GetRecordAt(0).red, 0.5);

    CXMaterialRec glass;
    glass.name = "Glass";
    table.AddRecord(glass);
    IFC_Table_Hnd existing;  // loading left the first table first
    ASSERT_NE(FindIfcTable(file_, kSurfaceMaterialTableName, &existing), 0);
    xL<IFC_Mat_Hnd> registered;
    EXPECT_TRUE(WriteMaterialTable(file_, table, existing, &registered).IsLive());
    EXPECT_EQ(Data(),
              "#1=IFCTABLEROW((IFCDESCRIPTIVEMEASURE('Material Name')),.T.);\n"
              "#2=IFCTABLEROW((IFCDESCRIPTIVEMEASURE('Brick'),IFCPARAMETERVALUE(0.5)),.F.);\n"
              "#4=IFCTABLEROW((IFCDESCRIPTIVEMEASURE('Second')),.F.);\n"
              "#5=IFCTABLE('second','Surface-Material Table',(#4));\n"
              "#6=IFCTABLEROW((IFCDESCRIPTIVEMEASURE('Glass'),IFCPARAMETERVALUE(0.),"
              "IFCPARAMETERVALUE(0.),IFCPARAMETERVALUE(0.)),.F.);\n"
              "#3=IFCTABLE('first','Surface-Material Table',(#1,#2,#6));\n");
}

TEST_F(MaterialTableLoadTest, ATableThatIsNotValidLoadsNothing) {
    IFC_File& model = ReadBack(kMaterialRows, false);
    CXMatTable table;
    table.LoadFromTable(model, InstanceNumbered<IFC_Table_Hnd>(model, 9));
    EXPECT_EQ(table.GetCount(), 0);
    Columned(table).LoadFromTable(model, IFC_Table_Hnd());
    EXPECT_EQ(table.GetCount(), 0) << "a null table has no rows";
}

}  // namespace
