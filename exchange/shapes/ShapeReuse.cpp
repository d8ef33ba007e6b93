// ShapeReuse: reading and extending the product shape of an imported element that an export reuses.
#include "exchange/shapes/ShapeReuse.h"

IFC_CartesianPoint_Hnd GetBoundingBoxCorner(const IFC_BoundingBox_Hnd& box) {
    if (!box.IsLive()) return IFC_CartesianPoint_Hnd();
    return box.GetCorner();
}

IFC_Bag<IFC_ShapeRep_Hnd> GetShapeRepresentations(const IFC_ProductShape_Hnd& shape) {
    if (!shape.IsLive()) return IFC_Bag<IFC_ShapeRep_Hnd>();
    return shape.GetShapeRepresentations();
}

void AddShapeRepresentation(const IFC_ProductShape_Hnd& shape,
                            const IFC_ShapeRep_Hnd& representation) {
    if (!shape.IsLive()) return;
    // The list read shares its body with the attribute; adding copies it first.
    xL<IFC_ShapeRep_Hnd> representations = shape.GetShapeRepresentations();
    representations.Add(representation);
    shape.SetShapeRepresentations(representations);
}

void ReadProductShape(const IFC_ProductShape_Hnd& shape, IFC_String* projectId,
                      IFC_Bag<IFC_ShapeRep_Hnd>* representations, IFC_String* descriptor) {
    if (!shape.IsLive()) {
        *projectId = IFC_String();
        *representations = IFC_Bag<IFC_ShapeRep_Hnd>();
        *descriptor = IFC_String();
        return;
    }
    *projectId = shape.GetProjectId();
    *representations = shape.GetShapeRepresentations();
    *descriptor = shape.GetDescriptor();
}
