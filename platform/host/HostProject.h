// The host's open project: its elements, storeys and attribute tables, kept consistent.
#pragma once

#include <string>

#include "platform/host/HostAttributeTables.h"
#include "platform/host/HostElementStore.h"
#include "platform/host/HostState.h"
#include "platform/host/HostStoreyTable.h"

// One project as the simulated host holds it, a part of the host's state
// (state.Part<HostProject>()). Renumbered storeys are passed on to the storey index of every
// element. Copying a project is not allowed: the storey hook refers to it.
class HostProject : public HostStatePart {
public:
    HostProject();
    HostProject(const HostProject&) = delete;
    HostProject& operator=(const HostProject&) = delete;

    HostElementStore elements;
    HostStoreyTable storeys;
    HostAttributeTables attributes;
};

// The project as indented JSON: storeys, elements by type with their main fields, attributes.
std::string HostProjectJson(const HostProject& project);

// A further member of the JSON dump that another area of the host adds from a file of its own
// (for example its library parts): the function answers the member's value as JSON text.
// Members follow the project's, sorted by key; a later install under a key replaces the first.
using HostJsonSection = std::string (*)(HostState& state);
bool InstallHostJsonSection(const char* key, HostJsonSection section);
// The project of the state and every installed member.
std::string HostStateJson(HostState& state);
