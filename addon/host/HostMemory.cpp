// HostMemory: memory handles through bmManager, locked and disposed only while initialised.
#include "addon/host/HostMemory.h"

#include "addon/host/AddOnState.h"
#include "platform/vxroot/bmManager.h"

namespace {

constexpr std::int32_t kResizeFlags = 2;
// The handles of an attribute definition record that the add-on fills itself.
constexpr int kFirstOwnDefHandle = 2;
constexpr int kLastOwnDefHandle = 10;

}  // namespace

Handle NewHandle(std::int64_t size) { return bmManager::HandleNew(size, 0, 0); }

std::int32_t ResizeHandleRef(Handle& handle, std::int64_t size) {
    return bmManager::HandleResize(handle, size, kResizeFlags, 0);
}

std::int32_t ResizeHandle(Handle handle, std::int64_t size) {
    return bmManager::HandleResize(handle, size, kResizeFlags, 0);
}

std::int64_t GetHandleSize(Handle handle) { return bmManager::HandleSize(handle); }

std::int32_t LockHandle(Handle handle) {
    if (!IsAddOnInitialised()) return 0;
    return bmManager::HandleState(handle, bmManager::kLock, 0);
}

void UnlockHandle(Handle handle) {
    if (!IsAddOnInitialised()) return;
    bmManager::HandleState(handle, bmManager::kUnlock, 0);
}

void RestoreHandleLock(Handle handle, std::int32_t state) {
    if (!IsAddOnInitialised()) return;
    bmManager::HandleState(handle, bmManager::kSetState, state);
}

void DisposeHandle(Handle* handle) {
    if (handle == nullptr || !IsAddOnInitialised()) return;
    bmManager::HandleDispose(handle);
    *handle = nullptr;
}

void DisposeAttributeDefHandles(tectora::AttributeDefs* definition) {
    if (definition == nullptr) return;
    for (int i = kFirstOwnDefHandle; i <= kLastOwnDefHandle; ++i) {
        DisposeHandle(&definition->handles[i]);
    }
}
