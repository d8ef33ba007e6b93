// SlabImport: floors and roof slabs read from IFC into host slabs and roofs.
#pragma once

#include <cstdint>

#include "addon/containers/PagedArray.h"
#include "addon/elements/CXElemRecord.h"
#include "entities/IFC151Handles.gen.h"
#include "geometry/LocalPlace.h"
#include "geometry/LocalTran.h"
#include "geometry/P3Vector.h"

// The import's translator of IfcFloor: the floor gets a UserData of kind 46 and its instance
// number; a host slab is made of its shape and registered with it.
void ImportFloor(const IFC_Floor_Hnd& floor);
// Record i filled as a host slab of the floor's outline, holes, thickness, materials and
// parameters: 0, or -1 when no item of its shape was usable. A single bounding box, or an
// attribute-driven solid of one segment with a readable outline, is usable; the last usable
// item gives the outline. A solid of no or several segments is reported and passed over. The
// slab's top is its underside, where the segment's Position (or the box's corner) puts it in
// project coordinates, plus its thickness.
std::int16_t CreateSlabFromFloor(const IFC_Floor_Hnd& floor, ElemRecords records, std::int32_t i);

// The import's translator of IfcRoofSlab: a UserData of kind 49, then a host roof (or a
// generated "IFCROOFSLAB_ARBITRARY" object) made and registered with it.
void ImportRoofSlab(const IFC_RoofSlab_Hnd& roofSlab);
// Record i filled as a host roof from a bounding box, a single-segment solid or a plane faceted
// B-rep: 0; the library-part creation's answer when a B-rep was no plane slab; -1 otherwise.
std::int16_t CreateRoofSlabElement(const IFC_RoofSlab_Hnd& roofSlab, ElemRecords records,
                                   std::int32_t i);
// The upper face of the first faceted B-rep (a representation of exactly one IfcFacetedBrep
// item) that reads as a plane slab: its outline, contour ends, edge angles, frame and
// thickness. False when a representation holds more or fewer than one item, or none reads.
bool ReadRoofSlabBrep(const IFC_RoofSlab_Hnd& roofSlab, const LocalTran& frame,
                      PagedArray<P3Vector>& outline, PagedArray<std::int32_t>& contourEnds,
                      PagedArray<double>& edgeAngles, LocalPlace& slabFrame, double* thickness);
// The outline into record i's memo with one edge entry (kind 3) per edge angle, the entry at
// the outline's end written twice: an angle a in [0, pi] is stored as pi - a, above pi as 0,
// below 0 as it is. False when there are fewer than 3 angles or points.
bool FillRoofPolygonFromOutline(ElemRecords records, std::int32_t i,
                                const PagedArray<P3Vector>& outline,
                                const PagedArray<std::int32_t>& contourEnds,
                                const PagedArray<double>& edgeAngles, std::int32_t* lastCoordinate,
                                std::int32_t* lastContourEnd, std::int32_t* arcCount,
                                std::int32_t* lastEdgeAngle);
// Moves the pivot end onto the outline vertex that follows the pivot start along the slab
// frame's reference direction; false, pivot end kept, when there is none.
bool FindPivotEdgeEnd(const PagedArray<P3Vector>& outline, const LocalPlace& slabFrame,
                      const P3Vector& pivotStart, P3Vector* pivotEnd);
