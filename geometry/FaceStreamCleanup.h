// FaceStreamCleanup: in-place repairs of a face-index stream (tiny faces welded away, repeated
// entries and loop spikes removed) and the rebuilt list of face starts.
#pragma once

#include <cstdint>
#include <memory>

#include "addon/containers/PagedArray.h"
#include "geometry/CXBit.h"
#include "geometry/P3Vector.h"

// What the repairs keep between calls on one stream that grows face by face, so that each call
// looks only at what the new face can change. The stream before cleanEnd has been through the
// pass over repeated entries and the pass leaves it as it is; it ends at a face end. The caller
// changes nothing before the mark between calls (appending is fine) and only appends to the
// face-start list. A call from a start before the mark, or on a stream cut below it, goes over
// the whole stream again; the results are always those of the repairs without a mark.
struct FaceStreamCleanMark {
    // The stream before it is final.
    std::int32_t cleanEnd = 0;
    // cleanEnd when the last welding began.
    std::int32_t cleanAtWeld = 0;
    // The first listCount face starts of the list are those of the stream before listEnd.
    std::int32_t listEnd = 0;
    std::int32_t listCount = 0;
    // One bit per vertex, all clear between loops.
    std::unique_ptr<CXBit> seen;
};

// From s on, a face that is not planar and whose first loop's open path is shorter than 1e-5 is
// welded to its first vertex (every later entry naming one of its vertices names that vertex)
// and removed. Then, over the whole stream, an entry equal to the one kept before it is dropped,
// and so is a vertex that closes a loop by repeating its face's first vertex; equal markers
// collapse. Faces left with fewer than three vertices stay. With a mark, the part before it is
// passed over (it would stay as it is). Always true.
bool WeldTinyFaces(const PagedArray<P3Vector>& vertices, PagedArray<std::int32_t>& stream,
                   std::int32_t s, FaceStreamCleanMark* mark = nullptr);
// Replaces the list by the positions of the first vertex entry of every face (holes start no
// face; -3 does not end one). Always true.
bool CollectFaceStarts(const PagedArray<std::int32_t>& stream, PagedArray<std::int32_t>& list);
// From s on, loop by loop: when the first vertex that a loop visits twice comes back after at
// most one other vertex, and the loop has at least five vertex entries, the back-and-forth is
// cut out and the loop looked at again. The face starts are rebuilt when anything was removed
// and a list is given (with a mark, only those after it). Always true.
bool RemoveLoopSpikes(const PagedArray<P3Vector>& vertices, PagedArray<std::int32_t>& stream,
                      std::int32_t s, PagedArray<std::int32_t>* faceStarts,
                      FaceStreamCleanMark* mark = nullptr);
