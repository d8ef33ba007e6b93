// The library's attach and detach steps: its own module opened and closed as a resource module.
#include "addon/host/AddOnAttach.h"

#include "addon/host/AddOnState.h"
#include "platform/vxroot/rsManager.h"
#include "platform/win32/Win32.h"

void AttachAddOnModule(void* module) {
    SetAddOnModule(module);
    const rsManager::ModuleId previous = rsManager::CurrentModule();
    SetOwnResourceModuleId(reinterpret_cast<rsManager::ModuleId>(module));
    rsManager::OpenModule(module);
    rsManager::SetCurrentModule(previous);
}

void DetachAddOnModule() {
    if (OwnResourceModuleId() != rsManager::kNoModule)
        rsManager::CloseModule(OwnResourceModuleId());
    SetOwnResourceModuleId(rsManager::kNoModule);
}

void RunAddOnModuleStep(void* module, std::uint32_t reason) noexcept {
    try {
        if (reason == kDllProcessAttach) AttachAddOnModule(module);
        if (reason == kDllProcessDetach) DetachAddOnModule();
    } catch (...) {
        // The loader learns nothing from a failed step: the module only lacks its resources.
    }
}
