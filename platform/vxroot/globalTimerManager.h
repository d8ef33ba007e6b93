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
};
