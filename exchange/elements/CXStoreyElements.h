// CXStoreyElements: the host elements of each type grouped by storey, read once per export.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "addon/elements/CXElemRecord.h"

// Reads element index of the type into record 0, cleared first; false when the host reads none.
bool ReadElementRecord(ElemRecords records, std::int32_t type, std::int32_t index);

// The element indices of each type by the storey they stand on, read from the host on the
// first question about the type, so that exporting storey after storey reads each element
// once for its storey rather than once per storey. A type whose count has changed since is
// read again.
class CXStoreyElements {
public:
    // The indices (from 1, ascending) of the elements of the type, out of `count`, that the
    // host reads and that stand on the storey.
    std::span<const std::int32_t> OnStorey(std::int32_t type, std::int16_t storey,
                                           std::int32_t count);
    // The indices (from 1, ascending by storey) of the elements of the type, out of `count`,
    // that the host reads and that stand on none of the storeys (ascending storey indices).
    std::vector<std::int32_t> OffStoreys(std::int32_t type, std::span<const std::int16_t> storeys,
                                         std::int32_t count);

private:
    struct TypeElements {
        std::int32_t count = -1;
        // Parallel, ordered by storey and then index.
        std::vector<std::int16_t> storeys;
        std::vector<std::int32_t> indices;
    };

    static void Read(std::int32_t type, std::int32_t count, TypeElements* elements);

    std::unordered_map<std::int32_t, TypeElements> types_;
};
