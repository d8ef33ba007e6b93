// Storeys: the host's storey table, storey records, storey numbers and the current storey cache.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"

// The name text of imported storeys; the number inside is the storey number.
constexpr const char* kStoreyNameFormat = "Ifc_Storey{#%ld}";

// Record i becomes a storey record (type 51) of that level whose unique id holds the number
// and whose name is "Ifc_Storey{#number}".
void SetStoreyRecord(ElemRecords records, std::int32_t i, double level, std::int32_t number);
// The level of a storey record; 0.0 for another type.
double GetRecordStoreyLevel(ElemRecords records, std::int32_t i);
// Copies the record's storey name into text (at least kStoreyNameSize bytes), or
// "Internal Error (Story)!" when it is not a storey record.
void GetRecordStoreyName(ElemRecords records, std::int32_t i, char* text);

// Finds the host storey at the record's level (within 1e-12) and renames it, or inserts a new
// storey of the record's name next to the nearest one; makes it the cached current storey.
// Answers 0 or the host's code.
std::int32_t FindOrCreateStorey(ElemRecords records, std::int32_t i);

// The cache's valid flag; the cached index and level go to the outputs that are given.
bool GetCurrentStorey(std::uint16_t* index, double* level);
void ClearStoreyCache();

// Makes the host's current storey the cached one, its level measured from the host's level 0:
// a command outside an import places its elements where the user works, not on the storey an
// earlier import reached last. False, with the cache no longer valid, when the host's storey
// table cannot be read or does not list its current storey.
bool FollowHostCurrentStorey();
// Makes the host storey at the level (within 1e-12) the cached current storey, its level
// measured from levelBase as an import's frame base; false, the cache unchanged, when the host
// has no storey at that level.
bool MakeStoreyAtLevelCurrent(double level, double levelBase);

// While it lives the cache may change; the cached storey before comes back at its end.
class CXStoreyCacheScope {
public:
    CXStoreyCacheScope();
    CXStoreyCacheScope(const CXStoreyCacheScope&) = delete;
    CXStoreyCacheScope& operator=(const CXStoreyCacheScope&) = delete;
    ~CXStoreyCacheScope();

private:
    bool valid_;
    std::uint16_t index_;
    double level_;
    double levelBase_;
};

// The frame an import reads element heights in (host units): the height in it of the host's
// level 0, which is the base of the building whose storeys are being read, as the storey levels
// are measured from it; 0 (the file's own frame) unless an import sets it, and again after
// ClearStoreyCache.
void SetStoreyFrameBase(double base);
double GetStoreyFrameBase();
// The height of the cached current storey in the file's frame: its level over the frame base
// that was in force when the storey was found or made. An element read at height z stands z
// minus this over its storey, also when it is read outside the walk of its storey's building
// (a design grid, which no storey contains).
double CurrentStoreyHeight();

// Reads the storey table: the number of storeys (0 when the request fails) and the handle of
// their 64-byte entries, which the caller gives back with FreeStoreyTable.
std::int32_t GetStoreyTable(tectora::Handle* entries);
void FreeStoreyTable(tectora::Handle* entries);
// Index and level of entry k (0 and 0.0 when k is outside the table).
std::int16_t GetStoreyTableIndex(tectora::Handle* entries, std::int32_t k);
double GetStoreyTableLevel(tectora::Handle* entries, std::int32_t k);
// Copies the name of entry k into text (size bytes) and answers its length; when the name has
// size characters or more the text becomes empty and the answer is -(length of the name).
std::int32_t GetStoreyTableName(tectora::Handle* entries, std::int32_t k, char* text,
                                std::int32_t size);
// The storey number of entry k: the number inside a name "Ifc_Storey{#n}", else 10000 plus
// the level in hundredths cut towards zero.
std::int32_t GetStoreyNumber(tectora::Handle* entries, std::int32_t k);
// The storey number of the storey with that index; 0 when there is none.
std::int32_t GetStoreyNumberByIndex(std::int16_t storeyIndex);
// The level of the storey with that index; 0.0 when there is none.
double GetStoreyLevel(std::int16_t storeyIndex);
// Makes the storey current in the host; answers the host's code.
std::int32_t SetCurrentStorey(std::int16_t storeyIndex);
// The host's current storey index; true when the table could be read.
bool GetCurrentStoreyIndex(std::int16_t* index);
