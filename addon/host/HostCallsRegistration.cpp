// Call functions of registration, handler installation and the add-on services of the host.
#include "addon/host/HostCallProtocol.h"
#include "addon/host/HostCalls.h"
#include "platform/vxroot/bnManager.h"
#include "platform/vxroot/ch03Manager.h"

using namespace tectora;

std::int32_t Host_ModuleCommand_Register(std::uint32_t command, std::int32_t version) {
    return hostcall::WithoutToken<kSlotModuleCommandRegister>(command, version);
}

std::int32_t Host_Menu_Register(std::uint16_t menuList, std::uint16_t promptList,
                                std::uint32_t position, std::uint32_t flags) {
    MenuRegistration record;
    bnManager::Clear(&record, sizeof record, 0);
    record.menuList = menuList;
    record.promptList = promptList;
    record.position = position;
    record.flags = flags;
    return hostcall::WithoutToken<kSlotMenuRegister>(static_cast<const MenuRegistration*>(&record));
}

std::int32_t Host_FileType_Register(std::uint32_t typeIndex, std::uint32_t fileType,
                                    std::uint32_t creator, const char* extension,
                                    std::uint16_t nameList, std::uint16_t icon, std::uint16_t third,
                                    std::uint16_t methodMask) {
    if (hostcall::SlotFunction<kSlotFileTypeRegister>() == nullptr) return APIERR_MISSINGFUNC;
    if (extension == nullptr) return APIERR_NULLARG;
    FileTypeRegistration record;
    bnManager::Clear(&record, sizeof record, 0);
    record.typeIndex = typeIndex;
    record.fileType = fileType;
    record.creator = creator;
    // The field holds at most 7 characters and its terminator.
    ch03Manager::CopyN(record.extension, extension, sizeof record.extension);
    record.nameList = nameList;
    record.icon = icon;
    record.third = third;
    record.methodMask = methodMask;
    return hostcall::WithoutToken<kSlotFileTypeRegister>(
        static_cast<const FileTypeRegistration*>(&record));
}

std::int32_t Host_Registration_Finish() {
    return hostcall::WithoutToken<kSlotRegistrationFinish>(static_cast<void*>(nullptr));
}

std::int32_t Host_ModuleCommand_InstallHandler(std::uint32_t command, std::int32_t version,
                                               ModuleCommandHandlerFunc handler) {
    return hostcall::WithToken<kSlotModuleCommandInstallHandler>(command, version, handler);
}

std::int32_t Host_Menu_InstallHandler(std::int32_t menuId, MenuHandlerFunc handler) {
    return hostcall::WithToken<kSlotMenuInstallHandler>(menuId, handler);
}

std::int32_t Host_FileType_InstallHandler(std::int32_t typeIndex, FileTypeHandlerFunc handler) {
    return hostcall::WithToken<kSlotFileTypeInstallHandler>(typeIndex, handler);
}

std::int32_t Host_Notify_InstallProjectHandler(std::uint32_t eventMask,
                                               ProjectEventHandlerFunc handler) {
    return hostcall::WithToken<kSlotNotifyInstallProjectHandler>(eventMask, handler);
}

std::int32_t Host_ModuleCommand_Call(const void* target, std::uint32_t command,
                                     std::int32_t version, const void* params, std::int32_t fifth,
                                     std::int32_t sixth) {
    return hostcall::WithToken<kSlotModuleCommandCall>(target, command, version, params, fifth,
                                                       sixth);
}

std::int32_t Host_Addon_SetEntryFlag(bool mainHost) {
    // An empty slot is no failure here: the flag only informs the host.
    if (hostcall::SlotFunction<kSlotAddonSetEntryFlag>() == nullptr) return kNoError;
    return hostcall::WithToken<kSlotAddonSetEntryFlag>(mainHost);
}

std::int32_t Host_AddonData_Write(std::int32_t version, std::int32_t size, const void* data) {
    return hostcall::WithToken<kSlotAddonDataWrite>(version, size, data);
}

std::int32_t Host_AddonData_Read(std::uint32_t* version, std::uint32_t* size, void* data) {
    hostcall::ClearOutput(version);
    hostcall::ClearOutput(size);
    return hostcall::WithToken<kSlotAddonDataRead>(version, size, data);
}

std::int32_t Host_Dialog_Register(std::uint32_t dialogId, std::uint32_t zero, std::uint32_t value) {
    DialogRegistration record;
    bnManager::Clear(&record, sizeof record, 0);
    record.dialogId = dialogId;
    record.zero4 = zero;
    record.value = value;
    return hostcall::WithToken<kSlotDialogRegister>(
        static_cast<const DialogRegistration*>(&record));
}

std::int32_t Host_Dialog_Unregister(std::int32_t dialogId) {
    return hostcall::WithToken<kSlotDialogUnregister>(dialogId);
}

std::int32_t Host_Operation_Begin(const char* title) {
    return hostcall::WithToken<kSlotOperationBegin>(title);
}

std::int32_t Host_Operation_End() { return hostcall::WithToken<kSlotOperationEnd>(); }

void Host_Report_WriteLine(const char* text, bool flag) {
    // The report window is optional to the host: an empty slot drops the line.
    if (hostcall::SlotFunction<kSlotReportWriteLine>() == nullptr) return;
    hostcall::WithToken<kSlotReportWriteLine>(text, flag);
}

std::int32_t Host_Environment_Request(std::uint32_t request, void* record, void* second) {
    return hostcall::WithToken<kSlotEnvironmentRequest>(request, record, second);
}

std::int32_t Host_Interface_Request(std::uint32_t request, void* first, void* second) {
    return hostcall::WithToken<kSlotInterfaceRequest>(request, first, second);
}

std::int32_t Host_LibPart_Request(std::uint32_t request, std::int32_t resourceId,
                                  std::uint32_t* parent) {
    hostcall::ClearOutput(parent);
    return hostcall::WithToken<kSlotLibPartRequest>(request, resourceId, parent);
}

std::int32_t Host_View_Request(std::uint32_t request, void* first, void* second) {
    return hostcall::WithToken<kSlotViewRequest>(request, first, second);
}
