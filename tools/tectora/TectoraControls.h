// TectoraControls: the interrupt taken as the cancel request, and the test controls that stand in
// for a user pressing Ctrl-C, a signal, a disk that fills up and file calls that fail or are
// interrupted.
#pragma once

#include <csignal>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/vxroot/SystemFiles.h"

// A file call made to fail by its number in the run.
struct FileCallFailure {
    SystemFiles::FileCallKind kind = SystemFiles::FileCallKind::Read;
    std::uint32_t number = 0;  // from 1
};

struct TestControls {
    // --interrupt-after-polls N (SIGINT), --terminate-after-polls N (SIGTERM) or
    // --signal-after-polls NAME:N
    std::optional<std::uint32_t> interruptAfterPolls;
    int interruptSignal = SIGINT;
    int interruptTimes = 1;                           // 2 with --signal-twice-after-polls
    std::optional<std::uint32_t> writeLimit;          // --write-limit N
    std::vector<FileCallFailure> failFileCalls;       // --fail-file-call CALL:N, each
    std::vector<FileCallFailure> interruptFileCalls;  // --interrupt-file-call CALL:N, each
};

// Reads "open:N", "read:N", "fsync:N", "write:N", "attr:N", "mode:N", "move:N", "remove:N",
// "part:N", "stat:N" or "print:N" with N from 1; false for any other text.
bool ReadFileCallText(const std::string& text, FileCallFailure& failure);
// Reads "NAME:N" (NAME one of INT, TERM, HUP, QUIT and PIPE) into the interrupt controls;
// false for any other text.
bool ReadSignalText(const std::string& text, TestControls& controls);
// The forms ReadFileCallText reads, as the message of a wrong one lists them.
std::string FileCallTextForms();

// Takes an interrupt as the cancel request and applies the controls given. When file calls are
// asked to fail or be interrupted, the run says on standard error as it exits which of them it
// never reached (UnreachedFileCalls).
void ApplyTestControls(const TestControls& controls);
// A line for each file call asked to fail or be interrupted that the run has not reached (its
// number beyond the run's calls of the kind); empty when each was reached.
std::string UnreachedFileCalls(const TestControls& controls);
