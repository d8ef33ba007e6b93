// The host's answers to registration, handler installation, the entry flag, the report window,
// module command calls and the 'APPL' request.
#include <cstring>
#include <optional>

#include "platform/host/HostRequestTable.h"
#include "platform/host/HostSlotRegistry.h"
#include "platform/host/TectoraHost.h"

using namespace tectora;

namespace {

HostState& State() { return *CurrentHostState(); }

// The add-on whose entry is running: registrations carry no token, so they belong to the add-on
// the host is starting; -1 when none is.
int RegisteringAddOn() {
    const HostState& state = State();
    const int addOn = state.activeAddOn;
    return addOn >= 0 && addOn < static_cast<int>(state.addOns.size()) ? addOn : -1;
}

std::int32_t ModuleCommandRegister(std::uint32_t command, std::int32_t version) {
    const int addOn = RegisteringAddOn();
    if (addOn < 0) return kHostErrorNoAddOn;
    State().moduleCommands.push_back({addOn, command, version});
    return kNoError;
}

std::int32_t MenuRegister(const MenuRegistration* record) {
    if (record == nullptr) return APIERR_NULLARG;
    const int addOn = RegisteringAddOn();
    if (addOn < 0) return kHostErrorNoAddOn;
    State().menus.push_back({addOn, *record});
    return kNoError;
}

std::int32_t FileTypeRegister(const FileTypeRegistration* record) {
    if (record == nullptr) return APIERR_NULLARG;
    const int addOn = RegisteringAddOn();
    if (addOn < 0) return kHostErrorNoAddOn;
    State().fileTypes.push_back({addOn, *record});
    return kNoError;
}

std::int32_t RegistrationFinish(void*) {
    ++State().registrationFinishCount;
    return kNoError;
}

// The add-on that installs a handler: the one holding the token. An unknown token and a null
// handler are refused; a handler for something the add-on did not register is kept as asked.
template <typename Handler>
std::int32_t InstallingAddOn(std::uint32_t token, Handler handler, int* addOn) {
    if (handler == nullptr) return APIERR_NULLARG;
    *addOn = State().AddOnOfToken(token);
    return *addOn < 0 ? kHostErrorNoAddOn : kNoError;
}

std::int32_t ModuleCommandInstallHandler(std::uint32_t token, std::uint32_t command,
                                         std::int32_t version, ModuleCommandHandlerFunc handler) {
    int addOn = -1;
    if (const std::int32_t refused = InstallingAddOn(token, handler, &addOn)) return refused;
    State().moduleCommandHandlers.push_back({addOn, command, version, handler});
    return kNoError;
}

std::int32_t MenuInstallHandler(std::uint32_t token, std::int32_t menuId, MenuHandlerFunc handler) {
    int addOn = -1;
    if (const std::int32_t refused = InstallingAddOn(token, handler, &addOn)) return refused;
    State().menuHandlers.push_back({addOn, menuId, handler});
    return kNoError;
}

std::int32_t FileTypeInstallHandler(std::uint32_t token, std::int32_t typeIndex,
                                    FileTypeHandlerFunc handler) {
    int addOn = -1;
    if (const std::int32_t refused = InstallingAddOn(token, handler, &addOn)) return refused;
    State().fileTypeHandlers.push_back({addOn, typeIndex, handler});
    return kNoError;
}

std::int32_t NotifyInstallProjectHandler(std::uint32_t token, std::uint32_t eventMask,
                                         ProjectEventHandlerFunc handler) {
    int addOn = -1;
    if (const std::int32_t refused = InstallingAddOn(token, handler, &addOn)) return refused;
    State().projectHandlers.push_back({addOn, eventMask, handler});
    return kNoError;
}

std::int32_t AddonSetEntryFlag(std::uint32_t, bool mainHost) {
    State().entryFlags.push_back(mainHost);
    return kNoError;
}

std::int32_t ReportWriteLine(std::uint32_t, const char* text, bool flag) {
    State().reportWindow.push_back({text == nullptr ? std::string() : std::string(text), flag});
    return kNoError;
}

// A copy of the record at the address; none for a null address.
template <typename T>
std::optional<T> CopyOf(const void* record) {
    if (record == nullptr) return std::nullopt;
    T copy;
    std::memcpy(&copy, record, sizeof copy);
    return copy;
}

// Records the call, then runs the target's handler with the caller's record itself.
std::int32_t ModuleCommandCall(std::uint32_t token, const void* target, std::uint32_t command,
                               std::int32_t version, const void* params, std::int32_t fifth,
                               std::int32_t sixth) {
    HostState& state = State();
    HostModuleCommandCall call;
    call.caller = state.CallingAddOn(token);
    call.target = CopyOf<ModuleIdentifier>(target);
    call.command = command;
    call.version = version;
    call.params = params;
    call.record = CopyOf<FileTypeParams>(params);
    call.fifth = fifth;
    call.sixth = sixth;
    const std::size_t index = state.moduleCommandCalls.size();
    state.moduleCommandCalls.push_back(call);
    const std::int32_t answer = CallModuleCommand(state, token, target, command, version,
                                                  static_cast<const FileTypeParams*>(params));
    state.moduleCommandCalls[index].answer = answer;
    return answer;
}

// 'APPL': the application kind, version code and release that the test or tool set.
std::int32_t ApplicationRequest(HostState& state, std::uint32_t, void* record, void*) {
    if (record == nullptr) return APIERR_NULLARG;
    ApplicationInfo answer{};
    answer.kind = state.applicationKind;
    answer.versionCode = state.versionCode;
    answer.release = state.release;
    std::memcpy(record, &answer, sizeof answer);
    return kNoError;
}

const bool kCoreSlotsInstalled =
    InstallHostSlot<kSlotModuleCommandRegister>(&ModuleCommandRegister) &&
    InstallHostSlot<kSlotMenuRegister>(&MenuRegister) &&
    InstallHostSlot<kSlotFileTypeRegister>(&FileTypeRegister) &&
    InstallHostSlot<kSlotRegistrationFinish>(&RegistrationFinish) &&
    InstallHostSlot<kSlotModuleCommandInstallHandler>(&ModuleCommandInstallHandler) &&
    InstallHostSlot<kSlotMenuInstallHandler>(&MenuInstallHandler) &&
    InstallHostSlot<kSlotFileTypeInstallHandler>(&FileTypeInstallHandler) &&
    InstallHostSlot<kSlotNotifyInstallProjectHandler>(&NotifyInstallProjectHandler) &&
    InstallHostSlot<kSlotAddonSetEntryFlag>(&AddonSetEntryFlag) &&
    InstallHostSlot<kSlotReportWriteLine>(&ReportWriteLine) &&
    InstallHostSlot<kSlotModuleCommandCall>(&ModuleCommandCall) &&
    InstallHostRequest(kSlotEnvironmentRequest, FourCc("APPL"), &ApplicationRequest);

}  // namespace
