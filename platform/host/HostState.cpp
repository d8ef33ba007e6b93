// Everything the simulated host keeps: add-ons, registrations, handlers, the report window, the
// call log and switches, and the parts that each area of the host adds.
#include "platform/host/HostState.h"

#include <atomic>

namespace {

HostState*& TheCurrent() {
    static HostState* current = nullptr;
    return current;
}

}  // namespace

std::size_t HostState::NewPartNumber() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

int HostState::AddOnOfToken(std::uint32_t token) const {
    for (std::size_t i = 0; i < addOns.size(); ++i) {
        if (addOns[i].token == token && token != 0) return static_cast<int>(i);
    }
    return -1;
}

int HostState::CallingAddOn(std::uint32_t token) const {
    const int byToken = AddOnOfToken(token);
    return byToken >= 0 ? byToken : activeAddOn;
}

HostState* CurrentHostState() { return TheCurrent(); }

void SetCurrentHostState(HostState* state) { TheCurrent() = state; }
