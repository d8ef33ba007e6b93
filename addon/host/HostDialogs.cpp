// HostDialogs: dialog registration forwarded to the host's dialog slots.
#include "addon/host/HostDialogs.h"

#include "addon/host/HostCalls.h"

std::int32_t RegisterDialog(std::uint32_t dialogId, std::uint32_t value) {
    return Host_Dialog_Register(dialogId, 0, value);
}

std::int32_t UnregisterDialog(std::int32_t dialogId) { return Host_Dialog_Unregister(dialogId); }
