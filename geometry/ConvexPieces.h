// ConvexPieces: the outline of a wall opening split into convex pieces for its wall-hole script.
#pragma once

#include <cstdint>

#include "addon/containers/PagedArray.h"
#include "geometry/P3Vector.h"

// Pieces are lists of outline point indices, each followed by -2. Convexity is judged against
// the outline's unit normal (the Z axis for a degenerate outline).

// Clears the result and fills it with convex pieces whose union is the outline: pieces are cut
// off the start of the remaining polygon, each as large as it can be without taking another
// outline vertex strictly inside, and pieces of an area below 0.1 are dropped. True with an empty
// result for an outline that is convex already (a repeated closing point and duplicates are
// ignored). False, with an empty result, for an empty outline, a missing result, a piece or
// remainder of fewer than three vertices, or a split that does not use up the outline.
bool SplitIntoConvexPieces(const PagedArray<P3Vector>& outline, PagedArray<std::int32_t>* result);
// True when a vertex of the loop (up to its first negative entry) that is not a vertex of the
// piece lies strictly inside the piece in the XY plane, for either orientation of the piece. A
// vertex within 1e-5 of a corner of the piece is not inside.
bool HasVertexInsidePiece(const PagedArray<P3Vector>& points, const PagedArray<std::int32_t>& loop,
                          const PagedArray<std::int32_t>& piece);
// Removes the stream's last piece, with its -2, when its area vector is shorter than 0.2 or
// cannot be computed; the stream then ends with the previous piece's -2 or is empty. False,
// nothing changed, for an empty stream or a piece large enough.
bool DropSmallLastPiece(const PagedArray<P3Vector>& points, PagedArray<std::int32_t>& stream);
