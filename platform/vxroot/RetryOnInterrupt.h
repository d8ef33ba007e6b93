// RetryOnInterrupt: a system call made again for as long as a signal interrupts it.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <system_error>

// Makes the call until it answers anything but -1 with errno EINTR, and answers that. A signal
// that arrives while a read, write, flush or open waits interrupts it before it did anything, so
// the same call is simply made again; what the signal asked for is seen at the next poll.
// Not for close (CloseOnce): the system releases the descriptor even when close answers EINTR.
template <typename Call>
auto RetryOnInterrupt(Call&& call) -> decltype(call()) {
    for (;;) {
        const auto answer = call();
        if (answer != -1 || errno != EINTR) return answer;
    }
}

// The same for a call that reports its failure in `failure` (the file system library's calls):
// made, with `failure` cleared, until `failure` is anything but an interruption (EINTR).
template <typename Call>
auto RetryOnInterrupt(std::error_code& failure, Call&& call) -> decltype(call()) {
    for (;;) {
        failure.clear();
        auto answer = call();
        if (failure != std::errc::interrupted) return answer;
    }
}

// Closes the descriptor once; 0, or -1 with errno set. A close a signal interrupts (EINTR) has
// released the descriptor all the same, and making it again could close another file opened
// since under the same number: it answers 0.
inline int CloseOnce(int descriptor) { return ::close(descriptor) == 0 || errno == EINTR ? 0 : -1; }
