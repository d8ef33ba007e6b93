// PlateFaces: a solid read as a thick plate: its top and bottom faces with the thickness, and
// the top face's frame with the angles to the faces beyond its edges.
#pragma once

#include <cstdint>

#include "addon/containers/PagedArray.h"
#include "geometry/LocalPlace.h"
#include "geometry/P3Vector.h"

// Faces are named by the stream position of their first entry and walked over the stream's first
// solid. A face's normal is the area vector of its first loop; a face is vertical when that
// normal is within 3 degrees of horizontal.

// The largest non-vertical face (the first of equal ones) and the first non-vertical face
// antiparallel to it, or else the pair of FindOppositeFacePair; bottom is the one of them that
// looks down. thickness is the distance of their first vertices along the first face's normal.
// Each output is written when given. False when no such pair exists.
bool FindTopAndBottomFaces(const PagedArray<P3Vector>& vertices,
                           const PagedArray<std::int32_t>& stream, std::int32_t* bottom,
                           std::int32_t* top, double* thickness);
// The first pair, in stream order, of non-vertical faces whose unit normals are antiparallel
// within 1e-5. Each output is written when given. False when there is none.
bool FindOppositeFacePair(const PagedArray<P3Vector>& vertices,
                          const PagedArray<std::int32_t>& stream, std::int32_t* face1,
                          std::int32_t* face2);
// Appends, edge by edge (holes after the outer loop), the angle between the face's normal and
// that of every non-parallel face that uses the edge in the opposite direction; the frame lies at
// the start of the lowest horizontal outer edge, X along it, Z the unit normal. An edge without
// such a neighbour appends pi/2 and answers false at once, the frame as far as it was set.
// Without a horizontal outer edge the frame takes X = unit(Z x N), Z = N unnormalised and the
// face's first vertex. False, nothing changed, when the face has no normal.
bool GetFaceFrameAndEdgeAngles(const PagedArray<P3Vector>& vertices,
                               const PagedArray<std::int32_t>& stream, std::int32_t face,
                               LocalPlace& frame, PagedArray<double>& angles);
