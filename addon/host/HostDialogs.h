// HostDialogs: registering the add-on's modeless dialogs with the host.
#pragma once

#include <cstdint>

// Registers the dialog resource with the host ({id, 0, value}); answers the host's code.
std::int32_t RegisterDialog(std::uint32_t dialogId, std::uint32_t value);
// Withdraws the registration; answers the host's code.
std::int32_t UnregisterDialog(std::int32_t dialogId);
