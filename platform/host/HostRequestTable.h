// The host's requests by four-character code on the environment, interface and view slots.
#pragma once

#include <cstdint>

#include "platform/host/HostState.h"

// Slots 71 (environment), 72 (interface) and 74 (view) take a request code and two arguments.
// An area installs the answer to one code on one slot at start-up:
//
//     const bool kInstalled = InstallHostRequest(tectora::kSlotViewRequest,
//                                                tectora::FourCc("ZOOM"), &Zoom);
//
// A code without an answer makes the slot answer kHostErrorUnknownRequest.
using HostRequestFunc = std::int32_t (*)(HostState& state, int addOn, void* first, void* second);

constexpr std::int32_t kHostErrorUnknownRequest = static_cast<std::int32_t>(0x81060010u);

bool InstallHostRequest(int slot, std::uint32_t request, HostRequestFunc function);
// The answer of slot for the request, or kHostErrorUnknownRequest.
std::int32_t AnswerHostRequest(int slot, std::uint32_t token, std::uint32_t request, void* first,
                               void* second);
