// TectoraControls: applying the interrupt, write-limit and file-call controls.
#include "tools/tectora/TectoraControls.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/host/HostTerminal.h"
#include "platform/portway/PortwayControl.h"

namespace {

struct CallName {
    std::string_view name;
    SystemFiles::FileCallKind kind;
};

constexpr CallName kCalls[] = {
    {"open:", SystemFiles::FileCallKind::Open},      {"read:", SystemFiles::FileCallKind::Read},
    {"fsync:", SystemFiles::FileCallKind::Sync},     {"write:", SystemFiles::FileCallKind::Write},
    {"attr:", SystemFiles::FileCallKind::Attribute}, {"mode:", SystemFiles::FileCallKind::Mode},
    {"move:", SystemFiles::FileCallKind::Move},      {"remove:", SystemFiles::FileCallKind::Remove},
    {"part:", SystemFiles::FileCallKind::PartRead},  {"stat:", SystemFiles::FileCallKind::Status},
    {"print:", SystemFiles::FileCallKind::Print},
};

// The text of a call as ReadFileCallText reads it ("read:3").
std::string CallText(const FileCallFailure& failure) {
    for (const CallName& call : kCalls) {
        if (call.kind == failure.kind) {
            return std::string(call.name) + std::to_string(failure.number);
        }
    }
    return std::to_string(failure.number);
}

// The number after the name that begins the text ("open:" in "open:3"); nothing when the text
// begins otherwise or what follows the name is not a whole number alone.
std::optional<std::uint32_t> NumberAfter(const std::string& text, std::string_view name) {
    if (text.rfind(name, 0) != 0) return std::nullopt;
    const char* first = text.data() + name.size();
    const char* last = text.data() + text.size();
    std::uint32_t number = 0;
    const auto [end, failed] = std::from_chars(first, last, number);
    if (first == last || failed != std::errc{} || end != last) return std::nullopt;
    return number;
}

}  // namespace

bool ReadFileCallText(const std::string& text, FileCallFailure& failure) {
    for (const CallName& call : kCalls) {
        if (text.rfind(call.name, 0) != 0) continue;
        const std::optional<std::uint32_t> number = NumberAfter(text, call.name);
        if (!number || *number == 0) return false;
        failure.kind = call.kind;
        failure.number = *number;
        return true;
    }
    return false;
}

bool ReadSignalText(const std::string& text, TestControls& controls) {
    struct SignalName {
        std::string_view name;
        int signal;
    };
    static constexpr SignalName kSignals[] = {{"INT:", SIGINT},
                                              {"TERM:", SIGTERM},
                                              {"HUP:", SIGHUP},
                                              {"QUIT:", SIGQUIT},
                                              {"PIPE:", SIGPIPE}};
    for (const SignalName& named : kSignals) {
        if (text.rfind(named.name, 0) != 0) continue;
        const std::optional<std::uint32_t> polls = NumberAfter(text, named.name);
        if (!polls) return false;
        controls.interruptAfterPolls = *polls;
        controls.interruptSignal = named.signal;
        return true;
    }
    return false;
}

std::string FileCallTextForms() {
    std::string forms;
    for (const CallName& call : kCalls) {
        if (!forms.empty()) forms += &call == std::end(kCalls) - 1 ? " or " : ", ";
        forms += std::string(call.name) + "N";
    }
    return forms;
}

namespace {

// The file calls asked for the run, as the note at its end reads them.
TestControls& CallsOfTheRun() {
    static TestControls controls;
    return controls;
}

void PrintUnreachedFileCalls() { std::fputs(UnreachedFileCalls(CallsOfTheRun()).c_str(), stderr); }

}  // namespace

void ApplyTestControls(const TestControls& controls) {
    TakeInterruptAsCancel();
    if (controls.interruptAfterPolls) {
        InterruptAfterPolls(*controls.interruptAfterPolls, controls.interruptSignal,
                            controls.interruptTimes);
    }
    if (controls.writeLimit) Portway::FailWritesAfter(*controls.writeLimit);
    for (const FileCallFailure& failure : controls.failFileCalls) {
        SystemFiles::FailCallNumber(failure.kind, failure.number);
    }
    for (const FileCallFailure& interruption : controls.interruptFileCalls) {
        SystemFiles::InterruptCallNumber(interruption.kind, interruption.number);
    }
    if (controls.failFileCalls.empty() && controls.interruptFileCalls.empty()) return;
    // Registered before anything the run does at its exit (the removal of its library folder),
    // so that it is said after all of it.
    CallsOfTheRun().failFileCalls = controls.failFileCalls;
    CallsOfTheRun().interruptFileCalls = controls.interruptFileCalls;
    std::atexit(&PrintUnreachedFileCalls);
}

std::string UnreachedFileCalls(const TestControls& controls) {
    std::string lines;
    const auto note = [&lines](const char* option, const FileCallFailure& call) {
        if (!SystemFiles::IsCallFailurePending(call.kind)) return;
        lines += std::string("tectora: ") + option + " " + CallText(call) +
                 " was not reached: the run made fewer calls of the kind\n";
    };
    for (const FileCallFailure& call : controls.failFileCalls) note("--fail-file-call", call);
    for (const FileCallFailure& call : controls.interruptFileCalls) {
        note("--interrupt-file-call", call);
    }
    return lines;
}
