// TrimmedCurveReader: a trimmed line or circle read as its start, end and included angle.
#pragma once

#include "entities/IFC151Handles.gen.h"
#include "geometry/P3Vector.h"

// Reads a trimmed curve over an IfcLine or an IfcCircle: its start and end points in host units
// (coordinates divided by f) and the included angle (0 for a line; for a circle the angle from
// start to end counterclockwise, less 2 pi unless SenseAgreement is TRUE). A trim is taken from
// its point unless it has none or MasterRepresentation is Parameter or Unspecified; parameters
// of a circle are angles divided by AngleUnitFactor. False, angle unchanged, for a null basis
// curve or another kind; start and end then hold the trim points read, if any.
bool ReadTrimmedCurve(const IFC_TrimmedCurve_Hnd& curve, double f, P3Vector* start, P3Vector* end,
                      double* angle);
