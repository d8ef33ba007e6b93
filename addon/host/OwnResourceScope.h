// OwnResourceScope: the add-on's own resource module made current around a block of code.
#pragma once

#include "platform/vxroot/rsManager.h"

// Makes the add-on's own resource module current; answers the module that was current.
rsManager::ModuleId UseOwnResourceModule();
// Makes the given module current again.
void RestoreResourceModule(rsManager::ModuleId module);

// Holds the own resource module current from construction to destruction, then puts the
// previous module back.
class OwnResourceScope {
public:
    OwnResourceScope() : previous_(UseOwnResourceModule()) {}
    OwnResourceScope(const OwnResourceScope&) = delete;
    OwnResourceScope& operator=(const OwnResourceScope&) = delete;
    ~OwnResourceScope() {
        if (previous_ != 0) RestoreResourceModule(previous_);
        previous_ = 0;
    }

private:
    rsManager::ModuleId previous_;
};
