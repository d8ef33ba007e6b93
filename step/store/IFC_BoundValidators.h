// Validators whose bounds are fixed by the schema: GlobalId strings and compound plane angles.
#pragma once

#include "step/store/IFC_StringBound.h"
#include "step/store/IFC_ValidationContext.h"
#include "step/values/IFC_AnyAggr.h"
#include "step/values/IFC_String.h"

// An IfcGloballyUniqueId is a STRING(20) FIXED.
struct IFC_GloballyUniqueId {
    // The bound record, built once on first use.
    static const IFC_StringBound& Bound() noexcept;
    // True when the string is unset or holds exactly 20 characters; otherwise reports 20051
    // ("exactly ", width 20) with the instance and attribute of `context` and answers false.
    static bool Validate(const IFC_String& value, const IFC_ValidationContext& context);
};

// An IfcCompoundPlaneAngleMeasure is a LIST [3:3] OF INTEGER.
struct IFC_CompoundPlaneAngle {
    // The bound record (lower and upper bound 3, no element record, no flags), built once.
    static const IFC_AggrBound& Bound() noexcept;
    // Checks the size of `value` against 3 from below and above and then its elements, with
    // Bound() in place of the bound record of `context`; true when all pass.
    static bool ValidateBounds(const IFC_AnyAggr& value, const IFC_ValidationContext& context);
};
