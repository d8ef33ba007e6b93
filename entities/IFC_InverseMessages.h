// Message codes and texts of the inverse-attribute cardinality reports.
#pragma once

// One report: its code and its format. The formats take the owning entity, the referencing
// entity, the forward and inverse attribute names, the bounds, the instance number and the
// count in the order their texts name them.
struct IFC_InverseMessage {
    int code;
    const char* format;
};

inline constexpr IFC_InverseMessage kInverseNotUnique{
    10032,
    "Each instance of %s shall be referenced by exactly one instance of %s through the "
    "attribute <%s> (according to the inverse attribute <%s> in %s). #%u is referenced "
    "by %d other instances."};
inline constexpr IFC_InverseMessage kInverseUnreferenced{
    10033,
    "Each instance of %s shall be referenced by exactly one instance of %s through the "
    "attribute %s (according to the inverse attribute %s in %s). #%u is not referenced "
    "by any %s instance at all."};
inline constexpr IFC_InverseMessage kInverseBelowMinimum{
    10034,
    "Each instance of %s shall be referenced by at least %d instance%s of %s through the "
    "attribute %s (according to the inverse attribute %s in %s). #%u is referenced by "
    "%s%u instance%s of %s."};
inline constexpr IFC_InverseMessage kInverseAboveMaximum{
    10035,
    "Each instance of %s shall be referenced by at most %d instance%s of %s through the "
    "attribute %s (according to the inverse attribute %s in %s). #%u is referenced by "
    "%u instance%s of %s."};
