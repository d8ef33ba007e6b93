// CXSkippedPlace: where a record that the read of a file could not read stood in that file.
#pragma once

#include <cstdint>

// Its instance number (0 for a text that began with none) and the line it began on. For a number
// the file gives to more than one record (`repeated`), the number and line 0: the read kept only
// the last record of the number, and the earlier ones are not in the model.
struct CXSkippedPlace {
    std::uint32_t number = 0;
    std::uint32_t line = 0;
    bool repeated = false;
    bool operator==(const CXSkippedPlace&) const = default;
};
