// Texts of the inverse-attribute cardinality reports, composed beside their codes in step's table.
#pragma once

#include "step/file/IFC_Messages.h"

// The formats take the owning entity, the referencing entity, the forward and inverse attribute
// names, the bounds, the instance number and the count in the order their texts name them.

// kInverseReferencedMoreThanOnce (10032).
inline constexpr const char* kInverseNotUniqueFormat =
    "Each instance of %s shall be referenced by exactly one instance of %s through the attribute "
    "<%s> (according to the inverse attribute <%s> in %s). #%u is referenced by %d other "
    "instances.";
// kInverseNotReferenced (10033).
inline constexpr const char* kInverseUnreferencedFormat =
    "Each instance of %s shall be referenced by exactly one instance of %s through the attribute "
    "%s (according to the inverse attribute %s in %s). #%u is not referenced by any %s instance "
    "at all.";
// kInverseTooFewReferences (10034).
inline constexpr const char* kInverseBelowMinimumFormat =
    "Each instance of %s shall be referenced by at least %d instance%s of %s through the "
    "attribute %s (according to the inverse attribute %s in %s). #%u is referenced by %s%u "
    "instance%s of %s.";
// kInverseTooManyReferences (10035).
inline constexpr const char* kInverseAboveMaximumFormat =
    "Each instance of %s shall be referenced by at most %d instance%s of %s through the "
    "attribute %s (according to the inverse attribute %s in %s). #%u is referenced by %u "
    "instance%s of %s.";
