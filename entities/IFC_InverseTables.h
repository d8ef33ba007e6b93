// Generated tables of the inverse attributes: forward attributes that feed them, and their rules.
#pragma once

#include <cstdint>

#include "step/schema/IFC_EntityDesc.h"

inline constexpr std::uint32_t kInverseRowCount = 53;

// One forward attribute of an inverse pair: the entity that declares it and its position among
// that entity's explicit attributes, the inverse row it feeds, the entity that owns the inverse
// and the entity whose instances count as referrers.
struct IFC_ForwardInverse {
    std::uint16_t entity;
    std::uint16_t attribute;
    std::uint16_t row;
    std::uint16_t ownerEntity;
    std::uint16_t sourceEntity;
};

// Rows of the forward attributes, ordered by declaring entity, attribute and inverse row.
// Entity e's rows are kForwardInverses[kForwardInverseStart[e]] up to
// kForwardInverses[kForwardInverseStart[e + 1]].
extern const IFC_ForwardInverse kForwardInverses[];
extern const std::uint16_t kForwardInverseStart[kEntityCount + 1];

// Bits of IFC_InverseRule::rules.
enum IFC_InverseRuleFlag : std::uint32_t {
    kInverseExactlyOne = 1,
    kInverseAtLeast = 2,
    kInverseAtMost = 4,
};

// One inverse attribute, named as the schema spells it, with its bounds (maximum 0x7FFFFFFF for
// unbounded) and the rules that validation applies to it.
struct IFC_InverseRule {
    const char* ownerEntity;
    const char* inverseName;
    const char* sourceEntity;
    const char* forwardName;
    std::int32_t minimum;
    std::int32_t maximum;
    std::uint32_t rules;
};

// Indexed by inverse row 0 to 52.
extern const IFC_InverseRule kInverseRules[kInverseRowCount];
