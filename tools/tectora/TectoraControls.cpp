// TectoraControls: declaring and applying the interrupt and write-limit controls.
#include "tools/tectora/TectoraControls.h"

#include "platform/host/HostTerminal.h"
#include "platform/portway/PortwayControl.h"
#include "tools/tectora/TectoraCommandLine.h"

void AddInterruptOption(CLI::App& command, TestControls& controls) {
    TectoraCommandLine::AddNumberOption(
        command, "--interrupt-after-polls",
        [&controls](std::uint32_t polls) { controls.interruptAfterPolls = polls; },
        "interrupt the tool at its cancel poll N (from 0), as Ctrl-C then would");
}

void AddWriteLimitOption(CLI::App& command, TestControls& controls) {
    TectoraCommandLine::AddNumberOption(
        command, "--write-limit", [&controls](std::uint32_t bytes) { controls.writeLimit = bytes; },
        "make the host's file channels fail, as a full disk does, once they have written N bytes");
}

void ApplyTestControls(const TestControls& controls) {
    TakeInterruptAsCancel();
    if (controls.interruptAfterPolls) InterruptAfterPolls(*controls.interruptAfterPolls);
    if (controls.writeLimit) Portway::FailWritesAfter(*controls.writeLimit);
}
