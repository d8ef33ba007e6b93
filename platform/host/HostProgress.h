// HostProgress: the host's progress window and its cancel test, as the add-ons request them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/HostState.h"
#include "platform/host/HostTerminal.h"

// Answer of 'IPWD' while the test makes the host refuse to open the window.
constexpr std::int32_t kHostErrorProgressRefused = static_cast<std::int32_t>(0x81060021u);

// The log of a progress window's requests as texts: "open <title>", "phase <text> <maximum>",
// "value <n>", "close", "cancel?", "refused <title>". A value that follows a value replaces it,
// and in a run of values and polls in turn (a reader moves the bar and polls at every line) the
// log keeps the first value and poll and the last value and poll.
//
// A reader moves and polls at every line and a writer polls at every instance, so the moves and
// polls since the last other text are kept as counts around the last value, and a run of polls
// as one entry with its count: a move or a poll costs a few compares and stores, and the texts
// are written out only when the log is read.
class ProgressEventLog {
public:
    // Adds a text other than a value or a poll.
    void Add(std::string text);
    void Value(std::int32_t value) {
        if (hasValue_) {
            if (pollsAfter_ == 0 || (pollsAfter_ == 1 && pollsBefore_ > 0)) {
                // The value replaces the last one, or the poll after it goes with it.
                value_ = value;
                pollsAfter_ = 0;
                return;
            }
            SettleValue();
        }
        pollsBefore_ = pollsAfter_;
        pollsAfter_ = 0;
        hasValue_ = true;
        value_ = value;
    }
    void Poll() { ++pollsAfter_; }

    // Every text in order.
    std::vector<std::string> Texts() const;
    void Clear() { *this = ProgressEventLog{}; }

private:
    // Texts repeated count times in a row.
    struct Entry {
        std::string text;
        std::int64_t count = 1;
    };

    // Moves the polls before the value and the value into the settled entries.
    void SettleValue();
    // Moves the whole run into the settled entries.
    void SettleRun();

    std::vector<Entry> settled_;
    // The run since the last other text: pollsBefore_ polls, the value when hasValue_, then
    // pollsAfter_ polls (without a value, only those).
    std::int64_t pollsBefore_ = 0;
    bool hasValue_ = false;
    std::int32_t value_ = 0;
    std::int64_t pollsAfter_ = 0;
};

// The progress window of the interface slot (72): 'IPWD' (title, &1) opens it, 'SPRP' (phase
// text, &maximum) shows a phase, 'SPRV' (&value, null) moves the bar, 'CPWD' closes it. Every
// request is logged in events (ProgressEventLog); values counts every value. 'CANC' answers
// APIERR_USERCANCEL once cancelAfterPolls polls have answered 0 (-1: never), and once an
// interrupt was taken as the cancel request. The window is also drawn on terminal (nothing
// without one).
struct HostProgressWindow : HostStatePart {
    bool open = false;
    std::string title;
    std::string phase;
    std::int32_t maximum = 0;
    std::int32_t value = 0;
    ProgressEventLog events;
    std::int64_t values = 0;  // 'SPRV' requests answered
    std::int32_t refuseOpens = 0;  // the next this many 'IPWD' requests are refused
    std::int32_t cancelAfterPolls = -1;
    std::int32_t polls = 0;
    bool cancelled = false;  // 'CANC' answered that the user cancelled
    TerminalProgress terminal;
};
