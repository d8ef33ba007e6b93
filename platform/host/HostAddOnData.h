// HostAddOnData: the data blocks that the host keeps with the project, one per add-on.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/host/HostState.h"

// Slot 52 answers this when the calling add-on has no block stored with the project.
constexpr std::int32_t kHostErrorNoAddOnData = static_cast<std::int32_t>(0x81060020u);

struct HostStoredBlock {
    std::uint32_t version = 0;
    std::vector<std::uint8_t> bytes;
};

// The project's add-on blocks by add-on name ("" for calls made outside any add-on). Slot 51
// replaces the caller's block; slot 52 gives its version and size, and with a buffer its bytes.
struct HostAddOnDataStore : HostStatePart {
    std::map<std::string, HostStoredBlock> blocks;
};

// The key under which a call from addOn (an index into state.addOns, or -1) keeps its block.
std::string AddOnDataKey(const HostState& state, int addOn);
