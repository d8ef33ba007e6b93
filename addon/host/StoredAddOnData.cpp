// StoredAddOnData: reading the project's add-on block in two host calls, writing it in one.
#include "addon/host/StoredAddOnData.h"

#include "addon/host/HostCalls.h"
#include "addon/host/HostMemory.h"
#include "platform/vxroot/bmManager.h"

namespace {

constexpr std::uint32_t kStoredVersion = 1;
constexpr std::int32_t kHandleFlags = 2;

}  // namespace

bool GetStoredAddOnData(tectora::Handle* data) {
    if (data != nullptr) *data = nullptr;
    std::uint32_t version = 0;
    std::uint32_t size = 0;
    if (Host_AddonData_Read(&version, &size, nullptr) != tectora::kNoError) return false;
    if (version != kStoredVersion || size == 0) return false;
    if (data == nullptr) return true;
    *data = bmManager::HandleNew(size, kHandleFlags, 0);
    if (*data == nullptr) return false;
    const std::int32_t lockState = LockHandle(*data);
    const std::int32_t answer = Host_AddonData_Read(&version, &size, **data);
    RestoreHandleLock(*data, lockState);
    if (answer != tectora::kNoError) {
        bmManager::HandleDispose(data);
        *data = nullptr;
        return false;
    }
    return true;
}

std::int32_t WriteStoredAddOnData(const void* data, std::int32_t size) {
    return Host_AddonData_Write(static_cast<std::int32_t>(kStoredVersion), size, data);
}
