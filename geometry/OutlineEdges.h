// OutlineEdges: signed area of a plan outline, merging and splitting outline edges, the
// point-on-segment test, and the rectangle tests of door and window outlines.
#pragma once

#include <cstdint>

#include "addon/containers/PagedArray.h"
#include "geometry/BrepEdge.h"
#include "geometry/P3Vector.h"

// Outlines are point lists in the XY plane of some frame (the closing point may repeat the
// first); only x and y take part in the measures, z is carried along. Edges are BrepEdge records
// indexing a point list; the edges made here carry word -1 and mark -1.

// The signed area of the outline's XY projection, positive counterclockwise (fan from the first
// point); 0 for fewer than three points.
double CalcSignedAreaXY(const PagedArray<P3Vector>& outline);
// True when edges a and b lie on one line and overlap or touch: out is a's record spanning both
// (a's vertices win ties). False for a null or non-parallel edge or disjoint edges; out is a's
// record whenever the answer is false.
bool MergeCollinearEdges(const PagedArray<P3Vector>& points, const BrepEdge& a, const BrepEdge& b,
                         BrepEdge& out);
// Finds the edge of the list crossed nearest to points[i0] by the segment from points[i0] to
// points[i1], strictly inside both, and adds the crossing to the points and the four edges
// (i0, n), (i1, n), (e.a, n), (e.b, n) to the list; firstNew, when given, receives the index of
// the first of them. The crossed edge and the segment are left as they are. False, nothing
// added, without a crossing.
bool SplitEdgeAtNearestCrossing(std::int32_t i0, std::int32_t i1, PagedArray<P3Vector>& points,
                                PagedArray<BrepEdge>& edges, std::int32_t* firstNew);
// True when p lies within t of an end of ab, or on ab: collinear within 1e-5 and with its
// distances to the ends summing to the length within t. False for an ab shorter than t.
bool IsPointOnSegment(const P3Vector& p, const P3Vector& a, const P3Vector& b, double t);
// When a point lies outside the rectangle (x0, y0)-(x1, y1) by more than 1e-5, every point is
// clamped to it; otherwise no point moves. True when the outline comes within 0.2 of all four
// sides; false for an empty outline.
bool ClampOutlineToRectangle(PagedArray<P3Vector>& outline, double x0, double y0, double x1,
                             double y1);
// True when every point lies within the rectangle (x0, y0)-(x1, y1) widened by 1e-5.
bool PointsInRectangle(const PagedArray<P3Vector>& outline, double x0, double y0, double x1,
                       double y1);
// Removes the points closer than 1e-5 to their predecessor; false when fewer than three points
// remain or the area is below 1e-5.
bool CleanOutline(PagedArray<P3Vector>& outline);
// True for an outline of some area that is not a plain rectangle. Repeated and collinear points
// are simplified away first, and the outline is replaced by the simplified one when that is
// shorter. False for fewer than three points or an area below 1e-5.
bool IsFreeFormOutline(PagedArray<P3Vector>& outline);
