// IfcFileTypeRegistration: the registration steps both add-ons share, the kind and the "ifc" type.
#include "addon/host/IfcFileTypeRegistration.h"

#include "addon/host/HostCalls.h"

using namespace tectora;

namespace {

constexpr std::uint16_t kFileTypeList = 32500;

}  // namespace

std::uint32_t RegistrationApplicationKind() {
    ApplicationInfo answer{};
    Host_Environment_Request(FourCc("APPL"), &answer, nullptr);
    return answer.kind;
}

std::int32_t RegisterIfcFileType(std::uint16_t methodMask) {
    return Host_FileType_Register(kIfcTypeIndex, FourCc("TEXT"), FourCc("?!?!"), "ifc",
                                  kFileTypeList, kFileTypeList, 1, methodMask);
}
