// ElementServices: element filtering, changing, wall end-point edits and element user data.
#pragma once

#include <cstdint>

#include "platform/tectora/TectoraApi.h"

// True when the host lets the element pass the filter.
bool ElementPassesFilter(std::int32_t type, std::int32_t index, std::int32_t filter);
// Changes the elements named in the heads handle to the record's values, every field marked as
// changed; answers the host's code.
std::int32_t ChangeElement(tectora::Handle heads, std::int32_t count, void* element,
                           tectora::ElementMemo* memo);
// Moves one end of a host wall (a 600-byte host element record) so that the wall runs from
// (x1, y1) to (x2, y2): the end point when the begin point already lies at (x1, y1), else the
// begin point. False for a record that is not a wall, when the element reference cannot be
// made, or when the host refuses the edit.
bool EditWallEndPoint(const void* wall, double x1, double y1, double x2, double y2);
// The user data attached to the element, and attaching it; answer the host's code.
std::int32_t GetElementUserData(std::int32_t type, std::int32_t index,
                                tectora::ElementUserData* userData);
std::int32_t SetElementUserData(std::int32_t type, std::int32_t index,
                                const tectora::ElementUserData* userData);
