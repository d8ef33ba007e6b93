// TectoraControls: the interrupt taken as the cancel request, and the test controls that stand in
// for a user pressing Ctrl-C and for a disk that fills up.
#pragma once

#include <cstdint>
#include <optional>

#include <CLI/CLI.hpp>

struct TestControls {
    std::optional<std::uint32_t> interruptAfterPolls;  // --interrupt-after-polls N
    std::optional<std::uint32_t> writeLimit;           // --write-limit N
};

// Declares --interrupt-after-polls N on a command whose reads and writes can be cancelled.
void AddInterruptOption(CLI::App& command, TestControls& controls);
// Declares --write-limit N on a command that writes through the host's file channels.
void AddWriteLimitOption(CLI::App& command, TestControls& controls);

// Takes an interrupt as the cancel request and applies the controls given.
void ApplyTestControls(const TestControls& controls);
