// HostProgress: the answers to 'IPWD', 'SPRP', 'SPRV', 'CPWD' and 'CANC' on the interface slot.
#include "platform/host/HostProgress.h"

#include <cstring>
#include <string_view>

#include "platform/host/HostRequestTable.h"

namespace {

using tectora::FourCc;

constexpr std::string_view kPollEvent = "cancel?";
constexpr std::string_view kValueEvent = "value ";

HostProgressWindow& Window(HostState& state) { return state.Part<HostProgressWindow>(); }

std::string Text(const void* text) { return text != nullptr ? static_cast<const char*>(text) : ""; }

std::int32_t Number(const void* number) {
    return number != nullptr ? *static_cast<const std::int32_t*>(number) : 0;
}

std::int32_t OpenWindow(HostState& state, int, void* title, void*) {
    HostProgressWindow& window = Window(state);
    if (window.refuseOpens > 0) {
        --window.refuseOpens;
        window.events.push_back("refused " + Text(title));
        return kHostErrorProgressRefused;
    }
    window.open = true;
    window.title = Text(title);
    window.events.push_back("open " + window.title);
    window.terminal.Open(window.title);
    return tectora::kNoError;
}

std::int32_t SetPhase(HostState& state, int, void* phase, void* maximum) {
    HostProgressWindow& window = Window(state);
    window.phase = Text(phase);
    window.maximum = Number(maximum);
    window.events.push_back("phase " + window.phase + " " + std::to_string(window.maximum));
    window.terminal.Phase(window.phase, window.maximum);
    return tectora::kNoError;
}

// The texts are told apart by their length and first bytes, at every line of a read.
bool IsPollEvent(const std::string& event) {
    return event.size() == kPollEvent.size() &&
           std::memcmp(event.data(), kPollEvent.data(), kPollEvent.size()) == 0;
}

bool IsValueEvent(const std::string& event) {
    return event.size() >= kValueEvent.size() &&
           std::memcmp(event.data(), kValueEvent.data(), kValueEvent.size()) == 0;
}

// Writes value's decimal text into text. A bar moves forward by a little: the text of a larger
// value is the last one with the difference added from the right, which mostly changes one or
// two digits.
void WriteValueText(HostProgressWindow::ValueText& text, std::int32_t value) {
    if (value == text.value) return;
    if (text.value >= 0 && value > text.value) {
        std::uint32_t add = static_cast<std::uint32_t>(value - text.value);
        int i = text.length - 1;
        while (add != 0 && i >= 0) {
            const std::uint32_t sum = static_cast<std::uint32_t>(text.digits[i] - '0') + add % 10;
            add = add / 10 + sum / 10;
            text.digits[i--] = static_cast<char>('0' + sum % 10);
        }
        if (add == 0) {
            text.value = value;
            return;
        }
        // The text grows by digits on the left: written afresh below.
    }
    char reversed[11];
    int count = 0;
    std::uint32_t rest = value < 0 ? 0u - static_cast<std::uint32_t>(value)
                                   : static_cast<std::uint32_t>(value);
    do {
        reversed[count++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    int length = 0;
    if (value < 0) text.digits[length++] = '-';
    while (count > 0) text.digits[length++] = reversed[--count];
    text.length = static_cast<std::uint8_t>(length);
    text.value = value;
}

std::int32_t SetValue(HostState& state, int, void* value, void*) {
    HostProgressWindow& window = Window(state);
    window.value = Number(value);
    ++window.values;
    // A reader moves the bar and polls at every line: in a run of bar moves and polls in turn
    // the log keeps the first pair and the last move with its poll, so a long read leaves a few
    // texts.
    std::vector<std::string>& events = window.events;
    const std::size_t n = events.size();
    if (n >= 3 && IsPollEvent(events[n - 1]) && IsValueEvent(events[n - 2]) &&
        IsPollEvent(events[n - 3])) {
        events.pop_back();
    } else if (n == 0 || !IsValueEvent(events.back())) {
        events.emplace_back(kValueEvent);
    }
    WriteValueText(window.valueText, window.value);
    // The number is written over the last one, which mostly has as many digits.
    const std::size_t length = window.valueText.length;
    std::string& event = events.back();
    if (event.size() != kValueEvent.size() + length) event.resize(kValueEvent.size() + length);
    char* out = event.data() + kValueEvent.size();
    for (std::size_t i = 0; i < length; ++i) out[i] = window.valueText.digits[i];
    window.terminal.Value(window.value);
    return tectora::kNoError;
}

std::int32_t CloseWindow(HostState& state, int, void*, void*) {
    HostProgressWindow& window = Window(state);
    window.open = false;
    window.events.push_back("close");
    window.terminal.Close();
    return tectora::kNoError;
}

std::int32_t CancelTest(HostState& state, int, void*, void*) {
    HostProgressWindow& window = Window(state);
    window.events.emplace_back(kPollEvent);
    if ((window.cancelAfterPolls >= 0 && window.polls >= window.cancelAfterPolls) ||
        PollInterrupt()) {
        window.cancelled = true;
        return tectora::APIERR_USERCANCEL;
    }
    ++window.polls;
    return tectora::kNoError;
}

constexpr int kSlot = tectora::kSlotInterfaceRequest;

const bool kInstalled = InstallHostRequest(kSlot, FourCc("IPWD"), &OpenWindow) &&
                        InstallHostRequest(kSlot, FourCc("SPRP"), &SetPhase) &&
                        InstallHostRequest(kSlot, FourCc("SPRV"), &SetValue) &&
                        InstallHostRequest(kSlot, FourCc("CPWD"), &CloseWindow) &&
                        InstallHostRequest(kSlot, FourCc("CANC"), &CancelTest);

}  // namespace
