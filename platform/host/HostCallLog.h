// The record of every call the add-ons made into the host's function table.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

// One call: the slot and its arguments as texts. Integers are written in decimal, booleans as
// "true"/"false", the texts of the text slots in double quotes, other pointers as "null" or
// "ptr", so that tests can compare whole calls.
struct HostCall {
    int slot = 0;
    std::vector<std::string> args;
};

// A log switched off records nothing (a long import asks the host's cancel test once per
// instance); the calls recorded before stay.
class HostCallLog {
public:
    void Record(HostCall call) {
        if (enabled_) calls_.push_back(std::move(call));
    }
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    const std::vector<HostCall>& Calls() const { return calls_; }
    // The calls of one slot, in order.
    std::vector<HostCall> CallsOf(int slot) const;
    // The slots called, in order.
    std::vector<int> Slots() const;
    void Clear() { calls_.clear(); }

private:
    std::vector<HostCall> calls_;
    bool enabled_ = true;
};

// Slots whose character arguments are zero-terminated texts (55 the operation title, 60 the
// report line); elsewhere a character pointer may lack a terminator and is shown as "ptr".
constexpr bool IsTextSlot(int slot) { return slot == 55 || slot == 60; }

// Renders one argument of a call of slot Slot as HostCall describes.
template <int Slot, typename T>
std::string FormatHostArgument(T value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (IsTextSlot(Slot) &&
                         (std::is_same_v<T, const char*> || std::is_same_v<T, char*>)) {
        return value == nullptr ? std::string("null") : "\"" + std::string(value) + "\"";
    } else if constexpr (std::is_pointer_v<T>) {
        return value == nullptr ? "null" : "ptr";
    } else if constexpr (std::is_floating_point_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<std::int64_t>(value));
    } else {
        return std::to_string(value);
    }
}
