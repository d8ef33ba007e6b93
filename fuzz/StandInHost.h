// The add-on beside the fuzz program, loaded and started once on the stand-in host for a whole run.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "platform/harness/StandInAddOn.h"

// libFuzzer keeps the coverage of a library loaded once, so the add-on stays loaded and started
// while each input gets a new project. A run whose add-on cannot start stops at once.
inline StandInAddOn& StartedAddOn() {
    static StandInAddOn addOn("libLintel.so");
    if (!addOn.Ready()) {
        std::fprintf(stderr, "the add-on cannot be started: %s\n", addOn.LastError().c_str());
        std::abort();
    }
    return addOn;
}
