// TectoraControls: the interrupt taken as the cancel request, and the test controls that stand in
// for a user pressing Ctrl-C and for a disk that fills up.
#pragma once

#include <cstdint>
#include <optional>

struct TestControls {
    std::optional<std::uint32_t> interruptAfterPolls;  // --interrupt-after-polls N
    std::optional<std::uint32_t> writeLimit;           // --write-limit N
};

// Takes an interrupt as the cancel request and applies the controls given.
void ApplyTestControls(const TestControls& controls);
