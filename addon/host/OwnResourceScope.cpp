// OwnResourceScope: switching the current resource module to the add-on's own and back.
#include "addon/host/OwnResourceScope.h"

#include "addon/host/AddOnState.h"

rsManager::ModuleId UseOwnResourceModule() {
    return rsManager::SetCurrentModule(OwnResourceModuleId());
}

void RestoreResourceModule(rsManager::ModuleId module) { rsManager::SetCurrentModule(module); }
