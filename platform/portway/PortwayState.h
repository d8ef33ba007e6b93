// PortwayState: the library's process-wide settings, failure switches and object counts.
#pragma once

#include <cstdint>
#include <string>

#include "platform/portway/PortwayControl.h"

namespace Portway {

// The folder of special location `which`, or "" when it is not set.
std::string SpecialFolder(std::int32_t which);

// True when a failure of this kind is pending; the pending count drops by one.
bool TakeFault(FaultKind kind);

void CountObjectMade();
void CountChannelMade();
void CountObjectGone();
void CountFactoryCall();

}  // namespace Portway
