// ShapeWritersPending: the product-shape and placement writers of an extrusion model.
#include "extrusions/ShapeWritersPending.h"

#include "exchange/CXExportBuilder.h"
#include "exchange/ProductShapeBuild.h"
#include "extrusions/CAttDrExSeg.h"

IFC_ProductShape_Hnd WriteExtrusionProductShape(const CAttDrExSeg& model, CXExportBuilder& builder,
                                                const char* descriptor,
                                                const IFC_Set<IFC_GeometricRepItem_Hnd>& items,
                                                std::uint32_t mode) {
    return BuildProductShape(builder, descriptor, items, mode,
                             model.boxMin * model.lengthUnitFactor,
                             model.boxMax * model.lengthUnitFactor);
}

IFC_LocalPlacement_Hnd WriteExtrusionPlacement(const CAttDrExSeg& model, CXExportBuilder& builder,
                                               const IFC_ObjectWithPlacementSelect& placementRelTo) {
    const CXFrame& frame = model.elementFrame;
    const IFC_Axis2Placement3D_Hnd axes = builder.NewAxis2Placement3DFromVectors(
        frame.origin * model.lengthUnitFactor, frame.axis, frame.refDirection);
    return builder.NewLocalPlacement(placementRelTo, IFC_Axis2Placement(axes));
}
