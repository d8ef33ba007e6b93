// Reference-counted start and end of the toolkit's process-wide state.
#pragma once

#include <cstdint>

// The first call builds the instance-type registry; later calls only count. The scanner's
// character tables are built at compile time and need no start.
void IFC_ToolkitInit();
// Counts a release; the last one frees the instance-type registry and empties the default log
// and, when it is another log, the current log. A release without a start does nothing.
void IFC_ToolkitExit();
// Number of starts not yet released.
std::uint32_t IFC_ToolkitUsers() noexcept;
