// PortwayState: the library's process-wide settings, failure switches and object counts.
#pragma once

#include <cstdint>
#include <string>

#include "platform/portway/PortwayControl.h"

namespace Portway {

// The folder of special location `which`, or "" when it is not set.
std::string SpecialFolder(std::int32_t which);

// The folders found or made during the run are not looked for again: true when the folder at
// that path was remembered. Setting a special folder forgets them all.
bool IsKnownFolder(const std::string& path);
void RememberFolder(const std::string& path);

// True when a failure of this kind is pending; the pending count drops by one.
bool TakeFault(FaultKind kind);

// How many of `count` bytes a channel may write now under the write limit; the bytes are
// counted as written.
std::uint32_t TakeWriteBudget(std::uint32_t count);

void CountObjectMade();
void CountChannelMade();
void CountObjectGone();
void CountFactoryCall();

}  // namespace Portway
