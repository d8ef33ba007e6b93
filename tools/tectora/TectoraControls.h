// TectoraControls: the interrupt taken as the cancel request, and the test controls that stand in
// for a user pressing Ctrl-C, for a disk that fills up and for file calls that fail.
#pragma once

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
    std::optional<std::uint32_t> interruptAfterPolls;  // --interrupt-after-polls N
    std::optional<std::uint32_t> writeLimit;           // --write-limit N
    std::optional<FileCallFailure> failFileCall;       // --fail-file-call CALL:N
};

// Reads "open:N", "read:N" or "fsync:N" with N from 1; false for any other text.
bool ReadFileCallText(const std::string& text, FileCallFailure& failure);

// Takes an interrupt as the cancel request and applies the controls given.
void ApplyTestControls(const TestControls& controls);
