// PsetTable: the rows that map each value of a door or window property set to its IFC property,
// its library-part parameter and its field.
#pragma once

#include <cstdint>

#include "addon/text/CXString.h"

class Pset_OpeningCommon;

// What a row holds, how it is written to IFC and how it is read back.
enum class PsetRowKind : std::int32_t {
    End = 0,             // ends the table
    Area = 1,            // real, written as IfcAreaMeasure
    Flag = 2,            // byte 0 or 1, written as IfcBoolean
    Length = 3,          // real that may be negative, written as IfcLengthMeasure
    Material = 4,        // 32-bit word, matched when read and never written
    Angle = 5,           // real, written as IfcPlaneAngleMeasure
    PositiveLength = 6,  // real, written as IfcPositiveLengthMeasure
    Rating = 7,          // real, written as IfcLengthMeasure
    Text = 8,            // CXString, written as IfcDescriptiveMeasure
    NestedSet = 9,       // closes the group of a nested property set named by the IFC name
};

// How a real is converted: a value in the file equals the internal value times the factor.
enum class PsetUnit : std::int32_t {
    None = 0,
    Length = 1,  // LengthFactor
    Area = 2,    // exchanged as it is
    Angle = 4,   // AngleFactor
};

// The address of the row's field in an object of the table's class; the field's type follows
// from the row's kind (double, std::uint8_t, std::uint32_t or CXString).
using PsetFieldOf = void* (*)(Pset_OpeningCommon& object);

// The kind-9 rows cut a table into groups: the rows up to a kind-9 row form the nested group
// named by that row's IFC name; the rows after the last kind-9 row form the top-level group.
// Short names repeat within a table (the panel groups repeat theirs); IFC names are unique
// within a group.
struct PsetTableRow {
    PsetRowKind kind;
    const char* shortName;  // the library-part parameter
    const char* ifcName;    // the IfcSimpleProperty, or the nested property set for kind 9
    PsetUnit unit;
    PsetFieldOf field;  // null for kinds 0 and 9
};

// The number of rows before the end row.
std::int32_t PsetRowCount(const PsetTableRow* table);

constexpr bool IsPsetRealKind(PsetRowKind kind) {
    return kind == PsetRowKind::Area || kind == PsetRowKind::Length || kind == PsetRowKind::Angle ||
           kind == PsetRowKind::PositiveLength || kind == PsetRowKind::Rating;
}

// The row's field in the object, for a row whose kind holds that type.
inline double& RealField(Pset_OpeningCommon& object, const PsetTableRow& row) {
    return *static_cast<double*>(row.field(object));
}
inline std::uint8_t& FlagField(Pset_OpeningCommon& object, const PsetTableRow& row) {
    return *static_cast<std::uint8_t*>(row.field(object));
}
inline CXString& TextField(Pset_OpeningCommon& object, const PsetTableRow& row) {
    return *static_cast<CXString*>(row.field(object));
}

// Equality of two texts with the letters a to z taken as A to Z; a null text is the empty text.
bool IsSameNoCase(const char* a, const char* b);
