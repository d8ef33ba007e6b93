// The host's operation brackets (slots 55 and 56), kept in the order the add-ons opened them.
#include "platform/host/HostSlotRegistry.h"

using namespace tectora;

namespace {

std::int32_t OperationBegin(std::uint32_t token, const char* title) {
    HostState& state = *CurrentHostState();
    state.operations.push_back({state.CallingAddOn(token), title == nullptr ? "" : title, false});
    return kNoError;
}

// Ends the calling add-on's latest open operation; APIERR_FAILURE when it has none open.
std::int32_t OperationEnd(std::uint32_t token) {
    HostState& state = *CurrentHostState();
    const int addOn = state.CallingAddOn(token);
    for (auto operation = state.operations.rbegin(); operation != state.operations.rend();
         ++operation) {
        if (operation->addOn == addOn && !operation->ended) {
            operation->ended = true;
            return kNoError;
        }
    }
    return APIERR_FAILURE;
}

const bool kOperationSlotsInstalled = InstallHostSlot<kSlotOperationBegin>(&OperationBegin) &&
                                      InstallHostSlot<kSlotOperationEnd>(&OperationEnd);

}  // namespace
