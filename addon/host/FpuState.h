// FpuState: saving the floating-point control state on entry and restoring it after a failure.
#pragma once

// Records the current rounding mode without changing it; the handlers call it on entry.
void SaveFpuState();
// Resets the floating-point environment (pending exception flags cleared, default modes), then
// applies the rounding mode that SaveFpuState recorded. Before any save it restores the default.
void RestoreFpuState();
