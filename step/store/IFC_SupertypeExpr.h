// Supertype expressions of entity descriptors: AND, ANDOR and ONEOF terms over subtypes.
#pragma once

#include <cstdint>

struct IFC_EntityDesc;
struct IFC_AndTerm;
struct IFC_SupertypeFactor;

// An ANDOR term: a left AND term and an optional right one. A descriptor's supertype expression
// (IFC_EntityDesc::supertypeExpression) points at one of these when it is set.
struct IFC_AndOrTerm {
    const IFC_AndTerm* left_ = nullptr;
    const IFC_AndTerm* right_ = nullptr;  // null: no ANDOR
};

// An AND term: a left factor and an optional right one.
struct IFC_AndTerm {
    const IFC_SupertypeFactor* left_ = nullptr;
    const IFC_SupertypeFactor* right_ = nullptr;  // null: no AND
};

// A factor: an entity, a ONEOF list of ANDOR terms, or an inner ANDOR term.
struct IFC_SupertypeFactor {
    enum class FactorKind : std::uint8_t { Entity, OneOf, Inner };

    FactorKind kind_ = FactorKind::Entity;
    IFC_EntityDesc* entity_ = nullptr;               // Entity
    const IFC_AndOrTerm* const* members_ = nullptr;  // OneOf, null-terminated
    const IFC_AndOrTerm* inner_ = nullptr;           // Inner
};
