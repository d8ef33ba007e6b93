// TectoraJson: the --json option, which writes the host's project as JSON when the command ends.
#pragma once

#include <string>
#include <vector>

#include "platform/host/HostState.h"

// Removes from args, and remembers, the option
//   --json FILE              write the project (storeys, elements, attributes) as JSON to FILE
// False with a message in error when the option lacks its file.
bool TakeJsonOption(std::vector<std::string>& args, std::string& error);

// Writes the project of the state to the remembered file, through a temporary file beside it
// that replaces the file only once it is complete. True when no file was asked for or the
// write succeeded; false with a message in error otherwise.
bool WriteProjectJsonIfAsked(HostState& state, std::string& error);

extern const char* const kTectoraJsonUsage;
