// Moving memo, definition and parameter data between the host's project and memory handles.
#include "platform/host/HostHandleBlocks.h"

#include <cstring>

#include "platform/vxroot/bmManager.h"

namespace {

constexpr std::size_t kParamSize = sizeof(tectora::LibPartParam);
constexpr std::size_t kArrayKindOffset = offsetof(tectora::LibPartParam, arrayKind);
constexpr std::size_t kValueOffset = offsetof(tectora::LibPartParam, value);

}  // namespace

HostBlock BlockFromHandle(tectora::Handle handle) {
    if (handle == nullptr || *handle == nullptr) return std::nullopt;
    const std::int64_t size = bmManager::HandleSize(handle);
    if (size < 0) return std::nullopt;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(*handle);
    return std::vector<std::uint8_t>(bytes, bytes + size);
}

tectora::Handle HandleFromBlock(const HostBlock& block) {
    if (!block.has_value()) return nullptr;
    return bmManager::HandleNewCopy(block->data(), static_cast<std::int64_t>(block->size()));
}

void StoreParameterList(tectora::Handle params, HostBlock& list, std::vector<HostBlock>& arrays) {
    list = BlockFromHandle(params);
    arrays.clear();
    if (!list.has_value()) return;
    // The block was just made from the handle: its bytes are its own to change.
    std::vector<std::uint8_t>& bytes = list->Edit();
    const std::size_t count = bytes.size() / kParamSize;
    arrays.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
        std::uint8_t* record = bytes.data() + k * kParamSize;
        std::int16_t arrayKind = 0;
        std::memcpy(&arrayKind, record + kArrayKindOffset, sizeof arrayKind);
        if (arrayKind != tectora::kParamArray) continue;
        tectora::Handle values = nullptr;
        std::memcpy(&values, record + kValueOffset, sizeof values);
        arrays[k] = BlockFromHandle(values);
        std::memset(record + kValueOffset, 0, sizeof values);
    }
}

tectora::Handle MakeParameterList(const HostBlock& list, const std::vector<HostBlock>& arrays) {
    tectora::Handle params = HandleFromBlock(list);
    if (params == nullptr) return nullptr;
    const std::size_t count = list->size() / kParamSize;
    for (std::size_t k = 0; k < count && k < arrays.size(); ++k) {
        if (!arrays[k].has_value()) continue;
        tectora::Handle values = HandleFromBlock(arrays[k]);
        std::memcpy(*params + k * kParamSize + kValueOffset, &values, sizeof values);
    }
    return params;
}

HostMemoData MemoFromRecord(const tectora::ElementMemo* memo) {
    HostMemoData data;
    if (memo == nullptr) return data;
    for (int k = 0; k < HostMemoData::kHandleCount; ++k) {
        HostBlock block;
        if (k == tectora::kMemoParamsHandle) {
            StoreParameterList(memo->handles[k], block, data.parameterArrays);
        } else {
            block = BlockFromHandle(memo->handles[k]);
        }
        if (block.has_value()) data.handles.Set(static_cast<std::size_t>(k), std::move(block));
    }
    return data;
}

void MemoToRecord(const HostMemoData& data, tectora::ElementMemo* memo) {
    if (memo == nullptr) return;
    for (int k = 0; k < HostMemoData::kHandleCount; ++k) {
        const HostBlock& block = data.handles[static_cast<std::size_t>(k)];
        memo->handles[k] = k == tectora::kMemoParamsHandle
                               ? MakeParameterList(block, data.parameterArrays)
                               : HandleFromBlock(block);
    }
}

HostAttributeDefs DefsFromRecord(const tectora::AttributeDefs* defs) {
    HostAttributeDefs data;
    if (defs == nullptr) return data;
    for (int k = 0; k < HostAttributeDefs::kHandleCount; ++k) {
        data.handles[static_cast<std::size_t>(k)] = BlockFromHandle(defs->handles[k]);
    }
    StoreParameterList(defs->params, data.parameters, data.parameterArrays);
    return data;
}

void DefsToRecord(const HostAttributeDefs& data, tectora::AttributeDefs* defs) {
    if (defs == nullptr) return;
    for (int k = 0; k < HostAttributeDefs::kHandleCount; ++k) {
        defs->handles[k] = HandleFromBlock(data.handles[static_cast<std::size_t>(k)]);
    }
    defs->params = MakeParameterList(data.parameters, data.parameterArrays);
}
