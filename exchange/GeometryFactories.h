// GeometryFactories: the point, direction and axis-placement instances the geometry writers make.
#pragma once

#include "entities/IFC151Creators.gen.h"
#include "geometry/P3Vector.h"

// Lengths are in IFC units. Every call makes new instances in the file.

// An IfcCartesianPoint with the two coordinates.
IFC_CartesianPoint_Hnd NewPoint2D(xIF& file, double x, double y);
// An IfcDirection with the two ratios of (x, y, 0) normalised; a zero pair gives (1, 0).
IFC_Direction_Hnd NewDirection2D(xIF& file, double x, double y);
// An IfcAxis2Placement2D at the point (x, y) with the direction (dx, dy) normalised.
IFC_Axis2Placement2D_Hnd NewAxis2Placement2DFromVectors(xIF& file, double x, double y, double dx,
                                                        double dy);
// An IfcAxis2Placement3D at the origin point with the axis and reference directions normalised;
// a zero vector (every component within 1e-12 of 0) leaves its direction unset.
IFC_Axis2Placement3D_Hnd NewAxis2Placement3DFromVectors(xIF& file, const P3Vector& origin,
                                                        const P3Vector& axis,
                                                        const P3Vector& reference);
