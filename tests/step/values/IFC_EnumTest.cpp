// Tests of the enumeration types: the 46 name tables and the reading of enumeration parameters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "step/read/IFC_ReadFileBase.h"
#include "step/read/IFC_Record.h"
#include "step/values/IFC_Enum.h"
#include "step/values/IFC_EnumTypes.h"
#include "tests/step/values/SchemaText.h"
#include "tests/step/values/ValueTestSupport.h"

namespace {

const IFC_EnumTable* const kAllTables[] = {
    &IFC_BeamTypeEnum::Names(),
    &IFC_BooleanOperator::Names(),
    &IFC_BuildingStoreyTypeEnum::Names(),
    &IFC_BuildingTypeEnum::Names(),
    &IFC_BuiltInTypeEnum::Names(),
    &IFC_ColumnTypeEnum::Names(),
    &IFC_ConnectionTypeEnum::Names(),
    &IFC_ContainmentTypeEnum::Names(),
    &IFC_CostOperatorEnum::Names(),
    &IFC_CostTypeEnum::Names(),
    &IFC_CoveringTypeEnum::Names(),
    &IFC_CurrencyTypeEnum::Names(),
    &IFC_DerivedUnitTypeEnum::Names(),
    &IFC_DiscreteElementTypeEnum::Names(),
    &IFC_DistributionElementTypeEnum::Names(),
    &IFC_DoorTypeEnum::Names(),
    &IFC_ElectricalApplianceTypeEnum::Names(),
    &IFC_EquipmentTypeEnum::Names(),
    &IFC_FixtureTypeEnum::Names(),
    &IFC_FloorTypeEnum::Names(),
    &IFC_FurnitureTypeEnum::Names(),
    &IFC_ModifierBasisEnum::Names(),
    &IFC_OpeningTypeEnum::Names(),
    &IFC_ProfileTypeEnum::Names(),
    &IFC_ProxyTypeEnum::Names(),
    &IFC_RepDetailTypeEnum::Names(),
    &IFC_RepViewTypeEnum::Names(),
    &IFC_ResourceTypeEnum::Names(),
    &IFC_RoleTypeEnum::Names(),
    &IFC_RoofSlabTypeEnum::Names(),
    &IFC_SequenceTypeEnum::Names(),
    &IFC_ShapeRepTypeEnum::Names(),
    &IFC_SiPrefix::Names(),
    &IFC_SiteTypeEnum::Names(),
    &IFC_SiUnitName::Names(),
    &IFC_SpaceProgramTypeEnum::Names(),
    &IFC_SpaceTypeEnum::Names(),
    &IFC_SystemTypeEnum::Names(),
    &IFC_TaskStatusEnum::Names(),
    &IFC_TransitionCode::Names(),
    &IFC_TrimmingPreference::Names(),
    &IFC_TypeDefDomainViewEnum::Names(),
    &IFC_UnitTypeEnum::Names(),
    &IFC_WallTypeEnum::Names(),
    &IFC_WindowTypeEnum::Names(),
    &IFC_ZoneTypeEnum::Names(),
};

// An enumeration literal as the parser hands it over (upper case, without the dots).
IFC_Param EnumParam(const char* name) {
    IFC_Param param;
    param.kind = IFC_ParamKind::Enumeration;
    param.value.text = name;
    return param;
}

template <class Enum>
std::uint32_t Read(const IFC_Param& param) {
    IFC_ReadFileBase reader;
    Enum value;
    value.ParseStep(param, reader);
    return value.Ordinal();
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

TEST(IFC_EnumTest, NameTablesAgreeWithTheSchemaSource) {
    const SchemaText schema = SchemaText::Load();
    ASSERT_EQ(schema.enumerations.size(), std::size(kAllTables));
    for (const IFC_EnumTable* table : kAllTables) {
        SCOPED_TRACE(table->schemaName);
        const auto declared = schema.enumerations.find(table->schemaName);
        ASSERT_NE(declared, schema.enumerations.end());
        std::vector<std::string> names(table->names, table->names + table->count);
        std::vector<std::string> expected;
        for (const std::string& name : declared->second) {
            expected.push_back(Upper(name));
        }
        EXPECT_EQ(names, expected);
    }
}

TEST(IFC_EnumTest, NamesReadAsTheirOrdinalInTheirOwnType) {
    struct Case {
        const char* name;
        std::uint32_t (*read)(const IFC_Param&);
        std::uint32_t ordinal;
    };
    const Case cases[] = {
        {"TRUSS", Read<IFC_BeamTypeEnum>, 3},         {"TRUSS", Read<IFC_ColumnTypeEnum>, 3},
        {"EQUIPMENT", Read<IFC_ResourceTypeEnum>, 2}, {"EQUIPMENT", Read<IFC_ZoneTypeEnum>, 3},
        {"DOUPLEHUNG", Read<IFC_WindowTypeEnum>, 4},  {"BUILDING", Read<IFC_BuildingTypeEnum>, 1},
        {"ZWD", Read<IFC_CurrencyTypeEnum>, 81},
    };
    CapturedMessages messages;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.read(EnumParam(c.name)), c.ordinal);
    }
    EXPECT_EQ(messages.Count(), 0u);
}

TEST(IFC_EnumTest, RejectedParametersLeaveTheValueUnsetWithOneMessage) {
    IFC_Param integer;
    integer.kind = IFC_ParamKind::Integer;
    integer.value.integer = 4;
    IFC_Param unset;
    struct Case {
        const char* name;
        IFC_Param param;
        std::uint32_t (*read)(const IFC_Param&);
        const char* message;  // null: no message
    };
    const Case cases[] = {
        {"unknown name", EnumParam("ATSTART"), Read<IFC_ConnectionTypeEnum>,
         "Error     20023: Instance #0, attribute 0: Expecting one of the values <ATPATH, START, "
         "ATEND, NOTKNOWN>, but found <.ATSTART.>!"},
        {"corrected spelling", EnumParam("DOUBLEHUNG"), Read<IFC_WindowTypeEnum>,
         "Error     20023: Instance #0, attribute 0: Expecting one of the values <FIXEDCASEMENT, "
         "SLIDING, AWNING, DOUPLEHUNG, CASEMENT, PIVOTING>, but found <.DOUBLEHUNG.>!"},
        {"integer", integer, Read<IFC_BeamTypeEnum>,
         "Error     20003: Instance #0, attribute 0: Expecting an enumeration value, but found "
         "<4>!"},
        {"unset", unset, Read<IFC_BeamTypeEnum>, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedMessages messages;
        EXPECT_EQ(c.read(c.param), 0u);
        const std::vector<std::string> texts = messages.Texts();
        if (c.message == nullptr) {
            EXPECT_TRUE(texts.empty());
        } else {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0], c.message);
        }
    }
}

TEST(IFC_EnumTest, ValueIsConstructedFromOrdinalOrUnsetMarker) {
    EXPECT_EQ(IFC_WallTypeEnum(2).Ordinal(), 2u);
    EXPECT_EQ(IFC_WallTypeEnum(kUnsetMarker).Ordinal(), 0u);
    EXPECT_FALSE(IFC_WallTypeEnum().IsSet());
}
