// CutRecordWriter: cut records written as IFC half-space solids.
#pragma once

#include "entities/IFC151Creators.gen.h"
#include "exchange/export/CXExportBuilder.h"
#include "geometry/CXCutParams.h"

// Appends one IfcHalfSpaceSolid per record to the list, AgreementFlag FALSE, over an IfcPlane
// through the plane's point nearest the origin (multiplied by f, file units per host unit) with
// the record's normal as Axis, made by the builder (so that a plane through the origin or along
// an axis shares the builder's origin and directions). An unlimited cut uses the plane itself; a
// limited one an IfcCurveBoundedPlane bounded by the four corners of the record's cut face.
// Reading the half space back gives the record's normal and offset again. False, nothing
// written, when the params are not valid.
bool WriteCutRecordsAsHalfSpaces(const CXCutParams& params, CXExportBuilder& builder, double f,
                                 xL<IFC_HalfSpaceSolid_Hnd>& list);
