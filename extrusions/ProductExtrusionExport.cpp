// ProductExtrusionExport: the extrusion model as the exporters in the exchange drivers reach it,
// and the models of host zones and space objects they ask for.
#include <memory>

#include "extrusions/CAttDrExSeg.h"
#include "extrusions/ElementExport.h"

namespace {

std::unique_ptr<CXProductExtrusion> MakeHostModel(ElemRecords records, std::int32_t i,
                                                  double lengthFactor, double angleFactor,
                                                  const P3Vector& origin, const P3Vector& axis,
                                                  const P3Vector& refDirection) {
    return std::make_unique<CAttDrExSeg>(records, i, lengthFactor, angleFactor, origin, axis,
                                         refDirection);
}

const bool kHostModelInstalled = [] {
    InstallHostExtrusionFactory(&MakeHostModel);
    return true;
}();

}  // namespace

bool CAttDrExSeg::IsSameProductOutline(const CXProductExtrusion& current) const {
    const auto* model = dynamic_cast<const CAttDrExSeg*>(&current);
    return model != nullptr && IsSameProductOutline(*model);
}

bool CAttDrExSeg::AdoptPlacement(const CXProductExtrusion& current, bool* unchanged) {
    const auto* model = dynamic_cast<const CAttDrExSeg*>(&current);
    if (model == nullptr) {
        if (unchanged != nullptr) *unchanged = false;
        return false;
    }
    return AdoptPlacement(*model, unchanged);
}

void CAttDrExSeg::LowerToStorey(double storeyLevel) { elementFrame.origin.z -= storeyLevel; }

IFC_ProductShape_Hnd CAttDrExSeg::WriteProductShape(CXExportBuilder& builder,
                                                    const char* descriptor,
                                                    const IFC_Set<IFC_GeometricRepItem_Hnd>& items,
                                                    std::uint32_t mode) const {
    return WriteExtrusionProductShape(*this, builder, descriptor, items, mode);
}

IFC_LocalPlacement_Hnd CAttDrExSeg::WriteElementPlacement(
    CXExportBuilder& builder, const IFC_ObjectWithPlacementSelect& placementRelTo) const {
    return WriteExtrusionPlacement(*this, builder, placementRelTo);
}

CXZoneBoundaryModel CAttDrExSeg::ZoneBoundaries() const {
    CXZoneBoundaryModel model;
    model.segmentCount = segments.Count();
    if (model.segmentCount > 0) {
        model.firstPoint = segments.GetAt(0).firstPoint;
        model.pointCount = segments.GetAt(0).pointCount;
    }
    model.points = &points;
    model.arcs = &arcs;
    model.wallPoints = &boundaryPoints;
    model.wallIndices = &boundaryWalls;
    model.lengthFactor = lengthUnitFactor;
    return model;
}
