// HostProgress: the host's progress window and its cancel test, as the add-ons request them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/HostState.h"
#include "platform/host/HostTerminal.h"

// Answer of 'IPWD' while the test makes the host refuse to open the window.
constexpr std::int32_t kHostErrorProgressRefused = static_cast<std::int32_t>(0x81060021u);

// The progress window of the interface slot (72): 'IPWD' (title, &1) opens it, 'SPRP' (phase
// text, &maximum) shows a phase, 'SPRV' (&value, null) moves the bar, 'CPWD' closes it. Every
// request is logged in events as one text: "open <title>", "phase <text> <maximum>",
// "value <n>", "close", "cancel?"; a value that follows a value replaces it in events, and in a
// run of values and polls in turn (a reader moves the bar and polls at every line) events keep
// the first value and poll and the last value and poll; values counts every value. 'CANC'
// answers APIERR_USERCANCEL once cancelAfterPolls polls have answered 0 (-1: never), and once an
// interrupt was taken as the cancel request. The window is also drawn on terminal (nothing
// without one).
struct HostProgressWindow : HostStatePart {
    bool open = false;
    std::string title;
    std::string phase;
    std::int32_t maximum = 0;
    std::int32_t value = 0;
    std::vector<std::string> events;
    std::int64_t values = 0;  // 'SPRV' requests answered
    std::int32_t refuseOpens = 0;  // the next this many 'IPWD' requests are refused
    std::int32_t cancelAfterPolls = -1;
    std::int32_t polls = 0;
    bool cancelled = false;  // 'CANC' answered that the user cancelled
    TerminalProgress terminal;

    // The decimal text of the last value moved to, kept so that the next value, mostly one more,
    // only changes its last digits.
    struct ValueText {
        std::int32_t value = 0;
        std::uint8_t length = 1;
        char digits[11] = {'0'};
    };
    ValueText valueText;
};
