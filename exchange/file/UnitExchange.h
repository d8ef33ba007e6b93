// UnitExchange: the unit factors read from a project's unit assignment and written back as one.
#pragma once

#include <cstdint>

#include "entities/IFC151Handles.gen.h"

// The factors themselves (LengthUnitFactor and its kin, file units per host unit) live with the
// options in addon/ui/OptionUnitFactors.h.

// Sets the five factors from the named units of the assignment: first millimetres, square and
// cubic metres, degrees and steradians, then each IfcSiUnit and conversion-based unit of a
// length, plane-angle, solid-angle, area or volume type in turn (the later of two units of one
// type wins). Derived and context-dependent units, units of other types and an unset assignment
// change nothing.
void ImportUnits(const IFC_UnitAssignment_Hnd& assignment);
// Imports one named unit (an unset unit type counts as length). A unit of one of the five types
// writes its global factor; any other unit writes *target (nothing for a null target), times
// scale. A conversion-based unit is read through the real value of its conversion factor (any
// real measure kind; another kind or an unset value counts as scale) over an IfcSiUnit; a value
// that gives no finite positive factor (0, a negative value, one whose inverse overflows) is
// ignored.
void ImportNamedUnit(const IFC_NamedUnit_Hnd& unit, double* target, double scale);
// Sets the factor of the inner unit of a conversion-based unit: the inner unit's type picks the
// global factor (other types write *target), which becomes PrefixFactor(prefix) * scale when the
// inner unit is an IfcSiUnit and that product is finite and positive.
void ApplyConversionBase(const IFC_NamedUnit_Hnd& unit, double* target, double scale);

// Prefixed units per base unit of an IfcSiPrefix value (MILLI: 1000, KILO: 0.001); 1 without a
// prefix and for values outside the enumeration.
double PrefixFactor(std::uint32_t prefix);
// The prefix whose factor is within 1e-12 of *factor / divisor (candidates from EXA up to 1 and
// on to ATTO, the first match wins). Without a match *factor becomes fallbackValue and the
// answer is fallbackPrefix; a null factor answers 0.
std::uint32_t PrefixFromFactor(double* factor, double fallbackValue, std::uint32_t fallbackPrefix,
                               double divisor);

// Makes the unit assignment of an export in `file`: IfcSiUnits for length, area and volume with
// the prefixes of their factors, a plane-angle RADIAN unit unless the angle factor is that of
// degrees, then mass (GRAM), time and duration (SECOND), temperature (DEGREE_CELSIUS) and
// luminous intensity (LUMEN). A factor that matches no prefix is reset to its fallback (length:
// 1000, MILLI).
IFC_UnitAssignment_Hnd ExportUnits(xIF& file);
