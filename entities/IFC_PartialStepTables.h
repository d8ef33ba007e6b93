// Generated tables that the STEP reader and writer of partial records read (internal to entities/).
#pragma once

#include <cstdint>

#include "step/values/IFC_Enum.h"

// An attribute that a subtype redeclares as DERIVE: while `redeclaring` is part of an instance,
// the attribute at `position` of `entity` stands as "*" in the file.
struct IFC_Redeclaration {
    std::uint32_t entity;
    std::uint32_t position;
    std::uint32_t redeclaring;
};

// A forward attribute (at `position` of `entity`) whose references feed inverse row `row`,
// owned by entity `owner`, fed from forward entity `source`.
struct IFC_InversePair {
    std::uint32_t entity;
    std::uint32_t position;
    std::uint32_t row;
    std::uint32_t owner;
    std::uint32_t source;
};

extern const IFC_EnumTable* const kEnumTablesByNumber[];
extern const std::uint32_t kEnumTableCount;
// Sorted by entity, then position.
extern const IFC_Redeclaration kRedeclarations[];
extern const std::uint32_t kRedeclarationCount;
// Sorted by entity, then position.
extern const IFC_InversePair kInversePairs[];
extern const std::uint32_t kInversePairCount;
// 188 entries: entity E's rows of kInversePairs are [kInversePairStart[E], kInversePairStart[E+1]).
extern const std::uint16_t kInversePairStart[];
extern const std::uint32_t kInverseTargets[];
extern const std::uint32_t kInverseSources[];
extern const std::uint32_t kInverseRowCount;
