// HostTerminal: the progress line on a terminal and the interrupt taken as cancel request.
#include "platform/host/HostTerminal.h"

#include <unistd.h>

#include <csignal>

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
std::uint32_t polls = 0;

extern "C" void NoteInterrupt(int signal) {
    hostinterrupt::interrupted = 1;
    std::signal(signal, SIG_DFL);
}

}  // namespace

void TakeInterruptAsCancel() {
    std::signal(SIGINT, &NoteInterrupt);
    std::signal(SIGTERM, &NoteInterrupt);
}

bool hostinterrupt::PollCounted() {
    if (polls++ == interruptAtPoll) std::raise(interruptSignal);
    return WasInterrupted();
}

void InterruptAfterPolls(std::uint32_t count, int signal) {
    TakeInterruptAsCancel();
    hostinterrupt::countsPolls = true;
    interruptAtPoll = count;
    interruptSignal = signal;
    polls = 0;
}
