// LiveInstances: the live instances of one entity kind in a model, in instance order.
#pragma once

#include <vector>

#include "step/file/IFC_File.h"
#include "step/store/IFC_InstanceList.h"

// Every live instance of the handle's entity or of a subtype of it, in the model's instance order.
template <class Handle>
std::vector<Handle> CollectLiveInstances(IFC_File& model) {
    std::vector<Handle> found;
    const IFC_ReorderSuspension keepOrder(model);
    for (IFC_Instance* i = model.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
        const Handle handle(i);
        if (handle.IsKindOf(Handle::kEntityCode)) found.push_back(handle);
    }
    return found;
}
