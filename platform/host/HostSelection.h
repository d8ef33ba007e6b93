// HostSelection: the elements selected in the simulated host, set by a test or the command line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/HostState.h"

// One selected element as the host lists it: its selection kind, its element index and the
// storey it stands on.
struct HostSelectionEntry {
    std::int32_t kind = 0;
    std::int32_t index = 0;
    std::int16_t storey = 0;
    bool operator==(const HostSelectionEntry&) const = default;
};

// The selection, a part of the host's state (state.Part<HostSelection>()). The selection slot
// answers the info kind and, with info kind 1, every entry; with another info kind only the
// entries on the current storey. No entry to answer gives APIERR_NOSELECTION.
struct HostSelection : HostStatePart {
    std::uint32_t infoKind = 1;
    std::vector<HostSelectionEntry> entries;
};

// Reads a selection text: entries "kind:index" or "kind:index@storey" separated by commas or
// blanks, optionally after "walk=N;" giving the info kind (1 when absent). False, with the
// selection unchanged and error naming the entry, for anything else.
//   "1:12, 30:4, 33:2@1"     "walk=2; 5:1@0 5:2@1"
bool ParseHostSelection(std::string_view text, HostSelection& selection, std::string* error);

// The words of a selection text, between commas and blanks (views into text).
std::vector<std::string_view> HostSelectionWords(std::string_view text);
// Reads one entry, "kind:index" or "kind:index@storey"; false for anything else.
bool ReadHostSelectionEntry(std::string_view word, HostSelectionEntry& entry);
