// The explicit attributes that subtypes redeclare as derived, and how their derived values are
// checked.
#include "entities/IFC_DerivedRedeclarations.h"

#include <iterator>

#include "schema/IFC151Entities.gen.h"
#include "step/schema/IFC_EntityDesc.h"

namespace {

constexpr auto kMaterialSelect = static_cast<std::uint32_t>(IFC_SelectType::MaterialSelect);

// The derived values of HasMaterial and Dimensions always exist in a valid model; the derived
// swept areas and directions of the attribute-driven segments are checked only when computed;
// the derived Position of an arbitrary profile is a fixed placement and is not examined.
constexpr IFC_DerivedRedeclaration kRedeclarations[] = {
    {kIfcArbitraryProfileDef, kIfcAttDrivenProfileDef, 0, IFC_DerivedCheckKind::NotChecked, 0},
    {kIfcAttDrivenExtrudedSegment, kIfcSweptAreaSolid, 0, IFC_DerivedCheckKind::PresentEntity,
     kIfcCurveBoundedPlane},
    {kIfcAttDrivenExtrudedSegment, kIfcExtrudedAreaSolid, 0, IFC_DerivedCheckKind::PresentEntity,
     kIfcDirection},
    {kIfcAttDrivenRevolvedSegment, kIfcSweptAreaSolid, 0, IFC_DerivedCheckKind::PresentEntity,
     kIfcCurveBoundedPlane},
    {kIfcCovering, kIfcBuildingElement, 0, IFC_DerivedCheckKind::RequiredSelect, kMaterialSelect},
    {kIfcFloor, kIfcBuildingElement, 0, IFC_DerivedCheckKind::RequiredSelect, kMaterialSelect},
    {kIfcRoofSlab, kIfcBuildingElement, 0, IFC_DerivedCheckKind::RequiredSelect, kMaterialSelect},
    {kIfcSiUnit, kIfcNamedUnit, 0, IFC_DerivedCheckKind::RequiredEntity, kIfcDimensionalExponents},
    {kIfcWall, kIfcBuildingElement, 0, IFC_DerivedCheckKind::RequiredSelect, kMaterialSelect},
};

IFC_DerivedValueReader gReader = nullptr;

}  // namespace

const IFC_DerivedRedeclaration* IFC_DerivedRedeclarations(std::uint32_t& count) noexcept {
    count = static_cast<std::uint32_t>(std::size(kRedeclarations));
    return kRedeclarations;
}

void IFC_InstallDerivedValueReader(IFC_DerivedValueReader reader) noexcept { gReader = reader; }

IFC_DerivedValueReader IFC_GetDerivedValueReader() noexcept { return gReader; }
