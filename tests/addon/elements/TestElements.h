// TestElements: walls and the doors and windows in them, made in the simulated host for the tests
// of element records.
#pragma once

#include <cstdint>
#include <cstring>

#include "addon/elements/CXElemRecord.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"

// Creates a wall from (x1, y1) to (x2, y2) through a record from the host's defaults; its index,
// -1 when the host refuses it.
inline std::int32_t CreateTestWall(double x1, double y1, double x2, double y2) {
    ElemRecords records = AllocRecords(1);
    GetElementDefaults(records, 0, WallTypeId(), false);
    const double line[4] = {x1, y1, x2, y2};
    std::memcpy(GetRecordPtr(records, 0)->element + 208, line, sizeof line);
    const std::int32_t index =
        CreateRecordElement(records, 0) == 0 ? GetRecordIndex(records, 0) : -1;
    FreeRecords(&records);
    return index;
}

// Creates a door or window (type) of the host's defaults in the wall of that index; its index,
// -1 when the host refuses it.
inline std::int32_t CreateTestOpening(std::int32_t type, std::int32_t wall) {
    ElemRecords records = AllocRecords(1);
    GetElementDefaults(records, 0, type, false);
    SetRecordOwnerIndex(records, 0, wall);
    const std::int32_t index =
        CreateRecordElement(records, 0) == 0 ? GetRecordIndex(records, 0) : -1;
    FreeRecords(&records);
    return index;
}
