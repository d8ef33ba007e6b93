// Taking the current element of an aggregate of entity references as a handle.
#pragma once

#include "step/values/IFC_AggrElements.h"

// Sets `handle` to the instance that `node` (a node of an aggregate of entity references, as
// the aggregate iterators give it) holds; null when there is no node.
inline void HandleFromNode(IFC_Hnd& handle, const IFC_AggrNode* node) {
    handle = node != nullptr ? IFC_Hnd(IFC_RefElements::ValueOf(*node).Instance()) : IFC_Hnd();
}
