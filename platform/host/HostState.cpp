// Everything the simulated host keeps: add-ons, registrations, handlers, the report window, the
// call log and switches, and the parts that each area of the host adds.
#include "platform/host/HostState.h"

#include <atomic>

std::size_t HostState::NewPartNumber() {
    static std::atomic<std::size_t> next{0};
    return next++;
}
