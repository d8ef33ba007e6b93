// HostTerminal: the progress window drawn on a terminal, and an interrupt taken as the user's
// cancel request.
#pragma once

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <string>

// A progress window drawn as one line that is redrawn in place: "<title> - <phase>: <n>%".
// Nothing is drawn without a terminal. The line is redrawn only when its text changes, so that a
// bar moved once per instance costs a write per percent at most; closing clears the line.
class TerminalProgress {
public:
    // Draws on terminal (null: draws nothing).
    explicit TerminalProgress(std::FILE* terminal = nullptr) : terminal_(terminal) {}

    // The standard error stream when it is a terminal, else null.
    static std::FILE* ErrorTerminal();

    void Open(const std::string& title);
    void Phase(const std::string& text, std::int32_t maximum);
    void Value(std::int32_t value) {
        // Without a line drawn the bar moves at every instance: it is only noted.
        if (!open_ || terminal_ == nullptr) {
            value_ = value;
            return;
        }
        Redraw(value);
    }
    void Close();

    // The text of the line as it stands: the title, the phase after " - " when there is one,
    // and the percentage of the bar after ": " when the phase has a maximum.
    std::string Line() const;

private:
    void Redraw(std::int32_t value);
    void Draw();
    // The bar's value as a whole percentage of the maximum, 0 without one.
    std::int64_t Percent() const;

    std::FILE* terminal_;
    bool open_ = false;
    std::string title_;
    std::string phase_;
    std::int32_t maximum_ = 0;
    std::int32_t value_ = 0;
    std::string drawn_;
};

// Makes an interrupt (SIGINT), a request to terminate (SIGTERM), a hang-up (SIGHUP), a quit
// (SIGQUIT) or a pipe whose reader has gone (SIGPIPE) the user's cancel request: the first is
// noted, and a second one ends the process as that signal does, once the files and folders noted
// in LeftOnSignal (a new file being written, the run's library folder) are removed.
void TakeInterruptAsCancel();

namespace hostinterrupt {

// Set by the signal handler.
inline volatile std::sig_atomic_t interrupted = 0;
// Whether InterruptAfterPolls set a count.
inline bool countsPolls = false;
bool PollCounted();

}  // namespace hostinterrupt

// True once an interrupt was noted.
inline bool WasInterrupted() { return hostinterrupt::interrupted != 0; }
// One poll of the cancel request: true once an interrupt was noted. With a count set by
// InterruptAfterPolls, the poll of that number (from 0) first interrupts the process itself.
// A reader polls at every line: without a count the poll reads one flag.
inline bool PollInterrupt() {
    return hostinterrupt::countsPolls ? hostinterrupt::PollCounted() : WasInterrupted();
}

// Test control: the process sends itself the signal (SIGINT, as a user pressing Ctrl-C would
// send, or another of the cancel signals) `times` times in a row at the poll of number `polls`;
// takes it as the cancel request.
void InterruptAfterPolls(std::uint32_t polls, int signal = SIGINT, int times = 1);
