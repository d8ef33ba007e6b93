// The derived values that validation checks, read through the derived-aware getters of the handles.
#include "entities/IFC_DerivedValues.h"

#include "entities/DimExpo.h"
#include "entities/IFC151Handles.gen.h"
#include "step/store/IFC_UserData.h"

namespace {

IFC_DerivedValue Referring(IFC_Instance* instance) {
    IFC_DerivedValue value;
    value.present = instance != nullptr;
    value.instance = instance;
    return value;
}

// Building the exponents would add an instance to the unit's file for every unit validated.
IFC_DerivedValue UnitDimensions(IFC_Instance& instance) {
    if (!instance.HasEntity(kIfcSiUnit)) {
        return Referring(IFC_NamedUnit_Hnd(&instance).GetDimensions().Instance());
    }
    auto* kept =
        dynamic_cast<DimExpo*>(IFC_UserData::Find(&instance, IFC_UserData::kDerivedValueKind));
    if (kept != nullptr && kept->exponents_.IsSet()) {
        return Referring(kept->exponents_.Instance());
    }
    IFC_DerivedValue value;
    value.present = IFC_OwnerFile(instance) != nullptr;
    return value;
}

}  // namespace

IFC_DerivedValue IFC_ReadDerivedValue(IFC_Instance& instance, std::uint32_t owner,
                                      std::uint32_t attribute) {
    if (attribute != 0) {
        return IFC_DerivedValue();
    }
    switch (owner) {
        case kIfcBuildingElement:
            return Referring(
                IFC_BuildingElement_Hnd(&instance).GetHasMaterial().Reference().Instance());
        case kIfcNamedUnit:
            return UnitDimensions(instance);
        case kIfcSweptAreaSolid:
            return Referring(IFC_SweptAreaSolid_Hnd(&instance).GetSweptArea().Instance());
        case kIfcExtrudedAreaSolid:
            return Referring(
                IFC_ExtrudedAreaSolid_Hnd(&instance).GetExtrudedDirection().Instance());
        default:
            return IFC_DerivedValue();
    }
}
