// The 46 enumeration types of the schema: one value class and one name table per type.
#pragma once

#include "step/values/IFC_Enum.h"

// Each class is named after its schema type without the "Ifc" prefix. Its names are the
// schema's value names in upper case, spelled as files carry them ("DOUPLEHUNG",
// "SUBSTRACTVALUE"); ordinal k is the k-th name of its own type.

extern const IFC_EnumTable kBeamTypeEnumNames;
class IFC_BeamTypeEnum : public IFC_EnumValue<kBeamTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kBooleanOperatorNames;
class IFC_BooleanOperator : public IFC_EnumValue<kBooleanOperatorNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kBuildingStoreyTypeEnumNames;
class IFC_BuildingStoreyTypeEnum : public IFC_EnumValue<kBuildingStoreyTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kBuildingTypeEnumNames;
class IFC_BuildingTypeEnum : public IFC_EnumValue<kBuildingTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kBuiltInTypeEnumNames;
class IFC_BuiltInTypeEnum : public IFC_EnumValue<kBuiltInTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kColumnTypeEnumNames;
class IFC_ColumnTypeEnum : public IFC_EnumValue<kColumnTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kConnectionTypeEnumNames;
class IFC_ConnectionTypeEnum : public IFC_EnumValue<kConnectionTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kContainmentTypeEnumNames;
class IFC_ContainmentTypeEnum : public IFC_EnumValue<kContainmentTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kCostOperatorEnumNames;
class IFC_CostOperatorEnum : public IFC_EnumValue<kCostOperatorEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kCostTypeEnumNames;
class IFC_CostTypeEnum : public IFC_EnumValue<kCostTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kCoveringTypeEnumNames;
class IFC_CoveringTypeEnum : public IFC_EnumValue<kCoveringTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kCurrencyTypeEnumNames;
class IFC_CurrencyTypeEnum : public IFC_EnumValue<kCurrencyTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kDerivedUnitTypeEnumNames;
class IFC_DerivedUnitTypeEnum : public IFC_EnumValue<kDerivedUnitTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kDiscreteElementTypeEnumNames;
class IFC_DiscreteElementTypeEnum : public IFC_EnumValue<kDiscreteElementTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kDistributionElementTypeEnumNames;
class IFC_DistributionElementTypeEnum : public IFC_EnumValue<kDistributionElementTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kDoorTypeEnumNames;
class IFC_DoorTypeEnum : public IFC_EnumValue<kDoorTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kElectricalApplianceTypeEnumNames;
class IFC_ElectricalApplianceTypeEnum : public IFC_EnumValue<kElectricalApplianceTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kEquipmentTypeEnumNames;
class IFC_EquipmentTypeEnum : public IFC_EnumValue<kEquipmentTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kFixtureTypeEnumNames;
class IFC_FixtureTypeEnum : public IFC_EnumValue<kFixtureTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kFloorTypeEnumNames;
class IFC_FloorTypeEnum : public IFC_EnumValue<kFloorTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kFurnitureTypeEnumNames;
class IFC_FurnitureTypeEnum : public IFC_EnumValue<kFurnitureTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kModifierBasisEnumNames;
class IFC_ModifierBasisEnum : public IFC_EnumValue<kModifierBasisEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kOpeningTypeEnumNames;
class IFC_OpeningTypeEnum : public IFC_EnumValue<kOpeningTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kProfileTypeEnumNames;
class IFC_ProfileTypeEnum : public IFC_EnumValue<kProfileTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kProxyTypeEnumNames;
class IFC_ProxyTypeEnum : public IFC_EnumValue<kProxyTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kRepDetailTypeEnumNames;
class IFC_RepDetailTypeEnum : public IFC_EnumValue<kRepDetailTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kRepViewTypeEnumNames;
class IFC_RepViewTypeEnum : public IFC_EnumValue<kRepViewTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kResourceTypeEnumNames;
class IFC_ResourceTypeEnum : public IFC_EnumValue<kResourceTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kRoleTypeEnumNames;
class IFC_RoleTypeEnum : public IFC_EnumValue<kRoleTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kRoofSlabTypeEnumNames;
class IFC_RoofSlabTypeEnum : public IFC_EnumValue<kRoofSlabTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kSequenceTypeEnumNames;
class IFC_SequenceTypeEnum : public IFC_EnumValue<kSequenceTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kShapeRepTypeEnumNames;
class IFC_ShapeRepTypeEnum : public IFC_EnumValue<kShapeRepTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kSiPrefixNames;
class IFC_SiPrefix : public IFC_EnumValue<kSiPrefixNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kSiteTypeEnumNames;
class IFC_SiteTypeEnum : public IFC_EnumValue<kSiteTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kSiUnitNameNames;
class IFC_SiUnitName : public IFC_EnumValue<kSiUnitNameNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kSpaceProgramTypeEnumNames;
class IFC_SpaceProgramTypeEnum : public IFC_EnumValue<kSpaceProgramTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kSpaceTypeEnumNames;
class IFC_SpaceTypeEnum : public IFC_EnumValue<kSpaceTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kSystemTypeEnumNames;
class IFC_SystemTypeEnum : public IFC_EnumValue<kSystemTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kTaskStatusEnumNames;
class IFC_TaskStatusEnum : public IFC_EnumValue<kTaskStatusEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kTransitionCodeNames;
class IFC_TransitionCode : public IFC_EnumValue<kTransitionCodeNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kTrimmingPreferenceNames;
class IFC_TrimmingPreference : public IFC_EnumValue<kTrimmingPreferenceNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kTypeDefDomainViewEnumNames;
class IFC_TypeDefDomainViewEnum : public IFC_EnumValue<kTypeDefDomainViewEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kUnitTypeEnumNames;
class IFC_UnitTypeEnum : public IFC_EnumValue<kUnitTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kWallTypeEnumNames;
class IFC_WallTypeEnum : public IFC_EnumValue<kWallTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kWindowTypeEnumNames;
class IFC_WindowTypeEnum : public IFC_EnumValue<kWindowTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};

extern const IFC_EnumTable kZoneTypeEnumNames;
class IFC_ZoneTypeEnum : public IFC_EnumValue<kZoneTypeEnumNames> {
public:
    using IFC_EnumValue::IFC_EnumValue;
};
