// TectoraControls: the interrupt taken as the cancel request, and the test controls that stand in
// for a user pressing Ctrl-C, a request to terminate and a disk that fills up.
#pragma once

#include <csignal>
#include <cstdint>
#include <optional>

struct TestControls {
    // --interrupt-after-polls N (SIGINT) or --terminate-after-polls N (SIGTERM)
    std::optional<std::uint32_t> interruptAfterPolls;
    int interruptSignal = SIGINT;
    std::optional<std::uint32_t> writeLimit;  // --write-limit N
};

// Takes an interrupt as the cancel request and applies the controls given.
void ApplyTestControls(const TestControls& controls);
