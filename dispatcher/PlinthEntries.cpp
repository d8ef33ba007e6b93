// The bodies of Plinth's entries: the "ifc" file type registered for opening, its handler, release.
#include "dispatcher/PlinthEntries.h"

#include "addon/host/HostCalls.h"
#include "addon/host/IfcFileTypeRegistration.h"
#include "dispatcher/OpenIfcHandler.h"
#include "platform/vxroot/db02Manager.h"

using namespace tectora;

namespace {

constexpr std::uint16_t kMaskOpen = 1;
constexpr std::int32_t kInstallFailure = 9;

}  // namespace

const AddOnBodies& PlinthBodies() {
    static const AddOnBodies bodies{"Plinth::CheckEnvironment()\n", &RegisterInterface,
                                    &InstallHandlers, &ReleaseResources};
    return bodies;
}

std::int32_t RegisterInterface() {
    db02Manager::Write("Plinth::RegisterInterface()\n");
    if (RegistrationApplicationKind() != 0) return kNoError;
    if (std::int32_t answer = RegisterIfcFileType(kMaskOpen)) return answer;
    return Host_Registration_Finish();
}

std::int32_t InstallHandlers(std::uint32_t) {
    try {
        return Host_FileType_InstallHandler(kIfcTypeIndex, &OnOpenIfcFile);
    } catch (...) {
        return kInstallFailure;
    }
}

std::int32_t ReleaseResources() { return kNoError; }
