// The add-on's process-wide state: the host's function table, the token and the working bracket.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/tectora/TectoraApi.h"
#include "platform/vxroot/rsManager.h"

namespace addonstate {

// What every host call reads: the copy of the host's table and the token. Declared here, apart
// from the rest of the state, so that the two accessors below are inline and read it in place.
struct HostAccess {
    std::array<tectora::HostFunc, tectora::kHostSlotCount> table{};
    std::uint32_t token = 0;
};
extern constinit HostAccess gHostAccess;

}  // namespace addonstate

// The copy of the host's table; slot n is the n-th pointer, null until SetImportedFuncAddrs.
inline tectora::HostFunc HostSlot(int slot) {
    if (slot < 0 || slot >= tectora::kHostSlotCount) return nullptr;
    return addonstate::gHostAccess.table[static_cast<std::size_t>(slot)];
}
// Copies kHostSlotCount pointers from the host's table and marks the table as set; a further
// call overwrites the copy. A null table leaves everything as it was and answers
// APIERR_NULLARG.
std::int32_t CopyHostTable(const tectora::HostFunc* table);
bool IsHostTableSet();

// The token of InstallHandlers, passed first to most host calls; 0 outside the working state.
inline std::uint32_t AddonToken() { return addonstate::gHostAccess.token; }
void SetAddonToken(std::uint32_t token);

// True from the start of InstallHandlers until ReleaseResources has freed the global state.
bool IsAddOnInitialised();
void SetAddOnInitialised(bool initialised);

// The add-on's own module (a loader handle) and the id under which it is open as a resource
// module (kNoModule while it is not).
void* AddOnModule();
void SetAddOnModule(void* module);
rsManager::ModuleId OwnResourceModuleId();
void SetOwnResourceModuleId(rsManager::ModuleId module);

// Puts every item back to its value at load: an empty table, token 0, not initialised, no
// module. For tests that drive the add-on's code linked into their own program.
void ResetAddOnState();
