// RuntimeTestHost: a host table for the runtime-service tests, filled slot by slot.
#pragma once

#include <array>

#include "addon/host/AddOnState.h"
#include "platform/tectora/TectoraApi.h"

// Starts from the add-on's state at load (empty table, not initialised), installs the given
// slot functions and hands the table to the add-on's state; the destructor resets the state.
class RuntimeTestHost {
public:
    RuntimeTestHost() { ResetAddOnState(); }
    RuntimeTestHost(const RuntimeTestHost&) = delete;
    RuntimeTestHost& operator=(const RuntimeTestHost&) = delete;
    ~RuntimeTestHost() { ResetAddOnState(); }

    template <int Slot>
    RuntimeTestHost& Set(tectora::SlotFunc<Slot> function) {
        table_[Slot] = reinterpret_cast<tectora::HostFunc>(function);
        CopyHostTable(table_.data());
        return *this;
    }

    RuntimeTestHost& Initialised(bool initialised) {
        SetAddOnInitialised(initialised);
        return *this;
    }

private:
    std::array<tectora::HostFunc, tectora::kHostSlotCount> table_{};
};
