// ProductShapes: reading bounding boxes and choosing shape representations, and the frame and
// point operations the element translators share.
#pragma once

#include "entities/IFC151Handles.gen.h"
#include "geometry/LocalPlace.h"
#include "geometry/P3Vector.h"

// IfcShapeRepTypeEnum as the toolkit numbers it; 0 is unset.
constexpr std::uint32_t kBoundingBoxRepresentation = 1;
constexpr std::uint32_t kStandardRepresentation = 2;
constexpr std::uint32_t kAdvancedRepresentation = 3;
constexpr std::uint32_t kArbitraryRepresentation = 4;

// The extents and Corner of the first item of a bounding-box representation; all 0 when not
// found. More than one item reports warning 43 with their count and reads the first; no item
// reports error 33, a first item that is no IfcBoundingBox error 32.
void ReadBoundingBox(const IFC_Set<IFC_GeometricRepItem_Hnd>& items, double* xDim, double* yDim,
                     double* zDim, P3Vector* corner);
// Picks a representation by its RepresentationType (unset counts as 1): mode 1 the first of the
// highest type, mode 2 the first of the lowest, modes 3 to 6 the last of type 1 to 4; any other
// mode picks nothing. A type outside 1 to 4 anywhere in the list answers false at once. True,
// with chosen written, when one was picked.
bool SelectShapeRepresentation(const xL<IFC_ShapeRep_Hnd>& representations, int mode,
                               IFC_ShapeRep_Hnd* chosen);
// Widens minimum and maximum, coordinate by coordinate, to hold the point.
void UpdateBoundingBox(const P3Vector& point, P3Vector& minimum, P3Vector& maximum);
// The placement that moves an object standing in frame 1 to the same position relative to
// frame 2, within the base chain (null for the world): each frame is its origin, a point on its
// X axis and its Z axis. Writes the origin, Z and X of that placement; answers whether it is
// valid.
bool FrameToFrameTransform(const P3Vector& o1, const P3Vector& p1, const P3Vector& z1,
                           const P3Vector& o2, const P3Vector& p2, const P3Vector& z2,
                           const LocalPlace* base, P3Vector* origin, P3Vector* zAxis,
                           P3Vector* xAxis);
// The point p rotated about the centre c by angleRad, counterclockwise seen from +Z for points
// in one horizontal plane (a vertical difference is scaled by 1 - cos). False, nothing written,
// when p and c coincide within 1e-12.
bool RotatePointAboutPoint(const P3Vector& p, const P3Vector& c, double angleRad,
                           P3Vector* rotated);
