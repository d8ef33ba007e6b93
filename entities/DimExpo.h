// The dimensional exponents of an SI unit, made once per unit and kept attached to it.
#pragma once

#include "entities/IFC151Handles.gen.h"
#include "step/store/IFC_UserData.h"

class xIF;

// Attached to an IfcSiUnit instance as user data of the derived-value kind: the handle of the
// IfcDimensionalExponents instance that holds the unit's exponents. That instance lives in the
// unit's file, flagged as made for a derived value, so it is never written, collected or
// validated; destroying the record leaves it in the store.
class DimExpo : public IFC_UserData {
public:
    IFC_DimensionalExponents_Hnd exponents_;

    // The exponents of `unit`'s Name (an unset Name counts as METRE, a Name past the last
    // gives all zeros), stored in `out`. The first call makes the exponents instance in `file`
    // and attaches a DimExpo to the unit; later calls set the same instance again. Without a
    // file no instance can be made and `out` is null.
    static void ForSiUnit(xIF* file, IFC_DimensionalExponents_Hnd& out, const IFC_SiUnit_Hnd& unit);
};
