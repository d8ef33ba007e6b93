// Reading, creating, changing and counting host elements through element records.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"

// The number of elements of the type; true on success (the count is meaningful only then).
// Under a host that is not the full application a count above 1 is given as 1.
bool GetElementCount(std::int32_t type, std::int32_t* count);
// Reads the host element whose type and index (or unique id, with index 0) stand in the header
// of record i; true when the host filled it.
bool GetRecordElement(ElemRecords records, std::int32_t i);
// Reads the element's memo; false when the element has no memo or the host refuses.
bool GetRecordMemo(ElemRecords records, std::int32_t i);
// Gives back every handle of the record's memo and clears it.
void FreeRecordMemo(ElemRecords records, std::int32_t i);
// Stores the type and fills the host element (and, with withMemo, the memo) with the host's
// current default element of that type; true on success.
bool GetElementDefaults(ElemRecords records, std::int32_t i, std::int32_t type, bool withMemo);
// Creates the element in the host: host types (below 29) with the element and its memo, a
// storey record (type 51) through FindOrCreateStorey; any other type answers
// APIERR_MISSINGFUNC. Answers 0 or the host's code.
std::int32_t CreateRecordElement(ElemRecords records, std::int32_t i);
// Writes the element back to the host with every field marked as changed; true when the host
// accepted the change.
bool ChangeRecordElement(ElemRecords records, std::int32_t i);
// Moves one end of a wall record: the end point to q when the begin point equals p exactly,
// otherwise the begin point to p. False for another type.
bool MoveWallEnd(ElemRecords records, std::int32_t i, const double p[2], const double q[2]);
// Whether the host still has the element of that type and unique id; false for storeys.
bool ElementExists(std::int32_t type, std::uint32_t uniqueId);
// The unique id of the element of that type and index; 0 when there is none.
std::uint32_t GetElemIdByIndex(std::int32_t index, std::int32_t type);

// Walls and elements by index, read through a one-record array that is freed again; false when
// the count cannot be read, the index is above it, or the read fails.
bool GetWallLine(std::int32_t index, double begin[2], double end[2]);
bool GetWallHeights(std::int32_t index, double* baseOffset, double* height);
bool GetElementStorey(std::int32_t type, std::int32_t index, std::uint16_t* storey);
