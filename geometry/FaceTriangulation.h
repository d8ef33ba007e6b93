// FaceTriangulation: the last face of a face-index stream replaced by triangles, by a fan or by
// ear clipping, with the diagonal tests of the ear clipping.
#pragma once

#include <cstdint>

#include "addon/containers/PagedArray.h"
#include "geometry/P3Vector.h"

// Both triangulations replace everything from the face's first entry s to the end of the stream
// by triangles "i j k -2" that keep the face's vertex order. A face with holes, or a start
// within two entries of the end, is refused (false, nothing changed).

// The fan from the face's first vertex. The face's trailing markers are dropped; a face of fewer
// than three vertices is removed without replacement.
bool FanTriangulateLastFace(PagedArray<std::int32_t>& stream, std::int32_t s);
// Ear clipping in the plane of the unit normal n: the first ear from the start of the remaining
// vertices is cut, pass by pass; the last triangle is what is left, followed by the face's
// trailing markers. False, nothing changed, when a pass finds no ear.
bool EarClipLastFace(const PagedArray<P3Vector>& vertices, PagedArray<std::int32_t>& stream,
                     std::int32_t s, const P3Vector& n);
// When the last face (at s) is bent (IsFacePlanar false) and has an area vector: the fan when it
// is convex about that vector, otherwise ear clipping. False when the face stays as it was.
bool TriangulateBentFace(const PagedArray<P3Vector>& vertices, PagedArray<std::int32_t>& stream,
                         std::int32_t s);

// The diagonal tests work on plane points and a remaining-vertex list: local vertex numbers
// followed by the face's negative markers; the polygon closes from its last number to the first.

// True when the diagonal pq crosses no edge of the polygon and its midpoint is not outside.
bool IsValidDiagonal(const PagedArray<P3Vector>& points, const PagedArray<std::int32_t>& list,
                     const P3Vector& p, const P3Vector& q);
// True when pq strictly crosses an edge of the polygon (SegmentsCrossStrictly).
bool DiagonalCrossesPolygon(const PagedArray<P3Vector>& points,
                            const PagedArray<std::int32_t>& list, const P3Vector& p,
                            const P3Vector& q);
// True when cd properly crosses ab in the XY plane: their boxes overlap strictly, c and d lie
// strictly on both sides of ab, and the crossing is more than 1e-12 inside ab. A shared end point
// or an ab shorter than 1e-5 never crosses.
bool SegmentsCrossStrictly(const P3Vector& a, const P3Vector& b, const P3Vector& c,
                           const P3Vector& d);
// True when the midpoint of pq lies outside the polygon: a line through it (vertical for a
// diagonal running more along x, else horizontal) meets the polygon's edges an even number of
// times on each side. False for p and q within 1e-5.
bool IsMidpointOutside(const PagedArray<P3Vector>& points, const PagedArray<std::int32_t>& list,
                       const P3Vector& p, const P3Vector& q);
// Where the vertical line through m (x and y exchanged when vertical is false) meets the edge ab:
// +1 at or above m, -1 below, 0 when it misses. A line through an end point within 1e-12 is moved
// by 1e-5 first.
std::int32_t ClassifyRayCrossing(const P3Vector& a, const P3Vector& b, const P3Vector& m,
                                 bool vertical);
