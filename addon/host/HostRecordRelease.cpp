// Release of the records that the host fills with memory handles.
#include "addon/host/HostCalls.h"
#include "platform/vxroot/bmManager.h"
#include "platform/vxroot/bnManager.h"

using namespace tectora;

void FreeParamArrayHandle(Handle* params) {
    if (params == nullptr || *params == nullptr) return;
    const std::int64_t count = bmManager::HandleSize(*params) / std::int64_t{sizeof(LibPartParam)};
    auto* records = reinterpret_cast<LibPartParam*>(**params);
    for (std::int64_t i = 0; i < count; ++i) {
        if (records[i].arrayKind == kParamArray) bmManager::HandleDispose(&records[i].value.array);
    }
    bmManager::HandleDispose(params);
    *params = nullptr;
}

void FreeElementMemo(ElementMemo* memo) {
    if (memo == nullptr) return;
    for (int i = 0; i < 18; ++i) {
        if (i == kMemoParamsHandle) {
            FreeParamArrayHandle(&memo->handles[i]);
        } else {
            bmManager::HandleDispose(&memo->handles[i]);
        }
    }
    bnManager::Clear(memo, sizeof *memo, 0);
}

void FreeAttributeDefs(AttributeDefs* defs) {
    if (defs == nullptr) return;
    for (Handle& handle : defs->handles) bmManager::HandleDispose(&handle);
    FreeParamArrayHandle(&defs->params);
    bnManager::Clear(defs, sizeof *defs, 0);
}

void FreeWallRelationRecord(WallRelationRecord* relations) {
    if (relations == nullptr) return;
    Handle* handles[] = {&relations->list1, &relations->list2,   &relations->list3,
                         &relations->list4, &relations->list5,   &relations->list6,
                         &relations->list7, &relations->handle44};
    for (Handle* handle : handles) bmManager::HandleDispose(handle);
    bnManager::Clear(relations, sizeof *relations, 0);
}
