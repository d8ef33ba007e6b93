// OwnModuleSetup: the test program itself made the add-on's own resource module.
#pragma once

#include "addon/host/AddOnState.h"
#include "platform/vxroot/rsManager.h"

// The test program carries the add-on's compiled resources. While an OwnModuleSetup lives, the
// program is the add-on's module, open as its resource module, and the add-on is initialised
// as the argument says; the current resource module starts as kNoModule.
class OwnModuleSetup {
public:
    explicit OwnModuleSetup(bool initialised) {
        ResetAddOnState();
        rsManager::OpenModule(nullptr);
        SetAddOnModule(nullptr);
        SetOwnResourceModuleId(0);
        SetAddOnInitialised(initialised);
        rsManager::SetCurrentModule(rsManager::kNoModule);
    }
    OwnModuleSetup(const OwnModuleSetup&) = delete;
    OwnModuleSetup& operator=(const OwnModuleSetup&) = delete;
    ~OwnModuleSetup() {
        rsManager::CloseModule(0);
        ResetAddOnState();
    }
};
