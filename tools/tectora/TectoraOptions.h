// The command line of the tectora tool: the command and its options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TectoraOptions {
    std::string command;              // "info"
    std::vector<std::string> addOns;  // --addon PATH, in order; empty: the built add-ons
    std::uint32_t kind = 0;           // --kind N: the application kind answered to 'APPL'
};

// Parses argv; nothing with a message in error when the command line is wrong.
std::optional<TectoraOptions> ParseTectoraOptions(const std::vector<std::string>& args,
                                                  std::string& error);

// The add-ons loaded when none is given: Lintel and, once it is built, Plinth, beside the tool.
std::vector<std::string> DefaultAddOns();

extern const char* const kTectoraUsage;
