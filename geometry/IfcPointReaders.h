// IfcPointReaders: IFC points, directions, vectors and axis placements read as vectors.
#pragma once

#include "entities/IFC151Handles.gen.h"
#include "geometry/LocalPlace.h"
#include "geometry/P3Vector.h"

// Dimension modes of the readers: three values, or two with z = 0.
constexpr int kRead3D = 0;
constexpr int kRead2D = 2;
// Result codes of the readers.
constexpr int kReadComplete = 2;
constexpr int kReadFailed = 0;

// Reads a REAL list (DirectionRatios, or the length measures of Coordinates) into out. Two
// values read as mode 2 whatever was asked; three values are read in mode 0, or as x and y in
// mode 2. Any other count, or an aggregate without elements, gives (0, 0, 0) and 0. Otherwise
// out holds the set values (0 for unset ones) and the answer is 2 when x, y and, in mode 0, z
// were set. A null out reports error 5 and answers 0. Values stay in the file's unit.
int RealsToP3Vector(const xL<IFC_Real>& values, P3Vector* out, int mode);
// The point of a Coordinates list; (0, 0, 0) unless it reads completely.
P3Vector PointFromCoordinates(const xL<IFC_Real>& coordinates);
P3Vector GetCartesianPoint(const IFC_CartesianPoint_Hnd& point);
// The point of an IfcPlacement's Location.
P3Vector GetPlacementLocation(const IFC_Placement_Hnd& placement);
// The Location of a 2D or 3D placement; neither reports error 31 and gives (0, 0, 0).
P3Vector GetAxis2PlacementLocation(const IFC_Axis2Placement& placement);
// A direction read in the given mode: 2 when its ratios read completely and are not null
// (|x| + |y| + |z| above 1e-12); otherwise 0 with out as written. A null or deleted handle
// answers 0 and leaves out untouched.
int GetDirectionWithDim(const IFC_Direction_Hnd& direction, P3Vector* out, int mode);
// GetDirectionWithDim in mode 0.
int GetDirection(const IFC_Direction_Hnd& direction, P3Vector* out);
// The Orientation of a vector read in mode 0 ((0, 0, 0) unless complete) and its Magnitude
// (the unset REAL when missing).
void GetVector(const IFC_Vector_Hnd& vector, P3Vector* direction, double* magnitude);
// The handles of a placement's Location, RefDirection and (3D) Axis, and the flags is2D and
// is3D (2 or 0): 2 for a 2D or 3D placement. Neither reports warning 16, answers 0 and leaves
// the handles as they were.
int GetRelativePlace(const IFC_Axis2Placement& placement, IFC_CartesianPoint_Hnd* location,
                     IFC_Direction_Hnd* refDirection, IFC_Direction_Hnd* axis, int* is2D,
                     int* is3D);
// Origin, Z and X axes of a 2D or 3D placement (a 2D one keeps the Z axis and takes its
// RefDirection's ratios unchecked for their length); anything else keeps the defaults.
void GetAxis2Placement(const IFC_Axis2Placement& placement, P3Vector* origin, P3Vector* zAxis,
                       P3Vector* xAxis, bool* is3D);
// Origin, Z and X of a 3D placement, defaults for what is missing; X is made perpendicular to
// Z (scaled by |Z|^2, not normalised). True when the Location read completely.
bool GetAxis2Placement3D(const IFC_Axis2Placement3D_Hnd& placement, P3Vector* origin,
                         P3Vector* zAxis, P3Vector* xAxis);
// A level without parent from a 2D placement: its Location's x and y (or the origin) and its
// RefDirection read as two ratios (or the X axis).
LocalPlace Placement2DToLocalPlace(const IFC_Axis2Placement2D_Hnd& placement);
// Fills the level from a 2D or 3D placement instance and sets is3D. A 2D placement without a
// readable RefDirection leaves the level's refDirection null. False, nothing changed, for a
// null or deleted instance or another kind.
bool SetLocalPlaceFromAxis2Placement(LocalPlace& place, bool* is3D, const IFC_Hnd& instance);
// True when the select holds an IfcModelingAid.
bool IsModelingAid(const IFC_ObjectWithPlacementSelect& select);
