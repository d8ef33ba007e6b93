// The four handlers that InstallHandlers gives the host: file type, menu, project events, 'IFCI'.
#include "addon/host/AddOnHandlers.h"

#include "addon/host/HostCalls.h"
#include "addon/host/LintelEntries.h"

using namespace tectora;

std::int32_t FileTypeHandler(const FileTypeParams*) {
    try {
        Host_Addon_SetEntryFlag(IsFullApplication());
        return APIERR_FAILURE;
    } catch (...) {
        return APIERR_FAILURE;
    }
}

std::int32_t MenuCommandHandler(const MenuParams*) {
    try {
        Host_Addon_SetEntryFlag(IsFullApplication());
    } catch (...) {
    }
    return 0;
}

std::int32_t ProjectEventHandler(std::int32_t) {
    try {
        Host_Addon_SetEntryFlag(IsFullApplication());
    } catch (...) {
    }
    return 0;
}

std::int32_t ModuleCommandHandler(const FileTypeParams*) { return -1; }
