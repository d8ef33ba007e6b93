// The bodies of Plinth's entries: the "ifc" file type registered for opening, its handler, release.
#pragma once

#include <cstdint>

#include "addon/host/AddOnEntries.h"

// The debug text and the three entry bodies of Plinth, for FillEntryTable.
const AddOnBodies& PlinthBodies();

// Writes its debug text and asks the host for its application kind. Kind 0 registers the file
// type (type index 1, 'TEXT', creator '?!?!', "ifc", name list and icon 32500, method mask 1:
// open) and ends the registration; other kinds register nothing and answer 0. A refused
// registration is answered at once, without ending the registration.
std::int32_t RegisterInterface();
// Installs OnOpenIfcFile for type index 1, whatever the application kind, and answers the host's
// answer; 9 when anything is thrown.
std::int32_t InstallHandlers(std::uint32_t token);
// Plinth holds nothing: answers 0.
std::int32_t ReleaseResources();
