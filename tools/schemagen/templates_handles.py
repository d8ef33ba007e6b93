"""Text templates of the handle, creator and inverse-table files, kept apart from their emitter."""

HANDLES_HEADER = """\
{banner}#pragma once

#include <cstdint>

#include "entities/IFC_AttributeAccess.h"
#include "entities/IFC_InverseAccess.h"
#include "schema/IFC151Entities.gen.h"

class xIF;
{forward}
// One handle class per entity, deriving from the handle class of its supertype; the typed
// accessors follow the classes.
{classes}
// Typed accessors: each is one call of the access engine with the declaring entity and the
// attribute's position in its record.
{definitions}"""

HANDLE_CLASS = """\
class {cls} : public {base} {{
public:
    static constexpr std::uint32_t kEntityCode = {index};
    static constexpr const char* kEntityName = "{upper}";
    using {base}::{base};
    {cls}() noexcept = default;
{members}}};
"""

ROOT_MEMBERS = """\
    // Sets `target` to this handle's instance (null when this handle is null).
    void CopyTo(IFC_Hnd& target) const noexcept {{ target = IFC_Hnd(Instance()); }}
"""

CREATORS_HEADER = """\
{banner}#pragma once

#include "entities/IFC151Handles.gen.h"
#include "step/store/xIF.h"

// One creator per entity that is built in memory: a new instance of the entity in `file` from
// one value per stored explicit attribute, root supertype's attributes first. Attributes that
// the entity redeclares as derived take no argument and stay unset. Nothing is checked.
{declarations}"""

ACCESS_SOURCE = """\
{banner}#include <cstddef>

#include "entities/IFC151Creators.gen.h"
#include "entities/IFC_Creation.h"
#include "entities/IFC_InverseTables.h"

{creators}
// The inverse attributes with their cardinality rules, by inverse row.
const IFC_InverseRule kInverseRules[IFC_InstanceTables::kInverseCount] = {{
{rules}
}};
"""

CREATOR = """\
{result} New{short}(xIF& file{params}) {{
    const void* const args[] = {{{args}}};
    return {result}(IFC_CreateInstance(file, k{name}, args));
}}
"""
