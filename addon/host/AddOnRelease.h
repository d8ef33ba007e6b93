// The release of the add-on's global state, in a fixed order of steps that other parts fill in.
#pragma once

// The steps of FreeGlobalState, in the order they run. The storey cache and the options are the
// shell's own and are released from the start; the exchange state installs its steps at
// start-up. A step not installed is skipped.
enum class ReleaseStep {
    CloseImportFile,   // the IFC file still held, its registry and import state
    ClearStoreyCache,  // the cached current storey
    FreeProjectData,   // the in-memory project data
    FreeOptions,       // the options object
};

using ReleaseStepFunc = void (*)();

// Installs (or, with null, removes) the function of a step.
void SetReleaseStep(ReleaseStep step, ReleaseStepFunc function);
// Runs the installed steps in order. Exceptions of a step pass to the caller.
void FreeGlobalState();
