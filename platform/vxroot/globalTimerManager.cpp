// Named timers that only measure: the add-ons start and stop them, nothing depends on them.
#include "platform/vxroot/globalTimerManager.h"

#include <chrono>
#include <map>
#include <string>

namespace {

struct Timer {
    std::chrono::steady_clock::time_point started;
    bool running = false;
    double totalSeconds = 0.0;
    std::string name;
};

std::map<std::int32_t, Timer>& TheTimers() {
    static std::map<std::int32_t, Timer> timers;
    return timers;
}

}  // namespace

void globalTimerManager::Start(std::int32_t timer) {
    if (timer < 0) return;
    Timer& entry = TheTimers()[timer];
    entry.started = std::chrono::steady_clock::now();
    entry.running = true;
}

void globalTimerManager::Stop(std::int32_t timer) {
    auto found = TheTimers().find(timer);
    if (found == TheTimers().end() || !found->second.running) return;
    const std::chrono::duration<double> elapsed =
        std::chrono::steady_clock::now() - found->second.started;
    found->second.totalSeconds += elapsed.count();
    found->second.running = false;
}

double globalTimerManager::TotalSeconds(std::int32_t timer) {
    auto found = TheTimers().find(timer);
    return found == TheTimers().end() ? 0.0 : found->second.totalSeconds;
}

void globalTimerManager::ResetAll() { TheTimers().clear(); }

void globalTimerManager::SetName(std::int32_t timer, const char* name) {
    if (timer < 0) return;
    TheTimers()[timer].name = name != nullptr ? name : "";
}

const char* globalTimerManager::Name(std::int32_t timer) {
    auto found = TheTimers().find(timer);
    return found == TheTimers().end() ? "" : found->second.name.c_str();
}
