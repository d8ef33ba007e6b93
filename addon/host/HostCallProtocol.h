// The call protocol shared by the call functions: read the slot, answer for an empty one, call.
#pragma once

#include "addon/host/AddOnState.h"
#include "platform/tectora/TectoraApi.h"

// Callers clear their output records before they use these helpers, so that an empty slot
// never leaves stale contents behind.
namespace hostcall {

template <int Slot>
tectora::SlotFunc<Slot> SlotFunction() {
    return reinterpret_cast<tectora::SlotFunc<Slot>>(HostSlot(Slot));
}

// Calls slot Slot with the add-on token first; APIERR_MISSINGFUNC for an empty slot.
template <int Slot, typename... Args>
std::int32_t WithToken(Args... args) {
    const auto function = SlotFunction<Slot>();
    if (function == nullptr) return tectora::APIERR_MISSINGFUNC;
    return function(AddonToken(), args...);
}

// Calls one of the registration slots (0, 10, 11, 17), which take no token.
template <int Slot, typename... Args>
std::int32_t WithoutToken(Args... args) {
    const auto function = SlotFunction<Slot>();
    if (function == nullptr) return tectora::APIERR_MISSINGFUNC;
    return function(args...);
}

template <typename T>
void ClearOutput(T* output) {
    if (output != nullptr) *output = T{};
}

}  // namespace hostcall
