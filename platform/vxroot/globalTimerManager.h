// Named timers that only measure: the add-ons start and stop them, nothing depends on them.
#pragma once

#include <cstdint>

class globalTimerManager {
public:
    // Starts (or restarts) timer number timer; numbers below 0 are ignored.
    static void Start(std::int32_t timer);
    // Stops the timer and adds the time since its start to its total.
    static void Stop(std::int32_t timer);
    // The timer's total in seconds; 0 for a timer never stopped.
    static double TotalSeconds(std::int32_t timer);
    static void ResetAll();
    // Gives the timer a name (a null name clears it); numbers below 0 are ignored.
    static void SetName(std::int32_t timer, const char* name);
    // The timer's name; empty for a timer without one.
    static const char* Name(std::int32_t timer);
};
