// The registry of the host's slot functions, which each area of the host fills at start-up.
#pragma once

#include <array>
#include <exception>
#include <type_traits>

#include "platform/host/HostState.h"
#include "platform/tectora/TectoraApi.h"

// An area installs a function for a slot with the slot's own signature (TectoraApi.h):
//
//     const bool kElementSlotsInstalled =
//         InstallHostSlot<tectora::kSlotElementGetCount>(&ElementGetCount);
//
// at namespace scope in its own file, the flag named after the file, as the area's files are
// compiled in batches. The table handed to an add-on holds, for each installed
// slot, a trampoline that records the call in the current host's log, answers for a failing
// slot, and then calls the installed function. Slots without a function stay null.

namespace hostslots {

using SlotEntry = tectora::HostFunc;

// Constant-initialised, so that an install from any file's initialiser finds them made, and a
// trampoline reaches its function without a first-use test.
inline constinit std::array<SlotEntry, tectora::kHostSlotCount> theImplementations{};
inline constinit std::array<SlotEntry, tectora::kHostSlotCount> theTrampolines{};

inline std::array<SlotEntry, tectora::kHostSlotCount>& Implementations() {
    return theImplementations;
}
inline std::array<SlotEntry, tectora::kHostSlotCount>& Trampolines() { return theTrampolines; }

template <typename R>
R FailureAnswer(std::int32_t code) {
    if constexpr (std::is_void_v<R>) {
        return;
    } else if constexpr (std::is_same_v<R, bool>) {
        return false;
    } else {
        return static_cast<R>(code);
    }
}

// The code a failing slot answers, or null when the slot works.
const std::int32_t* FailingCode(const HostState& state, int slot);

template <int Slot, typename F>
struct Trampoline;

template <int Slot, typename R, typename... A>
struct Trampoline<Slot, R (*)(A...)> {
    // A long import makes a call per line: without a log or a failing slot the call goes
    // straight on.
    static R Call(A... args) {
        HostState* state = CurrentHostState();
        if (state == nullptr) return FailureAnswer<R>(tectora::APIERR_FAILURE);
        if (state->calls.IsEnabled() || !state->failingSlots.empty()) [[unlikely]] {
            return LoggedCall(*state, args...);
        }
        return Answer(args...);
    }

private:
    // Records the call, then answers for a failing slot.
    [[gnu::noinline]] static R LoggedCall(HostState& state, A... args) {
        if (state.calls.IsEnabled()) {
            state.calls.Record(HostCall{Slot, {FormatHostArgument<Slot>(args)...}});
        }
        if (const std::int32_t* code = FailingCode(state, Slot)) return FailureAnswer<R>(*code);
        return Answer(args...);
    }

    static R Answer(A... args) {
        auto function = reinterpret_cast<R (*)(A...)>(Implementations()[Slot]);
        try {
            return function(args...);
        } catch (...) {
            // The host never lets an exception of its own reach the add-on.
            return FailureAnswer<R>(tectora::APIERR_FAILURE);
        }
    }
};

}  // namespace hostslots

// Installs function for slot Slot (a later install replaces an earlier one); answers true so
// that it can initialise a namespace-scope constant.
template <int Slot>
bool InstallHostSlot(tectora::SlotFunc<Slot> function) {
    using Tramp = hostslots::Trampoline<Slot, tectora::SlotFunc<Slot>>;
    hostslots::Implementations()[Slot] = reinterpret_cast<tectora::HostFunc>(function);
    hostslots::Trampolines()[Slot] = reinterpret_cast<tectora::HostFunc>(&Tramp::Call);
    return true;
}

// The function table for an add-on: trampolines of installed slots, null elsewhere and for the
// state's empty slots.
std::array<tectora::HostFunc, tectora::kHostSlotCount> BuildHostTable(const HostState& state);

// Whether a slot has an installed function.
bool IsHostSlotInstalled(int slot);
