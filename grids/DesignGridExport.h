// DesignGridExport: a placed grid library part written back as an IfcDesignGrid, new, moved or
// rewritten in place after the grid the project was read with.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"
#include "entities/IFC151Handles.gen.h"
#include "exchange/export/CXExportBuilder.h"
#include "geometry/CurveEvaluator.h"
#include "geometry/P3Vector.h"

class CXGridAxis;

// Within 1e-5 of one of the segment's ends, or on it: for a straight segment (sweep 0) in its
// direction and inside the box of its ends, for an arc at its radius from the centre and within
// its sweep (counterclockwise positive, radians).
bool IsPointOnAxisSegment(const P3Vector& p, const P3Vector& a, const P3Vector& b, double sweep);
// On one of the segments of the axis curve, each with the sweep of its arc record (0 when none);
// false for a curve of fewer than two vertices.
bool IsPointOnAxis(const P3Vector& p, const CXGridAxis& axis);

// Exports the grid object of record i: reads its placement and its part's grid, then writes a new
// IfcDesignGrid and registers it when the object has none, or compares with the one it was read
// from and keeps it, gives it a new placement, rewrites it in place keeping its GlobalIds, or
// writes the host's levels into it. A part whose grid cannot be read back writes nothing: the
// object's IfcDesignGrid stays as the file holds it (-1, the element not written anew), or, when
// it has none, the builder refuses the save (0); a report line says which. 0 when handled, -1
// when the placement or the grid cannot be read.
std::int16_t ExportDesignGrid(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                              const IFC_ObjectWithPlacementSelect& placementRelTo);
