// ShapeWritersPending: the product-shape and placement writers of an extrusion model.
#pragma once

#include <cstdint>

#include "entities/IFC151Handles.gen.h"

class CXExportBuilder;
class CAttDrExSeg;

// The model's product shape: the items as the body of representation type mode and the box
// of boxMin and boxMax (extent), both times lengthUnitFactor.
IFC_ProductShape_Hnd WriteExtrusionProductShape(const CAttDrExSeg& model, CXExportBuilder& builder,
                                                const char* descriptor,
                                                const IFC_Set<IFC_GeometricRepItem_Hnd>& items,
                                                std::uint32_t mode);
// The model's elementFrame, its origin times lengthUnitFactor, as an IfcLocalPlacement relative
// to placementRelTo.
IFC_LocalPlacement_Hnd WriteExtrusionPlacement(const CAttDrExSeg& model, CXExportBuilder& builder,
                                               const IFC_ObjectWithPlacementSelect& placementRelTo);
