// The library's attach and detach steps: its own module opened and closed as a resource module.
#pragma once

#include <cstdint>

// Attach: keeps the module handle, opens the module with the resource manager under the handle
// as its id, and leaves the module that was current as the current one. Never fails.
void AttachAddOnModule(void* module);
// Detach: closes the own resource module when one is open and forgets its id.
void DetachAddOnModule();
// The body of a module's DllMain: attach for kDllProcessAttach, detach for kDllProcessDetach,
// nothing for other reasons. Nothing thrown leaves it; attaching always succeeds.
void RunAddOnModuleStep(void* module, std::uint32_t reason) noexcept;
