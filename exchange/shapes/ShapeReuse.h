// ShapeReuse: reading and extending the product shape of an imported element that an export reuses.
#pragma once

#include "entities/IFC151Handles.gen.h"

// The box's Corner; null for a null or deleted box.
IFC_CartesianPoint_Hnd GetBoundingBoxCorner(const IFC_BoundingBox_Hnd& box);
// The shape's ShapeRepresentations; unset for a null or deleted shape.
IFC_Bag<IFC_ShapeRep_Hnd> GetShapeRepresentations(const IFC_ProductShape_Hnd& shape);
// Appends the representation to the shape's ShapeRepresentations; a null or deleted shape is
// left alone.
void AddShapeRepresentation(const IFC_ProductShape_Hnd& shape,
                            const IFC_ShapeRep_Hnd& representation);
// The shape's ProjectId, ShapeRepresentations and Descriptor; all unset for a null or deleted
// shape.
void ReadProductShape(const IFC_ProductShape_Hnd& shape, IFC_String* projectId,
                      IFC_Bag<IFC_ShapeRep_Hnd>* representations, IFC_String* descriptor);
