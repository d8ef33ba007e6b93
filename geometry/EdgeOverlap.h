// EdgeOverlap: the common stretches of the edges of two point chains in the plan.
#pragma once

#include <cstdint>

#include "addon/containers/PagedArray.h"
#include "geometry/P3Vector.h"
#include "geometry/PlanTouch.h"

// Consecutive entries of a chain, from index 0, form its edges. Every edge of a is tested against
// every edge of b: coincident edges (either direction, their ends touching at the raster) append
// a's two points; edges along each other (the ends of the shorter on the longer's line) that
// overlap by more than the raster append the ends of the overlap in the direction of a's edge,
// at the height of its start. Edges that only touch give nothing. With exactly two
// common points (one stretch) kind is 1 when an edge of a has them as ends, plus 2 when an edge
// of b has: 3 a whole edge of both, 0 part of an edge in both. With several stretches kind is 3
// when coincident edges were among them, else 0. True when a stretch was found. The points touch
// at the raster over their reach from where each chain is written (frames.a for a, frames.b for
// b).
bool FindEdgeOverlap(const PagedArray<P3Vector>& a, const PagedArray<P3Vector>& b,
                     PagedArray<P3Vector>& common, std::int32_t* kind, const TouchRaster& raster,
                     const TouchFrames& frames);
// The same for the host's own geometry, which touches within kHostTouchLength anywhere.
bool FindEdgeOverlap(const PagedArray<P3Vector>& a, const PagedArray<P3Vector>& b,
                     PagedArray<P3Vector>& common, std::int32_t* kind);
