// EntryFlag: the entry flag over the host call layer.
#include "addon/elements/EntryFlag.h"

#include "addon/host/HostCalls.h"

std::int32_t SetEntryFlag(bool mainHost) { return Host_Addon_SetEntryFlag(mainHost); }
