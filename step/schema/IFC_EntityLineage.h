// Whether an entity of the compiled schema is a given one or descends from it.
#pragma once

#include <string_view>

#include "step/schema/IFC_EntityDesc.h"

// True when the entity is the one named (upper case, as files write it: "IFCLOCALPLACEMENT") or
// one of its subtypes.
inline bool IFC_IsOrDescendsFrom(const IFC_EntityDesc& entity, std::string_view name) {
    if (name == entity.name) return true;
    for (IFC_EntityDesc* const* super = entity.supertypes; super && *super; ++super) {
        if (IFC_IsOrDescendsFrom(**super, name)) return true;
    }
    return false;
}
