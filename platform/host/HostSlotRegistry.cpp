// The registry of the host's slot functions, which each area of the host fills at start-up.
#include "platform/host/HostSlotRegistry.h"

const std::int32_t* hostslots::FailingCode(const HostState& state, int slot) {
    const auto failing = state.failingSlots.find(slot);
    return failing != state.failingSlots.end() ? &failing->second : nullptr;
}

std::array<tectora::HostFunc, tectora::kHostSlotCount> BuildHostTable(const HostState& state) {
    std::array<tectora::HostFunc, tectora::kHostSlotCount> table = hostslots::Trampolines();
    for (int slot : state.emptySlots) {
        if (slot >= 0 && slot < tectora::kHostSlotCount)
            table[static_cast<std::size_t>(slot)] = nullptr;
    }
    return table;
}

bool IsHostSlotInstalled(int slot) {
    return slot >= 0 && slot < tectora::kHostSlotCount &&
           hostslots::Implementations()[static_cast<std::size_t>(slot)] != nullptr;
}
