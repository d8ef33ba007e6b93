// FpuState: the recorded floating-point control state, kept with the standard <cfenv> calls.
#include "addon/host/FpuState.h"

#include <cfenv>
#include <cstdint>

namespace {

// The rounding mode as the one 32-bit word the handlers keep.
std::int32_t savedControlWord = FE_TONEAREST;

}  // namespace

void SaveFpuState() { savedControlWord = static_cast<std::int32_t>(std::fegetround()); }

void RestoreFpuState() {
    std::feclearexcept(FE_ALL_EXCEPT);
    std::fesetenv(FE_DFL_ENV);
    std::fesetround(static_cast<int>(savedControlWord));
}
