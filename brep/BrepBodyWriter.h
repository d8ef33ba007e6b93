// BrepBodyWriter: one solid written as the VERT, VECT, EDGE, PGON and BODY statements of a
// library part's 3D script.
#pragma once

#include <cstdint>

#include "addon/containers/PagedArray.h"
#include "addon/libparts/ScriptTextBuffer.h"
#include "geometry/BrepEdge.h"
#include "geometry/P3Vector.h"

// A body is its vertex list (numbered from 1 in the statements), its face stream without -3 and
// the positions where its faces begin (faces numbered from 1 in that order).

// How the directed edges of a face stream pair up: 1 when some directed edge occurs twice, else
// 2 when some edge has no reverse, else 3 (every edge paired, also for fewer than two entries).
std::int32_t ClassifyShellEdges(const PagedArray<std::int32_t>& stream);

// The unit normal of a face's outer loop and the offset of its largest fan triangle that faces
// along it. False, outputs untouched, for fewer than three points, a null area vector or no
// fan triangle facing along the normal by more than 1e-5.
bool GetFaceNormal(std::int32_t face, const PagedArray<P3Vector>& vertices,
                   const PagedArray<std::int32_t>& stream,
                   const PagedArray<std::int32_t>& faceStarts, P3Vector* normal,
                   std::int32_t* offset);

// One edge per distinct undirected edge, in creation order, with the face that created it (word)
// and the face that runs it backwards (mark, -1 for none); and one signed edge number per vertex
// entry of the faces, negative where the loop runs the edge backwards.
void BuildEdgeList(const PagedArray<std::int32_t>& stream,
                   const PagedArray<std::int32_t>& faceStarts, PagedArray<BrepEdge>& edges,
                   PagedArray<std::int32_t>& edgeRefs);

// Appends the body's statements to the script, each by itself: every VERT, VECT, EDGE and PGON,
// then BODY with status 1 for a closed shell, 0 for an open one and -1 for an inconsistent one.
void WriteBrepBody(const PagedArray<P3Vector>& vertices, const PagedArray<std::int32_t>& stream,
                   const PagedArray<std::int32_t>& faceStarts, ScriptTextBuffer& script3D);
