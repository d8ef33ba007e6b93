// The relations the host keeps for a wall: outline, index list, arcs and the connection lists.
#pragma once

#include <cstdint>

#include "platform/tectora/TectoraApi.h"

// An entry of the outline list (list 1).
struct WallRelPoint {
    double x;
    double y;
};

// An entry of the arc list (list 3).
struct WallRelArc {
    std::int32_t first;
    std::int32_t last;
    double angle;
};

// Reads the relations of the wall with that index into a new handle holding a
// tectora::WallRelationRecord; true when the host answered 0. The handle is the caller's also
// on failure (null when it could not be made); give it back with FreeWallRelations.
bool GetWallRelations(std::int32_t wallIndex, tectora::Handle* relations);

// Entry k of one list and the list's count (lists 1 and 2: the last index + 1, entries from 1;
// lists 3 to 7: the count, entries from 0). The count is written always, the entry when k is
// below it; true when it was. In the connection lists 4 to 7, |entry| is the other wall's
// index and its sign names an end (> 0 the start, <= 0 the end).
bool GetWallRelFirstListEntry(tectora::Handle relations, std::int32_t k, WallRelPoint* entry,
                              std::int32_t* count);
bool GetWallRelWord2(tectora::Handle relations, std::int32_t k, std::int32_t* word,
                     std::int32_t* count);
bool GetWallRelEntry3(tectora::Handle relations, std::int32_t k, WallRelArc* entry,
                      std::int32_t* count);
bool GetWallRelWord4(tectora::Handle relations, std::int32_t k, std::int32_t* word,
                     std::int32_t* count);
bool GetWallRelWord5(tectora::Handle relations, std::int32_t k, std::int32_t* word,
                     std::int32_t* count);
bool GetWallRelWord6(tectora::Handle relations, std::int32_t k, std::int32_t* word,
                     std::int32_t* count);
bool GetWallRelWord7(tectora::Handle relations, std::int32_t k, std::int32_t* word,
                     std::int32_t* count);

// Gives back the lists' handles and disposes the relation handle; nothing for a null handle.
void FreeWallRelations(tectora::Handle* relations);
