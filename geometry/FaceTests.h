// FaceTests: normals, planarity, convexity and holes of the faces of a face-index stream, and
// the normals of point polygons.
#pragma once

#include <cstdint>

#include "addon/containers/PagedArray.h"
#include "geometry/P3Vector.h"

// A face-index stream holds vertex indices along a loop (its first vertex not repeated); -1 ends
// a loop and makes the next one a hole of the same face, -2 ends a face, -3 a solid. The loop at
// position s runs from s to the first negative entry or the end of the stream. An area vector is
// the sum of the cross products of the fan of triangles from a loop's first point: normal to a
// plane polygon, twice its area long, pointing where the polygon runs counterclockwise.

// The status of FindLargestFanTriangle when some fan triangle faces against the direction.
constexpr std::int32_t kFanTriangleFacesAway = 16;

// The area vector of the loop at s, which ends also at an index outside the vertex array. False,
// out untouched, for fewer than three vertices or a null area vector.
bool CalcFaceNormal(const PagedArray<P3Vector>& vertices, const PagedArray<std::int32_t>& stream,
                    std::int32_t s, P3Vector* out);
// The unit normal and the area of a point polygon, each written when given; (0, 0, 1), 0 and
// false for fewer than three points or a null area vector.
bool CalcPolygonNormal(const PagedArray<P3Vector>& points, P3Vector* normal, double* area);
// The area vector of the points first to last; false, out untouched, when last is not a point or
// fewer than three points lie between.
bool CalcPolygonAreaVector(const PagedArray<P3Vector>& points, std::int32_t first,
                           std::int32_t last, P3Vector* out);
// The largest fan triangle from point 0 that faces along the direction (the first of equal
// ones): index i names the triangle (p0, p(i+1), p(i+2)); status 0, or 16 when a fan triangle
// does not face along it. False, outputs untouched, for fewer than three points or when no
// triangle faces along the direction by more than 1e-5.
bool FindLargestFanTriangle(const PagedArray<P3Vector>& points, const P3Vector& direction,
                            std::int32_t* index, std::int32_t* status);
// False when an edge of the loop at s longer than 0.1 rises from the face plane by a sine above
// 0.1 (the closing edge is not tested). out, when given, receives the area vector, or the null
// vector when the loop has none (then false). False, out untouched, for a start on no loop.
bool IsFacePlanar(const PagedArray<P3Vector>& vertices, const PagedArray<std::int32_t>& stream,
                  std::int32_t s, P3Vector* out);
// The length of the open path through the loop's vertices, without the closing edge.
double GetLoopPathLength(const PagedArray<P3Vector>& vertices,
                         const PagedArray<std::int32_t>& stream, std::int32_t s);
// True when a -1 followed by a vertex comes before the face's -2; true as well for a start within
// two entries of the end.
bool FaceHasHoles(const PagedArray<std::int32_t>& stream, std::int32_t s);
// False when a corner of the loop turns against the normal (n need not be of unit length);
// collinear corners pass. True for a start within two entries of the end.
bool IsFaceConvex(const PagedArray<P3Vector>& vertices, const PagedArray<std::int32_t>& stream,
                  std::int32_t s, const P3Vector& normal);
