// SlabExport: host slabs written as IfcFloor, host roofs and roof-slab objects as IfcRoofSlab,
// with the openings of their holes.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"
#include "entities/IFC151Handles.gen.h"
#include "geometry/P3Vector.h"

class CXExportBuilder;

// The slab of record i as an IfcFloor placed relative to placementRelTo. A floor registered for
// the slab whose outline is still the slab's keeps its instance: only the depth of its segment
// and its placement follow the slab, and the openings placed relative to the floor or to its
// former placement move with it (one placed otherwise has the floor rewritten). Any other registered floor is rewritten in place, keeping
// its GlobalId; a former opening that still cuts one of the slab's holes where the host has it
// keeps its instance, the others are marked deleted, and the remaining holes get new openings.
// Without one, a new floor is appended to products with an opening per hole. 0 when written, -1
// when the record is no slab or its outline, frame or thickness cannot be written, -2 without a
// storey.
std::int16_t ExportFloor(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                         const IFC_ObjectWithPlacementSelect& placementRelTo,
                         xL<IFC_Obj_Hnd>& products);

// The first attribute-driven solid of one segment in the product's shape: its segment, and the
// product's placement. False when there is none.
bool FindFloorSegment(const IFC_Floor_Hnd& floor, IFC_AttDrivenExtrudedSegment_Hnd* segment,
                      IFC_LocalPlacement_Hnd* placement);
bool FindRoofSlabSegment(const IFC_RoofSlab_Hnd& roofSlab,
                         IFC_AttDrivenExtrudedSegment_Hnd* segment,
                         IFC_LocalPlacement_Hnd* placement);
