// The dispatchers of the attributes that subtypes redeclare as derived, and their evaluators.
#include "entities/IFC_DerivedAttributes.h"

#include "entities/DimExpo.h"
#include "entities/IFC151Handles.gen.h"

namespace {

// HasMaterial := LayerInformation.ForLayerSet, stored as a new select cell.
void StoreLayerSet(IFC_MaterialSelect& out, const IFC_MaterialLayerSetUsage_Hnd& usage) {
    out = IFC_MaterialSelect(IFC_Hnd(usage.GetForLayerSet().Instance()));
}

}  // namespace

void DeriveAsNull(xIF*, IFC_Hnd& out, const IFC_Hnd&) { out = IFC_Hnd(); }

bool IFC_AttDrivenProfileDef_Hnd::DerivePosition(xIF* file, IFC_Instance& instance,
                                                 IFC_Axis2Placement2D_Hnd& out) {
    if (!instance.HasEntity(kIfcArbitraryProfileDef)) {
        return false;
    }
    DeriveAsNull(file, out, IFC_Hnd(&instance));
    return true;
}

bool IFC_SweptAreaSolid_Hnd::DeriveSweptArea(xIF* file, IFC_Instance& instance,
                                             IFC_CurveBoundedPlane_Hnd& out) {
    if (!instance.HasEntity(kIfcAttDrivenExtrudedSegment) &&
        !instance.HasEntity(kIfcAttDrivenRevolvedSegment)) {
        return false;
    }
    DeriveAsNull(file, out, IFC_Hnd(&instance));
    return true;
}

bool IFC_ExtrudedAreaSolid_Hnd::DeriveExtrudedDirection(xIF* file, IFC_Instance& instance,
                                                        IFC_Direction_Hnd& out) {
    if (!instance.HasEntity(kIfcAttDrivenExtrudedSegment)) {
        return false;
    }
    DeriveAsNull(file, out, IFC_Hnd(&instance));
    return true;
}

bool IFC_NamedUnit_Hnd::DeriveDimensions(xIF* file, IFC_Instance& instance,
                                         IFC_DimensionalExponents_Hnd& out) {
    if (!instance.HasEntity(kIfcSiUnit)) {
        return false;
    }
    DimExpo::ForSiUnit(file, out, IFC_SiUnit_Hnd(&instance));
    return true;
}

bool IFC_BuildingElement_Hnd::DeriveHasMaterial(xIF* file, IFC_Instance& instance,
                                                IFC_MaterialSelect& out) {
    if (instance.HasEntity(kIfcCovering)) {
        IFC_Covering_Hnd::EvalHasMaterial(file, out, IFC_Covering_Hnd(&instance));
    } else if (instance.HasEntity(kIfcFloor)) {
        IFC_Floor_Hnd::EvalHasMaterial(file, out, IFC_Floor_Hnd(&instance));
    } else if (instance.HasEntity(kIfcRoofSlab)) {
        IFC_RoofSlab_Hnd::EvalHasMaterial(file, out, IFC_RoofSlab_Hnd(&instance));
    } else if (instance.HasEntity(kIfcWall)) {
        IFC_Wall_Hnd::EvalHasMaterial(file, out, IFC_Wall_Hnd(&instance));
    } else {
        return false;
    }
    return true;
}

void IFC_Covering_Hnd::EvalHasMaterial(xIF*, IFC_MaterialSelect& out,
                                       const IFC_Covering_Hnd& element) {
    StoreLayerSet(out, element.GetLayerInformation());
}

void IFC_Floor_Hnd::EvalHasMaterial(xIF*, IFC_MaterialSelect& out, const IFC_Floor_Hnd& element) {
    StoreLayerSet(out, element.GetLayerInformation());
}

void IFC_RoofSlab_Hnd::EvalHasMaterial(xIF*, IFC_MaterialSelect& out,
                                       const IFC_RoofSlab_Hnd& element) {
    StoreLayerSet(out, element.GetLayerInformation());
}

void IFC_Wall_Hnd::EvalHasMaterial(xIF*, IFC_MaterialSelect& out, const IFC_Wall_Hnd& element) {
    StoreLayerSet(out, element.GetLayerInformation());
}
