// HostOpeningParts: the door and window parts an installed library holds before any run, with
// the parameters of their property sets.
#pragma once

#include "platform/host/HostLibrary.h"

// Adds the door and window parts "IFC_SimpleDoor" ... "IFC_WindowSliding" to the library, marked
// as set up with it. Each part has one parameter per short name of its property set (A and B
// are the part's own sizes); the simple door and window have none. Parts of those names already
// in the library are not added again.
void AddOpeningParts(HostLibrary& library);
