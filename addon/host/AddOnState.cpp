// The add-on's process-wide state: the host's function table, the token and the working bracket.
#include "addon/host/AddOnState.h"

#include <algorithm>
#include <array>

namespace {

struct AddOnState {
    std::array<tectora::HostFunc, tectora::kHostSlotCount> hostTable{};
    bool hostTableSet = false;
    std::uint32_t token = 0;
    bool initialised = false;
    void* module = nullptr;
    rsManager::ModuleId resourceModule = rsManager::kNoModule;
};

AddOnState& TheState() {
    static AddOnState state;
    return state;
}

}  // namespace

tectora::HostFunc HostSlot(int slot) {
    if (slot < 0 || slot >= tectora::kHostSlotCount) return nullptr;
    return TheState().hostTable[static_cast<std::size_t>(slot)];
}

std::int32_t CopyHostTable(const tectora::HostFunc* table) {
    if (table == nullptr) return tectora::APIERR_NULLARG;
    AddOnState& state = TheState();
    std::copy(table, table + tectora::kHostSlotCount, state.hostTable.begin());
    state.hostTableSet = true;
    return tectora::kNoError;
}

bool IsHostTableSet() { return TheState().hostTableSet; }

std::uint32_t AddonToken() { return TheState().token; }

void SetAddonToken(std::uint32_t token) { TheState().token = token; }

bool IsAddOnInitialised() { return TheState().initialised; }

void SetAddOnInitialised(bool initialised) { TheState().initialised = initialised; }

void* AddOnModule() { return TheState().module; }

void SetAddOnModule(void* module) { TheState().module = module; }

rsManager::ModuleId OwnResourceModuleId() { return TheState().resourceModule; }

void SetOwnResourceModuleId(rsManager::ModuleId module) { TheState().resourceModule = module; }

void ResetAddOnState() { TheState() = AddOnState{}; }
