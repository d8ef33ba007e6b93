// HostRequests: the selector table of the host's requests and the application-kind answers.
#include "addon/host/HostRequests.h"

#include <array>
#include <cstring>

#include "addon/host/HostCallProtocol.h"
#include "platform/tectora/TectoraApi.h"

namespace {

enum class RequestSlot : std::uint8_t { None, Environment, Interface, View };

struct RequestRoute {
    std::uint32_t request;
    RequestSlot slot;
};

using tectora::FourCc;

// Indexed by selector; row 0 and the rows without a request call nothing.
constexpr std::array<RequestRoute, 22> kRoutes = {{
    {0, RequestSlot::None},
    {FourCc("GSTO"), RequestSlot::Environment},
    {FourCc("CSTO"), RequestSlot::Environment},
    {FourCc("ZOOM"), RequestSlot::View},
    {FourCc("IPWD"), RequestSlot::Interface},
    {FourCc("SPRP"), RequestSlot::Interface},
    {FourCc("SPRV"), RequestSlot::Interface},
    {FourCc("CPWD"), RequestSlot::Interface},
    {FourCc("CANC"), RequestSlot::Interface},
    {FourCc("EDRW"), RequestSlot::Environment},
    {FourCc("RDRW"), RequestSlot::View},
    {FourCc("RBLD"), RequestSlot::View},
    {FourCc("GLIB"), RequestSlot::Environment},
    {FourCc("SLIB"), RequestSlot::Environment},
    {FourCc("RLIB"), RequestSlot::Environment},
    {FourCc("NLIB"), RequestSlot::Environment},
    {FourCc("ALIB"), RequestSlot::Environment},
    {FourCc("CLIB"), RequestSlot::Environment},
    {FourCc("OWLP"), RequestSlot::Environment},
    {0, RequestSlot::None},
    {0, RequestSlot::None},
    {FourCc("APPL"), RequestSlot::Environment},
}};

constexpr std::int32_t kStoreyRenameCommand = 5;

}  // namespace

std::int32_t HostRequest(std::int32_t selector, void* first, void* second) {
    if (selector < 0 || selector >= static_cast<std::int32_t>(kRoutes.size())) return 0;
    const RequestRoute& route = kRoutes[static_cast<std::size_t>(selector)];
    switch (route.slot) {
        // The slots are called here directly: a reader sends two requests at every line.
        case RequestSlot::Environment:
            return hostcall::WithToken<tectora::kSlotEnvironmentRequest>(route.request, first,
                                                                         second);
        case RequestSlot::Interface:
            return hostcall::WithToken<tectora::kSlotInterfaceRequest>(route.request, first,
                                                                       second);
        case RequestSlot::View:
            return hostcall::WithToken<tectora::kSlotViewRequest>(route.request, first, second);
        case RequestSlot::None:
            break;
    }
    return 0;
}

std::int32_t RequestZoom() { return HostRequest(kRequestZoom, nullptr, nullptr); }

std::int32_t RequestStoreyRename(void* storeyCommand) {
    if (storeyCommand == nullptr) return -1;
    const std::int32_t command = kStoreyRenameCommand;
    std::memcpy(storeyCommand, &command, sizeof command);
    return HostRequest(kRequestStoreyCommand, storeyCommand, nullptr);
}

std::uint16_t GetApplicationKind(std::uint16_t* versionCode, std::uint16_t* release) {
    // Cleared first, so that a refused request reads as kind 0 rather than as stale bytes.
    tectora::ApplicationInfo info{};
    HostRequest(kRequestApplication, &info, nullptr);
    if (versionCode != nullptr) *versionCode = info.versionCode;
    if (release != nullptr) *release = info.release;
    return static_cast<std::uint16_t>(info.kind & 0xFFFFu);
}

bool IsMainHost() { return GetApplicationKind(nullptr, nullptr) == 0; }

bool IsHostKindTwo() { return GetApplicationKind(nullptr, nullptr) == 2; }

bool GetHostVersion(double* version, std::uint16_t* release) {
    std::uint16_t versionCode = 0;
    const std::uint16_t kind = GetApplicationKind(&versionCode, release);
    if (version != nullptr) {
        switch (versionCode) {
            case 1:
                *version = 6.0;
                break;
            case 2:
                *version = 6.5;
                break;
            case 3:
                *version = 7.0;
                break;
            case 4:
                *version = 8.0;
                break;
            default:
                *version = 9.0;
                break;
        }
    }
    return kind == 0 || kind == 2;
}

std::uint16_t FirstHostVersionCode() { return 1; }

double AngleForHost(double angle) {
    GetHostVersion(nullptr, nullptr);
    return angle;
}

double AngleFromHost(double angle) {
    GetHostVersion(nullptr, nullptr);
    return angle;
}
