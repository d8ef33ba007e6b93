// TectoraControls: applying the interrupt and write-limit controls.
#include "tools/tectora/TectoraControls.h"

#include "platform/host/HostTerminal.h"
#include "platform/portway/PortwayControl.h"

void ApplyTestControls(const TestControls& controls) {
    TakeInterruptAsCancel();
    if (controls.interruptAfterPolls) {
        InterruptAfterPolls(*controls.interruptAfterPolls, controls.interruptSignal);
    }
    if (controls.writeLimit) Portway::FailWritesAfter(*controls.writeLimit);
}
