// TectoraControls: applying the interrupt, write-limit and file-call controls.
#include "tools/tectora/TectoraControls.h"

#include <charconv>
#include <string_view>

#include "platform/host/HostTerminal.h"
#include "platform/portway/PortwayControl.h"

bool ReadFileCallText(const std::string& text, FileCallFailure& failure) {
    struct CallName {
        std::string_view name;
        SystemFiles::FileCallKind kind;
    };
    static constexpr CallName kCalls[] = {{"open:", SystemFiles::FileCallKind::Open},
                                          {"read:", SystemFiles::FileCallKind::Read},
                                          {"fsync:", SystemFiles::FileCallKind::Sync},
                                          {"part:", SystemFiles::FileCallKind::PartRead}};
    for (const CallName& call : kCalls) {
        if (text.rfind(call.name, 0) != 0) continue;
        const char* first = text.data() + call.name.size();
        const char* last = text.data() + text.size();
        std::uint32_t number = 0;
        const auto [end, failed] = std::from_chars(first, last, number);
        if (first == last || failed != std::errc{} || end != last || number == 0) return false;
        failure.kind = call.kind;
        failure.number = number;
        return true;
    }
    return false;
}

void ApplyTestControls(const TestControls& controls) {
    TakeInterruptAsCancel();
    if (controls.interruptAfterPolls) {
        InterruptAfterPolls(*controls.interruptAfterPolls, controls.interruptSignal);
    }
    if (controls.writeLimit) Portway::FailWritesAfter(*controls.writeLimit);
    if (controls.failFileCall) {
        SystemFiles::FailCallNumber(controls.failFileCall->kind, controls.failFileCall->number);
    }
}
