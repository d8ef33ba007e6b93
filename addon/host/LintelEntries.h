// The bodies of Lintel's entries: registration by application kind, handlers, release.
#pragma once

#include <cstdint>

#include "addon/host/AddOnEntries.h"

// The debug text and the three entry bodies of Lintel, for FillEntryTable.
const AddOnBodies& LintelBodies();

// Registers, by the host's application kind: kind 0 the file type (method mask 8), menu 32501,
// the end of registration and the module command 'IFCI' version 1; kind 2 the file type (mask
// 16); other kinds nothing. Stops at the first non-zero answer and answers it.
std::int32_t RegisterInterface();
// Sets initialised and installs the file-type handler; for the full application also the menu,
// project-event (mask 0x7F) and 'IFCI' handlers. Answers the first non-zero host answer, or
// APIERR_FAILURE after an exception.
std::int32_t InstallHandlers(std::uint32_t token);
// Frees the global state and clears initialised; APIERR_FAILURE after an exception (initialised
// then stays set).
std::int32_t ReleaseResources();
