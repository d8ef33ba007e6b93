// FaceStreamCleanup: in-place repairs of a face-index stream (tiny faces welded away, repeated
// entries and loop spikes removed) and the rebuilt list of face starts.
#pragma once

#include <cstdint>

#include "addon/containers/PagedArray.h"
#include "geometry/P3Vector.h"

// From s on, a face that is not planar and whose first loop's open path is shorter than 1e-5 is
// welded to its first vertex (every later entry naming one of its vertices names that vertex)
// and removed. Then, over the whole stream, an entry equal to the one kept before it is dropped,
// and so is a vertex that closes a loop by repeating its face's first vertex; equal markers
// collapse. Faces left with fewer than three vertices stay. Always true.
bool WeldTinyFaces(const PagedArray<P3Vector>& vertices, PagedArray<std::int32_t>& stream,
                   std::int32_t s);
// Replaces the list by the positions of the first vertex entry of every face (holes start no
// face; -3 does not end one). Always true.
bool CollectFaceStarts(const PagedArray<std::int32_t>& stream, PagedArray<std::int32_t>& list);
// From s on, loop by loop: when the first vertex that a loop visits twice comes back after at
// most one other vertex, and the loop has at least five vertex entries, the back-and-forth is
// cut out and the loop looked at again. The face starts are rebuilt when anything was removed
// and a list is given. Always true.
bool RemoveLoopSpikes(const PagedArray<P3Vector>& vertices, PagedArray<std::int32_t>& stream,
                      std::int32_t s, PagedArray<std::int32_t>* faceStarts);
