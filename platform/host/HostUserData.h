// The user data that the host keeps with each element: the add-on's block by element unique id.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/host/HostState.h"

// A part of the host's state (state.Part<HostUserData>()). The block stays with the element's
// unique id, so renumbering elements does not move it. Found by hashing the id: a read of every
// element's block costs no walk down a tree each.
struct HostUserData : HostStatePart {
    struct Entry {
        std::uint16_t version = 0;
        std::uint16_t platform = 0;
        std::uint32_t word2 = 0;
        std::vector<std::uint8_t> block;
    };
    std::unordered_map<std::uint32_t, Entry> byUniqueId;
};
