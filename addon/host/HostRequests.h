// HostRequests: the host's environment, interface and view requests by number, and its kind.
#pragma once

#include <array>
#include <cstdint>

#include "addon/host/HostCallProtocol.h"
#include "platform/tectora/TectoraApi.h"

// Selectors of HostRequest.
enum HostRequestSelector : std::int32_t {
    kRequestStoreyTable = 1,    // 'GSTO'
    kRequestStoreyCommand = 2,  // 'CSTO'
    kRequestZoom = 3,           // 'ZOOM'
    kRequestOpenProgress = 4,   // 'IPWD'
    kRequestProgressPhase = 5,  // 'SPRP'
    kRequestProgressValue = 6,  // 'SPRV'
    kRequestCloseProgress = 7,  // 'CPWD'
    kRequestCancelTest = 8,     // 'CANC'
    kRequestApplication = 21,   // 'APPL'
};

namespace hostrequests {

enum class RequestSlot : std::uint8_t { None, Environment, Interface, View };

struct RequestRoute {
    std::uint32_t request;
    RequestSlot slot;
};

using tectora::FourCc;

// Indexed by selector; row 0 and the rows without a request call nothing.
inline constexpr std::array<RequestRoute, 22> kRoutes = {{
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

}  // namespace hostrequests

// Sends the request of the selector (1 to 18 and 21) to the host slot that serves it and
// answers the host's answer; any other selector (19 and 20 included) answers 0 without a call.
// Inline, so that a caller with a fixed selector (a reader moves the bar and polls at every
// line) calls its slot with the code in place, without a look-up in the table.
inline std::int32_t HostRequest(std::int32_t selector, void* first, void* second) {
    using hostrequests::RequestSlot;
    if (selector < 0 || selector >= static_cast<std::int32_t>(hostrequests::kRoutes.size())) {
        return 0;
    }
    const hostrequests::RequestRoute& route =
        hostrequests::kRoutes[static_cast<std::size_t>(selector)];
    switch (route.slot) {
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
// 'ZOOM' with both arguments null.
std::int32_t RequestZoom();
// Sets the storey command record's first word to 5 (rename) and sends it with 'CSTO'; -1 for a
// null record.
std::int32_t RequestStoreyRename(void* storeyCommand);

// The host's application kind from 'APPL' (0 the full application); the version code and the
// release number go to the outputs that are given. A refused request reads as kind 0.
std::uint16_t GetApplicationKind(std::uint16_t* versionCode, std::uint16_t* release);
bool IsMainHost();
bool IsHostKindTwo();
// The host's version (code 1 6.0, 2 6.5, 3 7.0, 4 8.0, any other 9.0) and release number, each
// written when its output is given; true when the kind is 0 or 2.
bool GetHostVersion(double* version, std::uint16_t* release);
// The version code of the first host version; the element records compare with it.
std::uint16_t FirstHostVersionCode();

// Angles pass between the add-on and the host unchanged (the host is still asked for its
// version).
double AngleForHost(double angle);
double AngleFromHost(double angle);
