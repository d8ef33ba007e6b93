// FaceStreamMeasures: the walkers over the outer loops and the solids of a face-index stream, the
// area of a loop, the closed-shell test and the volume of a solid.
#pragma once

#include <cstdint>

#include "addon/containers/PagedArray.h"
#include "geometry/P3Vector.h"

// The walkers read from position pos and advance it; start at 0 and pass it back unchanged.

// The outer loop of the next face, as its vertex entries followed by -2; pos moves to the face's
// end marker (-2 or below) or the stream's end. False, with the loop empty, when no vertex entry
// is left.
bool GetNextOuterLoop(const PagedArray<std::int32_t>& stream, std::int32_t& pos,
                      PagedArray<std::int32_t>& loop);
// Half the length of the area vector of the loop's fan from its first vertex: at least 0, and 0
// for fewer than three vertices.
double CalcLoopArea(const PagedArray<P3Vector>& vertices, const PagedArray<std::int32_t>& loop);
// The entries of the next solid up to its -3, followed by -3; pos moves past the -3. False, with
// the solid empty, when nothing comes before the next -3.
bool GetNextSolid(const PagedArray<std::int32_t>& stream, PagedArray<std::int32_t>& solid,
                  std::int32_t& pos);
// True when every directed edge of the solid's loops (holes included) is met once more in the
// opposite direction and the solid has at least three edges; an edge met twice in one direction
// leaves it open.
bool IsClosedShell(const PagedArray<std::int32_t>& solid);
// The signed volume of a closed shell: each fan triangle of each outer loop adds its projected
// area on the XY plane times the height of its centroid, signed by the face's orientation.
// Positive when the faces run counterclockwise seen from outside; 0 when the face walk stalls.
double CalcSolidVolume(const PagedArray<P3Vector>& vertices, const PagedArray<std::int32_t>& solid);
