// The host's requests by four-character code on the environment, interface and view slots.
#include "platform/host/HostRequestTable.h"

#include <map>
#include <utility>

#include "platform/host/HostSlotRegistry.h"

namespace {

std::map<std::pair<int, std::uint32_t>, HostRequestFunc>& TheRequests() {
    static std::map<std::pair<int, std::uint32_t>, HostRequestFunc> requests;
    return requests;
}

std::int32_t EnvironmentRequest(std::uint32_t token, std::uint32_t request, void* record,
                                void* second) {
    return AnswerHostRequest(tectora::kSlotEnvironmentRequest, token, request, record, second);
}

std::int32_t InterfaceRequest(std::uint32_t token, std::uint32_t request, void* first,
                              void* second) {
    return AnswerHostRequest(tectora::kSlotInterfaceRequest, token, request, first, second);
}

std::int32_t ViewRequest(std::uint32_t token, std::uint32_t request, void* first, void* second) {
    return AnswerHostRequest(tectora::kSlotViewRequest, token, request, first, second);
}

const bool kInstalled = InstallHostSlot<tectora::kSlotEnvironmentRequest>(&EnvironmentRequest) &&
                        InstallHostSlot<tectora::kSlotInterfaceRequest>(&InterfaceRequest) &&
                        InstallHostSlot<tectora::kSlotViewRequest>(&ViewRequest);

}  // namespace

bool InstallHostRequest(int slot, std::uint32_t request, HostRequestFunc function) {
    TheRequests()[{slot, request}] = function;
    return true;
}

std::int32_t AnswerHostRequest(int slot, std::uint32_t token, std::uint32_t request, void* first,
                               void* second) {
    HostState* state = CurrentHostState();
    auto found = TheRequests().find({slot, request});
    if (state == nullptr || found == TheRequests().end() || found->second == nullptr) {
        return kHostErrorUnknownRequest;
    }
    return found->second(*state, state->CallingAddOn(token), first, second);
}
