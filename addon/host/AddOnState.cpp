// The add-on's process-wide state: the host's function table, the token and the working bracket.
#include "addon/host/AddOnState.h"

#include <algorithm>

constinit addonstate::HostAccess addonstate::gHostAccess;

namespace {

// The rest of the state, read seldom.
struct AddOnState {
    bool hostTableSet = false;
    bool initialised = false;
    void* module = nullptr;
    rsManager::ModuleId resourceModule = rsManager::kNoModule;
};

AddOnState& TheState() {
    static AddOnState state;
    return state;
}

}  // namespace

std::int32_t CopyHostTable(const tectora::HostFunc* table) {
    if (table == nullptr) return tectora::APIERR_NULLARG;
    std::copy(table, table + tectora::kHostSlotCount, addonstate::gHostAccess.table.begin());
    TheState().hostTableSet = true;
    return tectora::kNoError;
}

bool IsHostTableSet() { return TheState().hostTableSet; }

void SetAddonToken(std::uint32_t token) { addonstate::gHostAccess.token = token; }

bool IsAddOnInitialised() { return TheState().initialised; }

void SetAddOnInitialised(bool initialised) { TheState().initialised = initialised; }

void* AddOnModule() { return TheState().module; }

void SetAddOnModule(void* module) { TheState().module = module; }

rsManager::ModuleId OwnResourceModuleId() { return TheState().resourceModule; }

void SetOwnResourceModuleId(rsManager::ModuleId module) { TheState().resourceModule = module; }

void ResetAddOnState() {
    addonstate::gHostAccess = addonstate::HostAccess{};
    TheState() = AddOnState{};
}
