// FacetedBrepWriter: a B-rep written into the export's model as faceted B-reps, its bounding box
// and its placement, and the warning for an element that gave no B-rep.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"
#include "brep/CManSolBRep.h"
#include "entities/IFC151Handles.gen.h"
#include "exchange/export/CXExportBuilder.h"

// Every writer makes its instances in the builder's file and multiplies coordinates and
// dimensions (not directions) by the B-rep's lengthScale; none changes the B-rep.

// One IfcFacetedBrep per solid of the face stream (the solid at skipSolid left out), each of an
// IfcClosedShell of IfcFace instances bounded by IfcPolyLoop outer bounds and holes (.T.), over
// one point per vertex (the builder's origin for a vertex at the origin), in one Arbitrary
// IfcShapeRepresentation "ExpGeom-Arbitrary" with a Design/Plan context of its own. A face
// without a bound and a solid without a face are not written, nor is an entry naming no vertex.
// True with the representation in out; false, out untouched and "\nERROR: No Geom Rep Item\n"
// reported, when no solid is written.
bool WriteFacetedBrep(const CManSolBRep& brep, CXExportBuilder& builder, IFC_ShapeRep_Hnd& out);
// Appends to list a BoundingBox representation of the B-rep's box, in a Design/Plan context of
// its own, with the usage text as its usage descriptor. Always true.
bool WriteBoundingBox(const CManSolBRep& brep, CXExportBuilder& builder, xL<IFC_ShapeRep_Hnd>& list,
                      const char* usage);
// An IfcAxis2Placement3D of the B-rep's origin, axis and reference direction (a zero axis or
// reference leaves that direction unset).
IFC_Axis2Placement3D_Hnd WritePlacementAxes(const CManSolBRep& brep, CXExportBuilder& builder);
// An IfcLocalPlacement relative to relativeTo of the B-rep's origin, axis and reference
// direction (a zero axis or reference leaves that direction unset); stored in out and answered.
IFC_LocalPlacement_Hnd& WriteLocalPlacement(const CManSolBRep& brep, IFC_LocalPlacement_Hnd& out,
                                            CXExportBuilder& builder,
                                            IFC_ObjectWithPlacementSelect relativeTo);
// Reports that no B-rep was built for the element of record index: its type and ID text, or,
// for an object, the name of its library part ("?????????" for a missing text).
void ReportBrepFailure(ElemRecords records, std::int32_t index);
