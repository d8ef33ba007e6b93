// GridDumps: the part of a project dump that a design grid makes, compared across runs.
#pragma once

#include <nlohmann/json.hpp>
#include <regex>

// The storeys, elements and library parts of the dump, the running number of the generated
// part's name masked.
inline nlohmann::ordered_json ComparedGridPart(const nlohmann::ordered_json& dump) {
    nlohmann::ordered_json part;
    part["storeys"] = dump.at("storeys");
    part["elements"] = dump.at("elements");
    part["libraryParts"] = dump.at("libraryParts");
    return nlohmann::ordered_json::parse(
        std::regex_replace(part.dump(), std::regex("(IFC151[A-Z]{2})[0-9]+"), "$1#"));
}
