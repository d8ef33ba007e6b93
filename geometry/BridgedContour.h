// BridgedContour: the splitting of a keyhole contour into an outline and its hole contours.
#pragma once

#include <cstdint>

#include "addon/containers/PagedArray.h"
#include "geometry/CXPolyArc.h"
#include "geometry/P3Vector.h"

// The polygon holds one contour in entries 1 to count - 1 (the last repeating the first; ends are
// not read). A keyhole contour runs along the outline to a vertex U, along a bridge to a hole
// vertex V, around the hole back to V, back to U and on, so U and V occur twice.
// Consecutive repeated points (within 1e-12) are removed first, arc indices following the
// points they name; that change stays in every outcome. The bridges are then cut away: the
// points become the outline followed by each hole, the hole cut last first, each closed by its
// first point, with one end per contour, and each arc record moves to the first edge with its
// two points. A contour without repeated points is rewritten as it is. False, the polygon left
// as it stands after the duplicates went, when the repeated points follow no bridge pattern (a
// polygon of several closed contours among them).
bool SplitBridgedContour(PagedArray<P3Vector>& points, PagedArray<std::int32_t>& ends,
                         PagedArray<CXPolyArc>& arcs);
