// The release of the add-on's global state, in a fixed order of steps that other parts fill in.
#include "addon/host/AddOnRelease.h"

#include <array>

#include "addon/elements/Storeys.h"
#include "addon/ui/CXOptions.h"

namespace {

constexpr std::size_t kStepCount = 4;

// The steps of the shell's own state are there from the start; the exchange state installs the
// others.
std::array<ReleaseStepFunc, kStepCount>& TheSteps() {
    static std::array<ReleaseStepFunc, kStepCount> steps{nullptr, &ClearStoreyCache, nullptr,
                                                         &FreeOptions};
    return steps;
}

}  // namespace

void SetReleaseStep(ReleaseStep step, ReleaseStepFunc function) {
    TheSteps()[static_cast<std::size_t>(step)] = function;
}

void FreeGlobalState() {
    for (ReleaseStepFunc function : TheSteps()) {
        if (function != nullptr) function();
    }
}
