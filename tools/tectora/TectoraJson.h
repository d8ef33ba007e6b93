// TectoraJson: the --json option, which writes the host's project as JSON when the command ends.
#pragma once

#include <string>

#include "platform/host/HostState.h"

// Writes the project of the state as JSON (UTF-8, host texts converted from code page 1252) to
// path (the value of --json), through a temporary file beside it that replaces the file only
// once it is complete. True when no file was asked for (path empty) or the write succeeded;
// false with a message in error otherwise.
bool WriteProjectJsonIfAsked(HostState& state, const std::string& path, std::string& error);
