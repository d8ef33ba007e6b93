// The four handlers that InstallHandlers gives the host: file type, menu, project events, 'IFCI'.
#include "addon/host/AddOnHandlers.h"

#include "addon/host/FpuState.h"
#include "addon/host/HostCalls.h"
#include "addon/host/HostRequests.h"

using namespace tectora;

namespace {

// The common beginning of the file-type, menu and project-event handlers.
void BeginHandler() {
    SaveFpuState();
    Host_Addon_SetEntryFlag(IsMainHost());
}

}  // namespace

std::int32_t FileTypeHandler(const FileTypeParams*) {
    try {
        BeginHandler();
        return APIERR_FAILURE;
    } catch (...) {
        return APIERR_FAILURE;
    }
}

std::int32_t MenuCommandHandler(const MenuParams*) {
    try {
        BeginHandler();
    } catch (...) {
    }
    return 0;
}

std::int32_t ProjectEventHandler(std::int32_t) {
    try {
        BeginHandler();
    } catch (...) {
    }
    return 0;
}

std::int32_t ModuleCommandHandler(const FileTypeParams*) { return -1; }
