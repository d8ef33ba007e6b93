// The module file of the Lintel library: its two exports and the attach and detach steps.
#include "addon/host/AddOnModule.h"
#include "addon/host/LintelEntries.h"

ADDON_MODULE_EXPORTS(LintelBodies)
