// CXSkippedPlace: where a record that the read of a file could not read stood in that file.
#pragma once

#include <cstdint>

// Its instance number (0 for a text that began with none) and the line it began on.
struct CXSkippedPlace {
    std::uint32_t number = 0;
    std::uint32_t line = 0;
    bool operator==(const CXSkippedPlace&) const = default;
};
