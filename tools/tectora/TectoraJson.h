// TectoraJson: the --json option, which writes the host's project as JSON when the command ends.
#pragma once

#include <string>
#include <string_view>

#include "platform/host/HostState.h"

// A host text (code page 1252) as UTF-8: each byte becomes the character the page gives it, a
// byte without one U+FFFD.
std::string Utf8FromHostText(std::string_view hostText);

// Writes the project of the state as JSON (UTF-8, host texts converted from code page 1252) to
// path (the value of --json), through a temporary file beside it that replaces the file only
// once it is complete. True when no file was asked for (path empty) or the write succeeded;
// false with a message in error otherwise.
bool WriteProjectJsonIfAsked(HostState& state, const std::string& path, std::string& error);
