// The host's requests by four-character code on the environment, interface and view slots.
#pragma once

#include <cstdint>

#include "platform/host/HostState.h"

// Slots 71 (environment), 72 (interface) and 74 (view) take a request code and two arguments.
// An area installs the answer to one code on one slot at start-up:
//
//     const bool kViewInstalled = InstallHostRequest(tectora::kSlotViewRequest,
//                                                    tectora::FourCc("ZOOM"), &Zoom);
//
// A code without an answer makes the slot answer kHostErrorUnknownRequest.
// An answer gets the token the add-on passed; one that needs the calling add-on finds it with
// state.CallingAddOn(token).
using HostRequestFunc = std::int32_t (*)(HostState& state, std::uint32_t token, void* first,
                                         void* second);

constexpr std::int32_t kHostErrorUnknownRequest = static_cast<std::int32_t>(0x81060010u);

// Answers true, so that it can initialise a constant; false (nothing installed) for a slot that
// takes no requests or a null function.
bool InstallHostRequest(int slot, std::uint32_t request, HostRequestFunc function);
