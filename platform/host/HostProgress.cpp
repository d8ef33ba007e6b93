// HostProgress: the answers to 'IPWD', 'SPRP', 'SPRV', 'CPWD' and 'CANC' on the interface slot.
#include "platform/host/HostProgress.h"

#include "platform/host/HostRequestTable.h"

namespace {

constexpr const char* kPollText = "cancel?";

}  // namespace

void ProgressEventLog::Add(std::string text) {
    SettleRun();
    settled_.push_back(Entry{std::move(text)});
}

void ProgressEventLog::SettleValue() {
    if (pollsBefore_ > 0) settled_.push_back(Entry{kPollText, pollsBefore_});
    settled_.push_back(Entry{"value " + std::to_string(value_)});
    pollsBefore_ = 0;
    hasValue_ = false;
}

void ProgressEventLog::SettleRun() {
    if (hasValue_) SettleValue();
    if (pollsAfter_ > 0) settled_.push_back(Entry{kPollText, pollsAfter_});
    pollsAfter_ = 0;
}

std::vector<std::string> ProgressEventLog::Texts() const {
    ProgressEventLog whole = *this;
    whole.SettleRun();
    std::vector<std::string> texts;
    for (const Entry& entry : whole.settled_) {
        texts.insert(texts.end(), static_cast<std::size_t>(entry.count), entry.text);
    }
    return texts;
}

namespace {

using tectora::FourCc;

HostProgressWindow& Window(HostState& state) { return state.Part<HostProgressWindow>(); }

std::string Text(const void* text) { return text != nullptr ? static_cast<const char*>(text) : ""; }

std::int32_t Number(const void* number) {
    return number != nullptr ? *static_cast<const std::int32_t*>(number) : 0;
}

std::int32_t OpenWindow(HostState& state, std::uint32_t, void* title, void*) {
    HostProgressWindow& window = Window(state);
    if (window.refuseOpens > 0) {
        --window.refuseOpens;
        window.events.Add("refused " + Text(title));
        return kHostErrorProgressRefused;
    }
    window.open = true;
    window.title = Text(title);
    window.events.Add("open " + window.title);
    window.terminal.Open(window.title);
    return tectora::kNoError;
}

std::int32_t SetPhase(HostState& state, std::uint32_t, void* phase, void* maximum) {
    HostProgressWindow& window = Window(state);
    window.phase = Text(phase);
    window.maximum = Number(maximum);
    window.events.Add("phase " + window.phase + " " + std::to_string(window.maximum));
    window.terminal.Phase(window.phase, window.maximum);
    return tectora::kNoError;
}

std::int32_t SetValue(HostState& state, std::uint32_t, void* value, void*) {
    HostProgressWindow& window = Window(state);
    window.value = Number(value);
    ++window.values;
    window.events.Value(window.value);
    window.terminal.Value(window.value);
    return tectora::kNoError;
}

std::int32_t CloseWindow(HostState& state, std::uint32_t, void*, void*) {
    HostProgressWindow& window = Window(state);
    window.open = false;
    window.events.Add("close");
    window.terminal.Close();
    return tectora::kNoError;
}

std::int32_t CancelTest(HostState& state, std::uint32_t, void*, void*) {
    HostProgressWindow& window = Window(state);
    window.events.Poll();
    if ((window.cancelAfterPolls >= 0 && window.polls >= window.cancelAfterPolls) ||
        PollInterrupt()) {
        window.cancelled = true;
        return tectora::APIERR_USERCANCEL;
    }
    ++window.polls;
    return tectora::kNoError;
}

constexpr int kSlot = tectora::kSlotInterfaceRequest;

const bool kProgressInstalled = InstallHostRequest(kSlot, FourCc("IPWD"), &OpenWindow) &&
                                InstallHostRequest(kSlot, FourCc("SPRP"), &SetPhase) &&
                                InstallHostRequest(kSlot, FourCc("SPRV"), &SetValue) &&
                                InstallHostRequest(kSlot, FourCc("CPWD"), &CloseWindow) &&
                                InstallHostRequest(kSlot, FourCc("CANC"), &CancelTest);

}  // namespace
