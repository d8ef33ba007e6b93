"""Text templates of the emitted files, kept apart from the emitters' logic."""

BANNER = """\
// Generated from {source} by tools/schemagen/{emitter}.py. Do not edit: change the generator.
"""

ENTITIES_HEADER = """\
{banner}#pragma once

#include <cstdint>

// Entity indices of the {schema} schema: position of the upper-case name in byte order.
{constants}
inline constexpr std::uint32_t kIfcUserDefined = 186;
"""

DESCRIPTORS_SOURCE = """\
{banner}#include "schema/IFC151Entities.gen.h"
#include "schema/IFC151Tables.h"

namespace ifc151 {{

extern IFC_EntityDesc gEntityDescs[kEntityCount];

namespace {{

{attributes}
// Null-terminated supertype and subtype lists of all descriptors.
IFC_EntityDesc* const kListPool[] = {{
{list_pool}
}};

}}  // namespace

IFC_EntityDesc gEntityDescs[kEntityCount] = {{
{descriptors}
}};

IFC_EntityDesc* const gEntityOrder[kEntityCount + 1] = {{
{order}
}};

extern const IFC_EntityNameEntry gByName[kEntityCount - 1];
extern const IFC_EntityNameEntry gBySecondName[kEntityCount - 1];

const IFC_EntityNameEntry gByName[kEntityCount - 1] = {{
{by_name}
}};

const IFC_EntityNameEntry gBySecondName[kEntityCount - 1] = {{
{by_second_name}
}};

namespace {{

const IFC_EntityNameEntry* const kByNameHeads[kNameIndexBuckets] = {{
{by_name_heads}
}};

const IFC_EntityNameEntry* const kBySecondNameHeads[kNameIndexBuckets] = {{
{by_second_name_heads}
}};

}}  // namespace

const IFC_EntityNameIndex gNameIndex = {{
    {{gBySecondName, kBySecondNameHeads}},
    {{gByName, kByNameHeads}},
}};

}}  // namespace ifc151
"""

PARTIALS_HEADER = """\
{banner}#pragma once

#include <cstdint>

#include "entities/IFC_PartialValueTypes.h"
#include "schema/IFC151Entities.gen.h"

// Element reference classes of the aggregates whose elements are entity instances.
{element_refs}
// The partial record of each entity: its own explicit attributes in declaration order. Records
// are laid out and constructed by the partial engine from the descriptors; these are the typed
// views of the same bytes.
{partials}"""

ELEMENT_REF = """\
struct IFC_{short}_Ref : IFC_Hnd {{
    static constexpr std::uint32_t kEntityCode = {index};
    static constexpr const char* kEntityName = "{upper}";
    using IFC_Hnd::IFC_Hnd;
    IFC_{short}_Ref() noexcept = default;
}};
"""

PARTIAL = """\
struct IFC_{short}_Partial {{
{fields}}};
"""

ENTITY_TABLES_SOURCE = """\
{banner}#include <cstddef>
#include <new>

#include "entities/IFC_PartialEngineTables.h"
#include "entities/IFC151Partials.gen.h"

namespace {{

template <class Aggregate>
void MakeUnset(void* field) {{
    new (field) Aggregate();
}}

}}  // namespace

// One default constructor per aggregate class, by the class numbers of the attribute descriptors.
const IFC_AggregateMaker kAggregateMakers[kAggregateClassCount] = {{
{makers}
}};

// Supertype chain of every leaf entity, root first: the count, then the entity indices.
const std::uint8_t kLeafChains[187][kMaxChain + 1] = {{
{chains}
}};

// The typed views agree with the layout the descriptors give the engine. Records that hold
// aggregates are not standard-layout; their field offsets are still fixed (no virtual bases).
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#endif
{asserts}"""

ENTITY_TABLES_HEADER_CONSTANTS = """\
{banner}#pragma once

#include <cstdint>

// Number of distinct aggregate classes of the explicit attributes.
inline constexpr std::uint32_t kAggregateClassCount = {classes};
// Length of the longest supertype chain, the leaf included.
inline constexpr std::uint32_t kMaxChain = {max_chain};
"""
