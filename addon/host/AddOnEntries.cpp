// The entry frame: the entry table, the guards in front of the four entries, CheckEnvironment.
#include "addon/host/AddOnEntries.h"

#include "addon/host/AddOnState.h"
#include "addon/host/OwnResourceScope.h"
#include "addon/text/OwnResources.h"
#include "platform/vxroot/bnManager.h"
#include "platform/vxroot/db02Manager.h"

using namespace tectora;

namespace {

constexpr std::int16_t kNameList = 32000;

const AddOnBodies*& TheBodies() {
    static const AddOnBodies* bodies = nullptr;
    return bodies;
}

std::int32_t CheckEnvironmentGuard(void* environment) {
    if (!IsHostTableSet()) return 0;
    try {
        return CheckEnvironment(environment);
    } catch (...) {
        return APIERR_FAILURE;
    }
}

std::int32_t RegisterInterfaceGuard() {
    if (!IsHostTableSet()) return APIERR_TABLENOTSET;
    const AddOnBodies* bodies = TheBodies();
    if (bodies == nullptr || bodies->registerInterface == nullptr) return kNoError;
    try {
        return bodies->registerInterface();
    } catch (...) {
        return APIERR_FAILURE;
    }
}

std::int32_t InstallHandlersGuard(std::uint32_t token) {
    if (!IsHostTableSet()) return APIERR_TABLENOTSET;
    SetAddonToken(token);
    const AddOnBodies* bodies = TheBodies();
    if (bodies == nullptr || bodies->installHandlers == nullptr) return kNoError;
    try {
        return bodies->installHandlers(token);
    } catch (...) {
        return APIERR_FAILURE;
    }
}

std::int32_t ReleaseResourcesGuard() {
    if (!IsHostTableSet()) return APIERR_TABLENOTSET;
    const AddOnBodies* bodies = TheBodies();
    std::int32_t answer = kNoError;
    try {
        if (bodies != nullptr && bodies->releaseResources != nullptr) {
            answer = bodies->releaseResources();
        }
    } catch (...) {
        answer = APIERR_FAILURE;
    }
    SetAddonToken(0);
    return answer;
}

}  // namespace

void FillEntryTable(EntryTable* table, const AddOnBodies* bodies) noexcept {
    if (table == nullptr) return;
    TheBodies() = bodies;
    bnManager::Clear(table, sizeof *table, 0);
    table->version = kEntryTableVersion;
    table->checkEnvironment = &CheckEnvironmentGuard;
    table->registerInterface = &RegisterInterfaceGuard;
    table->installHandlers = &InstallHandlersGuard;
    table->releaseResources = &ReleaseResourcesGuard;
}

std::int32_t TakeHostTable(const HostFunc* table) noexcept {
    try {
        return CopyHostTable(table);
    } catch (...) {
        return APIERR_FAILURE;
    }
}

std::int32_t CheckEnvironment(void* environment) {
    auto* record = static_cast<EnvironmentRecord*>(environment);
    if (record == nullptr || record->request == 1) return 0;
    const AddOnBodies* bodies = TheBodies();
    if (bodies != nullptr) db02Manager::Write(bodies->checkEnvironmentLog);
    // The strings are read directly: the message functions answer warnings outside the
    // working state, and CheckEnvironment runs before it.
    const rsManager::ModuleId previous = UseOwnResourceModule();
    TCAPI_Resource_GetLocStr(record->name, kNameList, 1);
    TCAPI_Resource_GetLocStr(record->description, kNameList, 2);
    RestoreResourceModule(previous);
    return 2;
}
