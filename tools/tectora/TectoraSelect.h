// TectoraSelect: the --select option, which sets the host's selection before the command runs.
#pragma once

#include <string>
#include <vector>

#include "platform/host/HostState.h"

// Removes from args, and remembers, the option
//   --select TEXT            the elements selected in the host ("kind:index[@storey]", ...)
// False with a message in error when the option lacks its text.
bool TakeSelectOption(std::vector<std::string>& args, std::string& error);

// Reads the remembered text into the selection of the state. True when no selection was asked
// for or the text was read; false with the reader's message in error otherwise.
bool SelectIfAsked(HostState& state, std::string& error);

extern const char* const kTectoraSelectUsage;
