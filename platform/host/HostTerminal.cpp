// HostTerminal: the progress line on a terminal and the interrupt taken as cancel request.
#include "platform/host/HostTerminal.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/vxroot/LeftOnSignal.h"

std::FILE* TerminalProgress::ErrorTerminal() {
    return ::isatty(STDERR_FILENO) == 1 ? stderr : nullptr;
}

void TerminalProgress::Open(const std::string& title) {
    open_ = true;
    title_ = title;
    phase_.clear();
    maximum_ = 0;
    value_ = 0;
    Draw();
}

void TerminalProgress::Phase(const std::string& text, std::int32_t maximum) {
    phase_ = text;
    maximum_ = maximum;
    value_ = 0;
    Draw();
}

void TerminalProgress::Redraw(std::int32_t value) {
    const std::int64_t drawnPercent = Percent();
    value_ = value;
    // A move within the same percent leaves the line as it is drawn.
    if (!drawn_.empty() && Percent() == drawnPercent) return;
    Draw();
}

std::int64_t TerminalProgress::Percent() const {
    if (maximum_ <= 0) return 0;
    const std::int64_t clamped = value_ < 0 ? 0 : value_ > maximum_ ? maximum_ : value_;
    return clamped * 100 / maximum_;
}

void TerminalProgress::Close() {
    if (open_ && terminal_ != nullptr && !drawn_.empty()) {
        std::fputs("\r\x1b[K", terminal_);
        std::fflush(terminal_);
    }
    open_ = false;
    drawn_.clear();
}

std::string TerminalProgress::Line() const {
    std::string line = title_;
    if (!phase_.empty()) line += " - " + phase_;
    if (maximum_ > 0) {
        line += ": " + std::to_string(Percent()) + "%";
    }
    return line;
}

void TerminalProgress::Draw() {
    if (!open_ || terminal_ == nullptr) return;
    std::string line = Line();
    if (line == drawn_) return;
    std::fprintf(terminal_, "\r%s\x1b[K", line.c_str());
    std::fflush(terminal_);
    drawn_ = std::move(line);
}

namespace {

std::uint32_t interruptAtPoll = 0;
int interruptSignal = SIGINT;
int interruptTimes = 1;
std::uint32_t polls = 0;

// The signals taken as the user's cancel request: an interrupt, a request to terminate, a
// hang-up of the terminal, a quit, and a pipe whose reader has gone.
constexpr int kCancelSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

// The first signal is noted as the cancel request; a second one, of any of the kinds, ends the
// run at once as the signal does, after the new files and the run's folders that a cancel would
// have removed are removed.
extern "C" void NoteInterrupt(int signal) {
    if (hostinterrupt::interrupted == 0) {
        hostinterrupt::interrupted = 1;
        return;
    }
    const int savedError = errno;
    LeftOnSignal::RemoveAll();
    struct sigaction usual {};
    usual.sa_handler = SIG_DFL;
    sigemptyset(&usual.sa_mask);
    ::sigaction(signal, &usual, nullptr);
    sigset_t only{};
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    errno = savedError;
}

}  // namespace

void TakeInterruptAsCancel() {
    struct sigaction cancel {};
    cancel.sa_handler = &NoteInterrupt;
    sigemptyset(&cancel.sa_mask);
    // A read or write that the signal interrupts goes on; the cancel is polled.
    cancel.sa_flags = SA_RESTART;
    for (const int signal : kCancelSignals) ::sigaction(signal, &cancel, nullptr);
}

bool hostinterrupt::PollCounted() {
    if (polls++ == interruptAtPoll) {
        for (int sent = 0; sent < interruptTimes; ++sent) std::raise(interruptSignal);
    }
    return WasInterrupted();
}

void InterruptAfterPolls(std::uint32_t count, int signal, int times) {
    TakeInterruptAsCancel();
    hostinterrupt::countsPolls = true;
    interruptAtPoll = count;
    interruptSignal = signal;
    interruptTimes = times;
    polls = 0;
}
