// The host's open project: its elements, storeys and attribute tables, kept consistent.
#pragma once

#include <iosfwd>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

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

    // Removes a storey with every element on it (and the openings of its walls); the storeys
    // and elements beyond it are renumbered. Answers the storey table's answer; nothing is
    // removed when it refuses.
    std::uint32_t DeleteStorey(std::int16_t index);
};

// Converts a text of the host (code page 1252, as host records hold it) to the UTF-8 of JSON.
using HostTextToUtf8 = std::string (*)(std::string_view hostText);

// The key of an element type in the JSON: "wall", "door", ... and "type-<id>" for the others.
std::string HostTypeKey(std::int32_t type);

// The project as JSON: storeys, elements by type with their main fields, attributes; host texts
// through toUtf8.
nlohmann::ordered_json HostProjectJson(const HostProject& project, HostTextToUtf8 toUtf8);

// A further member of the JSON dump that another area of the host adds from a file of its own
// (for example its library parts): the function answers the member's value.
// Members follow the project's, sorted by key; a later install under a key replaces the first.
using HostJsonSection = nlohmann::ordered_json (*)(HostState& state, HostTextToUtf8 toUtf8);
bool InstallHostJsonSection(const char* key, HostJsonSection section);
// The project of the state and every installed member as indented JSON text: doubles written
// so that they read back exactly, non-finite ones as null.
std::string HostStateJson(HostState& state, HostTextToUtf8 toUtf8);
// The same value before it is written, for a tool that adds members of its own.
nlohmann::ordered_json HostStateJsonValue(HostState& state, HostTextToUtf8 toUtf8);
// Writes a value as HostStateJson does.
std::string DumpHostJson(const nlohmann::ordered_json& json);
// Writes a value as DumpHostJson does, straight into the stream: the text of the whole dump is
// never held in memory.
void WriteHostJson(const nlohmann::ordered_json& json, std::ostream& out);
