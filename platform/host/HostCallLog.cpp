// The record of every call the add-ons made into the host's function table.
#include "platform/host/HostCallLog.h"

std::vector<HostCall> HostCallLog::CallsOf(int slot) const {
    std::vector<HostCall> found;
    for (const HostCall& call : calls_) {
        if (call.slot == slot) found.push_back(call);
    }
    return found;
}

std::vector<int> HostCallLog::Slots() const {
    std::vector<int> slots;
    slots.reserve(calls_.size());
    for (const HostCall& call : calls_) slots.push_back(call.slot);
    return slots;
}
