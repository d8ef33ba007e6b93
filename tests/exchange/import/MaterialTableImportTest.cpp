// Tests of the material and fill tables read into host materials and fills.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "../ImportModelTest.h"
#include "addon/elements/Attributes.h"
#include "exchange/materials/TableRowReader.h"
#include "exchange/import/SpatialImport.h"

namespace {

using MaterialTableImportTest = ImportModelTest;

std::array<double, 3> ColourOf(const char* name) {
    MaterialInfo info{};
    EXPECT_TRUE(GetMaterialInfo(FindMaterial(name), &info)) << name;
    return {info.values[0], info.values[1], info.values[2]};
}

TEST_F(MaterialTableImportTest, TheFixtureTablesBecomeHostMaterialsAndFills) {
    ReadFixture("two-storeys.ifc");
    const std::int32_t materialsBefore = GetMaterialCount();
    ImportMaterialTable(Number<IFC_Table_Hnd>(32));
    ImportFillTable(Number<IFC_Table_Hnd>(35));

    EXPECT_EQ(GetMaterialCount(), materialsBefore + 2) << "the heading row makes nothing";
    using Colour = std::array<double, 3>;
    EXPECT_EQ(ColourOf("Brick"), (Colour{0.2, 0.4, 0.6}));
    EXPECT_EQ(ColourOf("Plaster"), (Colour{0.2, 0.4, 0.6})) << "a name-only row keeps the colour";

    std::int32_t fillType = 0;
    double patternPlace = 0.0;
    ASSERT_TRUE(GetFillInfo(FindFill("Brick hatch"), &fillType, &patternPlace));
    EXPECT_EQ(fillType, 3);
    std::uint8_t pattern[8];
    std::memcpy(pattern, &patternPlace, sizeof pattern);
    const std::uint8_t expected[8] = {255, 0, 127, 128, 1, 2, 3, 4};
    EXPECT_EQ(0, std::memcmp(pattern, expected, sizeof pattern));
}

TEST_F(MaterialTableImportTest, ExistingAttributesKeepAllButTheMaterialColour) {
    MaterialInfo existing{};
    existing.values[0] = 0.9;
    existing.values[3] = 0.7;
    ASSERT_NE(CreateMaterial("Stone", &existing), 0);
    const std::uint8_t oldPattern[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    ASSERT_NE(CreateFillAttribute("Stone hatch", 7, oldPattern), 0);
    const std::string longName(40, 'L');
    ReadData(
        "#1=IFCTABLEROW((IFCDESCRIPTIVEMEASURE('stone'),IFCPARAMETERVALUE(0.1),"
        "IFCPARAMETERVALUE(0.2),IFCPARAMETERVALUE(0.3)),.F.);\n"
        "#2=IFCTABLEROW((IFCDESCRIPTIVEMEASURE('" + longName + "'),IFCINTEGER(1)),.F.);\n"
        "#3=IFCTABLEROW((IFCDESCRIPTIVEMEASURE(''),IFCPARAMETERVALUE(0.5)),.F.);\n"
        "#4=IFCTABLEROW((IFCPARAMETERVALUE(0.5)),.F.);\n"
        "#5=IFCTABLE('2sTables000000000001','Surface-Material Table',(#1,#2,#3,#4));\n"
        "#6=IFCTABLEROW((IFCDESCRIPTIVEMEASURE('Stone hatch'),IFCINTEGER(2)),.F.);\n"
        "#7=IFCTABLE('2sTables000000000002','Fill-Material Table',(#6));\n");
    const std::int32_t materialsBefore = GetMaterialCount();
    ImportMaterialTable(Number<IFC_Table_Hnd>(5));
    ImportFillTable(Number<IFC_Table_Hnd>(7));

    MaterialInfo info{};
    ASSERT_TRUE(GetMaterialInfo(FindMaterial("Stone"), &info));
    EXPECT_EQ(info.values[0], 0.1);
    EXPECT_EQ(info.values[2], 0.3);
    EXPECT_EQ(info.values[3], 0.7) << "only the colour changes";
    EXPECT_EQ(GetMaterialCount(), materialsBefore + 1) << "rows without a name are skipped";
    EXPECT_NE(FindMaterial(longName.substr(0, 31).c_str()), 0);
    EXPECT_EQ(ColourOf(longName.substr(0, 31).c_str())[2], 0.3) << "the previous row's colour";

    std::int32_t fillType = 0;
    ASSERT_TRUE(GetFillInfo(FindFill("Stone hatch"), &fillType, nullptr));
    EXPECT_EQ(fillType, 7) << "an existing fill is left alone";
}

TEST_F(MaterialTableImportTest, TheRowReaderSkipsHeadingsAndKeepsWhatARowLeavesOut) {
    ReadFixture("two-storeys.ifc");
    TableRowValues values;
    EXPECT_FALSE(ReadTableRow(Number<IFC_TableRow_Hnd>(29), TableRowKind::kMaterial, &values));
    EXPECT_STREQ(values.name, "");
    ASSERT_TRUE(ReadTableRow(Number<IFC_TableRow_Hnd>(30), TableRowKind::kMaterial, &values));
    ASSERT_TRUE(ReadTableRow(Number<IFC_TableRow_Hnd>(34), TableRowKind::kFill, &values));
    EXPECT_STREQ(values.name, "Brick hatch");
    EXPECT_EQ(values.colour[1], 0.4) << "a fill row leaves the colour alone";
    EXPECT_EQ(values.pattern[3], 128);
}

}  // namespace
