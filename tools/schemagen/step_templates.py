"""Text templates of the STEP reading and writing tables, kept apart from their emitter."""

STEP_TABLES_SOURCE = """\
{banner}#include "entities/IFC_PartialStepTables.h"

#include "step/values/IFC_EnumTypes.h"

// The value names of every enumeration type, by the enumeration numbers of the attribute
// descriptors.
const IFC_EnumTable* const kEnumTablesByNumber[] = {{
{enums}
}};
const std::uint32_t kEnumTableCount = {enum_count};

// Attributes that a subtype redeclares as DERIVE: declaring entity, attribute position,
// redeclaring entity.
const IFC_Redeclaration kRedeclarations[] = {{
{redeclarations}
}};
const std::uint32_t kRedeclarationCount = {redeclaration_count};

// Forward attributes that feed an inverse attribute, by declaring entity and attribute position:
// declaring entity, attribute position, inverse row, owning entity of the inverse, forward
// entity of the inverse.
const IFC_InversePair kInversePairs[] = {{
{pairs}
}};
const std::uint32_t kInversePairCount = {pair_count};
// The first row of every entity's forward attributes; entity E's rows end where E + 1's begin.
const std::uint16_t kInversePairStart[] = {{
{pair_start}
}};

// Owning entity and forward entity of every inverse row.
const std::uint32_t kInverseTargets[] = {{
{targets}
}};
const std::uint32_t kInverseSources[] = {{
{sources}
}};
const std::uint32_t kInverseRowCount = {row_count};
"""
