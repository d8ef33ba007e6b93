// TectoraSelect: the --select option, which sets the host's selection before the command runs.
#pragma once

#include <optional>
#include <string>

#include "platform/host/HostState.h"

// Reads the text of --select ("kind:index[@storey]", ...) into the selection of the state.
// True when no selection was asked for or the text was read; false with the reader's message in
// error otherwise.
bool SelectIfAsked(HostState& state, const std::optional<std::string>& text, std::string& error);
