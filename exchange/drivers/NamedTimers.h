// NamedTimers: the start of the host's named timers that a site import or export runs.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/vxroot/globalTimerManager.h"

// Resets every timer, names timers 0, 1, ... after the list and starts timer 0.
inline void StartNamedTimers(std::initializer_list<const char*> names) {
    globalTimerManager::ResetAll();
    std::int32_t timer = 0;
    for (const char* name : names) globalTimerManager::SetName(timer++, name);
    globalTimerManager::Start(0);
}
