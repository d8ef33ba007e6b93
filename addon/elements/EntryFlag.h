// EntryFlag: telling the host at the start of a call whether it runs as the full application.
#pragma once

#include <cstdint>

// Forwards the flag to the host; answers the host's code.
std::int32_t SetEntryFlag(bool mainHost);
