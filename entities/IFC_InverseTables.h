// The inverse attributes with their cardinality rules, and the forward attributes that feed them.
#pragma once

#include <cstdint>

#include "entities/IFC_PartialStepTables.h"
#include "step/store/IFC_InstanceTables.h"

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

// Generated; indexed by inverse row 0 to 52.
extern const IFC_InverseRule kInverseRules[IFC_InstanceTables::kInverseCount];

// The rows of kInversePairs whose forward attribute entity `entity` declares: [first, last).
struct IFC_InversePairRange {
    const IFC_InversePair* first;
    const IFC_InversePair* last;
};
IFC_InversePairRange IFC_ForwardPairsOf(std::uint32_t entity) noexcept;
