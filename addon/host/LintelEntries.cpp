// The bodies of Lintel's entries: registration by application kind, handlers, release.
#include "addon/host/LintelEntries.h"

#include "addon/host/AddOnHandlers.h"
#include "addon/host/AddOnRelease.h"
#include "addon/host/AddOnState.h"
#include "addon/host/HostCalls.h"
#include "addon/host/HostRequests.h"
#include "addon/host/IfcFileTypeRegistration.h"
#include "addon/text/IFCXString.h"
#include "addon/ui/Alerts.h"
#include "platform/vxroot/db02Manager.h"

using namespace tectora;

namespace {

constexpr std::uint16_t kMenuList = 32501;
constexpr std::uint32_t kMenuPosition = 5;
constexpr std::int32_t kModuleCommandVersion = 1;
constexpr std::uint32_t kProjectEventMask = 0x7F;
constexpr std::uint16_t kMaskSaveWithDialog = 8;
constexpr std::uint16_t kMaskSaveWithoutDialog = 16;
constexpr std::int16_t kErrorAllocationFailed = 27;
constexpr std::int16_t kErrorCouldNotFree = 50;

// The alert of a failure caught in an entry: "Error:   " and error text n of list 131.
void AlertEntryFailure(std::int16_t n) {
    try {
        IFCXString text;
        text.AppendError(n);
        ShowErrorAlert(text);
    } catch (...) {
        // The entry answers APIERR_FAILURE whether or not the alert could be shown.
    }
}

std::int32_t InstallAll() {
    SetAddOnInitialised(true);
    const std::int32_t fileType = Host_FileType_InstallHandler(kIfcTypeIndex, &FileTypeHandler);
    if (!IsMainHost() || fileType != kNoError) return fileType;
    if (std::int32_t answer = Host_Menu_InstallHandler(kMenuList, &MenuCommandHandler)) {
        return answer;
    }
    if (std::int32_t answer =
            Host_Notify_InstallProjectHandler(kProjectEventMask, &ProjectEventHandler)) {
        return answer;
    }
    return Host_ModuleCommand_InstallHandler(FourCc("IFCI"), kModuleCommandVersion,
                                             &ModuleCommandHandler);
}

}  // namespace

const AddOnBodies& LintelBodies() {
    static const AddOnBodies bodies{"Lintel::CheckEnvironment()\n", &RegisterInterface,
                                    &InstallHandlers, &ReleaseResources};
    return bodies;
}

std::int32_t RegisterInterface() {
    db02Manager::Write("Lintel::RegisterInterface()\n");
    const std::uint32_t kind = RegistrationApplicationKind();
    if (kind == 2) return RegisterIfcFileType(kMaskSaveWithoutDialog);
    if (kind != 0) return kNoError;
    if (std::int32_t answer = RegisterIfcFileType(kMaskSaveWithDialog)) return answer;
    if (std::int32_t answer = Host_Menu_Register(kMenuList, kMenuList, kMenuPosition, 0)) {
        return answer;
    }
    if (std::int32_t answer = Host_Registration_Finish()) return answer;
    return Host_ModuleCommand_Register(FourCc("IFCI"), kModuleCommandVersion);
}

std::int32_t InstallHandlers(std::uint32_t) {
    try {
        return InstallAll();
    } catch (...) {
        AlertEntryFailure(kErrorAllocationFailed);
        return APIERR_FAILURE;
    }
}

std::int32_t ReleaseResources() {
    try {
        FreeGlobalState();
        SetAddOnInitialised(false);
        return kNoError;
    } catch (...) {
        AlertEntryFailure(kErrorCouldNotFree);
        return APIERR_FAILURE;
    }
}
