// ProductShapeBuild: an exported element's IfcProductShape of a body and a bounding-box representation.
#include "exchange/shapes/ProductShapeBuild.h"

#include <string_view>

#include "entities/IFC151Creators.gen.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/file/FI2File.h"
#include "exchange/identity/GlobalId.h"
#include "geometry/ProductShapes.h"

namespace {

IFC_String TextOrUnset(const char* text) {
    return text != nullptr ? IFC_String(std::string_view(text)) : IFC_String();
}

}  // namespace

IFC_ProductShape_Hnd BuildBodyAndBoxShape(CXExportBuilder& builder, const char* descriptor,
                                          const IFC_Set<IFC_GeometricRepItem_Hnd>& items,
                                          std::uint32_t representationType,
                                          const char* usageDescriptor, const P3Vector& corner,
                                          const P3Vector& extents) {
    FI2File& file = *builder.GetFile();
    const IFC_RepresentationContext_Hnd bodyContext =
        NewRepresentationContext(file, NewGlobalId(), kDesignDetail, kPlanView, kBodyPrecision);
    const IFC_ShapeRep_Hnd body = NewShapeRepresentation(file, items, bodyContext,
                                                         representationType,
                                                         TextOrUnset(usageDescriptor));
    const IFC_BoundingBox_Hnd box =
        builder.NewBoundingBox(corner, extents.x, extents.y, extents.z);
    const IFC_RepresentationContext_Hnd boxContext =
        NewRepresentationContext(file, NewGlobalId(), kOutlineDetail, kPlanView, kBoxPrecision);
    const IFC_ShapeRep_Hnd boxShape =
        NewShapeRepresentation(file, IFC_Set<IFC_GeometricRepItem_Hnd>{box}, boxContext,
                               kBoundingBoxRepresentation, IFC_String());
    return builder.NewProductShape(xL<IFC_ShapeRep_Hnd>{body, boxShape}, TextOrUnset(descriptor));
}

IFC_ProductShape_Hnd BuildProductShape(CXExportBuilder& builder, const char* descriptor,
                                       const IFC_Set<IFC_GeometricRepItem_Hnd>& items,
                                       std::uint32_t representationType, const P3Vector& corner,
                                       const P3Vector& extents) {
    return BuildBodyAndBoxShape(builder, descriptor, items, representationType, nullptr, corner,
                                extents);
}

IFC_ProductShape_Hnd BuildExtrudedSolidShape(CXExportBuilder& builder, const char* descriptor,
                                             const xL<IFC_AttDrivenExtrudedSegment_Hnd>& segments,
                                             const P3Vector& corner, const P3Vector& extents) {
    const IFC_AttDrivenExtrudedSolid_Hnd solid =
        NewAttDrivenExtrudedSolid(*builder.GetFile(), segments);
    return BuildProductShape(builder, descriptor, IFC_Set<IFC_GeometricRepItem_Hnd>{solid},
                             kStandardRepresentation, corner, extents);
}
