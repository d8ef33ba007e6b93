// The host's requests by four-character code on the environment, interface and view slots.
#include "platform/host/HostRequestTable.h"

#include <unordered_map>

#include "platform/host/HostSlotRegistry.h"

namespace {

// The answers by slot and request code, the slot in the upper half of the key: a reader asks
// twice at every line of its file.
using RequestTable = std::unordered_map<std::uint64_t, HostRequestFunc>;

RequestTable& TheRequests() {
    static RequestTable requests;
    return requests;
}

std::uint64_t RequestKey(int slot, std::uint32_t request) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(slot)) << 32) | request;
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
    TheRequests()[RequestKey(slot, request)] = function;
    return true;
}

std::int32_t AnswerHostRequest(int slot, std::uint32_t token, std::uint32_t request, void* first,
                               void* second) {
    HostState* state = CurrentHostState();
    const RequestTable& requests = TheRequests();
    const auto found = requests.find(RequestKey(slot, request));
    if (state == nullptr || found == requests.end() || found->second == nullptr) {
        return kHostErrorUnknownRequest;
    }
    return found->second(*state, state->CallingAddOn(token), first, second);
}
