// TectoraDrafting: the --drafting option, which puts lines, arcs and circles into the project.
#pragma once

#include <string>

#include "platform/host/HostState.h"

// Reads the drafting file (AddHostDrafting's text) into the project of the state. True when no
// file was given or every line of it was read; false with a message naming the file and the line
// in error otherwise, nothing added.
bool DraftIfAsked(HostState& state, const std::string& file, std::string& error);
