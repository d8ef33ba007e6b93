// The options of the tool's commands that run the add-ons on the simulated host.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TectoraOptions {
    // The global options, taken by every host command.
    std::string dialogs;                // --dialogs SCRIPT: answers to the add-ons' dialogs
    std::string libraryFolder;          // --library-folder PATH
    std::string optionsFolder;          // --options-folder PATH
    std::string json;                   // --json FILE: the project written as JSON at the end
    std::string drafting;               // --drafting FILE: lines, arcs and circles put in first
    std::optional<std::string> select;  // --select TEXT: the host's selection before the command
    std::optional<std::int64_t> clock;  // --clock: the fixed time, seconds since 1970 (UTC)
    std::optional<std::uint32_t> guidSeed;  // --guid-seed N: the first word of the first GUID
    std::uint16_t hostVersionCode = 3;      // --host-version CODE,RELEASE: answered to 'APPL'
    std::uint16_t hostRelease = 15;
    // The options of the commands that load add-ons.
    std::vector<std::string> addOns;  // --addon PATH, in order; empty: the built add-ons
    std::uint32_t kind = 0;           // --kind N: the application kind answered to 'APPL'
};

// The add-ons loaded when none is given: Lintel and, once it is built, Plinth, beside the tool.
std::vector<std::string> DefaultAddOns();
