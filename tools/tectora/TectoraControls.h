// TectoraControls: the interrupt taken as the cancel request, and the test controls that stand in
// for a user pressing Ctrl-C, a request to terminate, a disk that fills up and file calls that fail.
#pragma once

#include <csignal>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/vxroot/SystemFiles.h"

// A file call made to fail by its number in the run.
struct FileCallFailure {
    SystemFiles::FileCallKind kind = SystemFiles::FileCallKind::Read;
    std::uint32_t number = 0;  // from 1
};

struct TestControls {
    // --interrupt-after-polls N (SIGINT) or --terminate-after-polls N (SIGTERM)
    std::optional<std::uint32_t> interruptAfterPolls;
    int interruptSignal = SIGINT;
    std::optional<std::uint32_t> writeLimit;      // --write-limit N
    std::optional<FileCallFailure> failFileCall;  // --fail-file-call CALL:N
};

// Reads "open:N", "read:N", "fsync:N" or "part:N" with N from 1; false for any other text.
bool ReadFileCallText(const std::string& text, FileCallFailure& failure);

// Takes an interrupt as the cancel request and applies the controls given.
void ApplyTestControls(const TestControls& controls);
