// HostViewAndDialogs: what the host keeps of zoom requests and of registered dialogs.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host/HostState.h"
#include "platform/tectora/TectoraApi.h"

// 'ZOOM' on the view slot (74) counts a zoom to the whole model. Slot 53 registers a dialog
// (the record as received), slot 54 withdraws the registration of a dialog id; withdrawing one
// that is not registered answers kHostErrorDialogUnknown.
struct HostViewAndDialogs : HostStatePart {
    std::int32_t zoomCount = 0;
    std::vector<tectora::DialogRegistration> dialogs;
    std::vector<std::int32_t> unregistered;
};

constexpr std::int32_t kHostErrorDialogUnknown = static_cast<std::int32_t>(0x81060022u);
