// SpaceBoundaries: the physical and virtual IfcSpaceBoundary instances of an exported zone.
#pragma once

#include <cstdint>

#include "addon/containers/PagedArray.h"
#include "entities/IFC151Handles.gen.h"
#include "geometry/CXPolyArc.h"
#include "geometry/P3Vector.h"

class CXExportBuilder;

// What the boundaries read of a zone's extrusion model; the arrays belong to the caller and a
// null array reads as empty.
struct CXZoneBoundaryModel {
    std::int32_t segmentCount = 0;
    // The one segment: its first point in points and the points of one ring (n), the ring
    // closed by repeating its first point.
    std::int32_t firstPoint = 0;
    std::int32_t pointCount = 0;
    // Host units: the n points of the bottom ring, then the n points of the top ring.
    const PagedArray<P3Vector>* points = nullptr;
    // Sorted by first point; indices relative to firstPoint, the top ring's n to 2n - 1.
    const PagedArray<CXPolyArc>* arcs = nullptr;
    // Two points per wall side, and the host index of the side's wall for each pair.
    const PagedArray<P3Vector>* wallPoints = nullptr;
    const PagedArray<std::int32_t>* wallIndices = nullptr;
    // File units per host unit; every written point is multiplied by it.
    double lengthFactor = 1.0;
};

// A new IfcSpaceBoundary at the placement with the export's owner history and the area:
// physical (non-zero) without shape, else virtual with a shape holding an IfcPolyLoop of the
// polygon in a Design/Plan context of precision 1.
IFC_SpaceBoundary_Hnd WriteSpaceBoundary(CXExportBuilder& builder,
                                         const xL<IFC_CartesianPoint_Hnd>& polygon,
                                         const IFC_LocalPlacement_Hnd& placement, double area,
                                         std::uint8_t physical);

// Appends to out, per edge of the zone's ring, a physical boundary for the first edge along an
// exported IfcWall (linked to the wall through its IfcRelSeparatesSpaces, made or extended),
// nothing for later edges along the same wall, or the edge's virtual side faces (one per arc
// subdivision); then the floor and the ceiling. Arc edges are cut into 3 parts per quarter turn.
// A face of fewer than 3 distinct points is not written. False, out unchanged, when the model
// has not exactly one segment, its points do not cover the segment or the two rings are
// subdivided differently.
bool WriteZoneSpaceBoundaries(const CXZoneBoundaryModel& model, CXExportBuilder& builder,
                              const IFC_LocalPlacement_Hnd& placement,
                              xL<IFC_SpaceBoundary_Hnd>& out);
