// CXElemRecord: the working record of one host element, kept in arrays held by a memory handle.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/tectora/TectoraApi.h"

// Size of the host's element record.
constexpr std::size_t kHostElementSize = 600;
// Bytes of the working view area: the converted fields of the element, laid out by type. Each
// view type asserts that it fits.
constexpr std::size_t kWorkingViewSize = 640;
constexpr std::size_t kStoreyNameSize = 64;

// The working view of a storey record (type 51).
struct StoreyView {
    double level;
    char name[kStoreyNameSize];
};

// One record, in memory only (never stored). Fields in order: IFC instance number (0 when
// none), GlobalId text (20 characters and NUL), working view, host element record, host memo,
// library-part record, library-part section header, and the location of a library part being
// created with its flag byte.
struct CXElemRecord {
    std::uint32_t instanceNumber;
    char globalId[21];
    alignas(8) std::uint8_t view[kWorkingViewSize];
    alignas(8) std::uint8_t element[kHostElementSize];
    tectora::ElementMemo memo;
    alignas(8) std::uint8_t libPart[tectora::LibPartField::kRecordSize];
    std::uint8_t sectionHeader[tectora::LibPartField::kSectionHeaderSize];
    alignas(8) std::uint8_t libPartLocation[32];
    std::uint8_t libPartLocationFlag;
};
static_assert(sizeof(StoreyView) <= kWorkingViewSize, "the storey view fits the view area");

// An array of records: a memory handle of n records.
using ElemRecords = tectora::Handle;

// A new locked handle of n zero-filled records; null when n is below 1 or memory is short.
ElemRecords AllocRecords(std::int32_t n);
// Unlocks and disposes the array and nulls the handle; a null handle is left alone.
void FreeRecords(ElemRecords* records);
// The number of records the array holds (0 for a null handle).
std::int32_t GetRecordCount(ElemRecords records);

// The address of record i; null for a null array or an index outside it. Every operation
// below answers its neutral value (0, false, null or -1) for such a record.
CXElemRecord* GetRecordPtr(ElemRecords records, std::int32_t i);
// Zero-fills record i; answers 0 (-1 when there is no such record).
std::int32_t ClearRecord(ElemRecords records, std::int32_t i);

// Readers of the host element's header and of the record's own fields.
std::int32_t GetRecordType(ElemRecords records, std::int32_t i);
std::int32_t GetRecordIndex(ElemRecords records, std::int32_t i);
std::uint32_t GetRecordElemId(ElemRecords records, std::int32_t i);
std::uint16_t GetRecordFloor(ElemRecords records, std::int32_t i);
std::uint16_t GetRecordLayer(ElemRecords records, std::int32_t i);
// Library-part index of a window, door, object or lamp (host 208); 0 for other types.
std::int32_t GetRecordLibIndex(ElemRecords records, std::int32_t i);
// The index of the next opening of the same kind in the same wall (host 232 of a door or
// window), 0 at the end of the chain and for other types.
std::uint32_t GetRecordAuxId(ElemRecords records, std::int32_t i);
std::uint32_t GetRecordInstNum(ElemRecords records, std::int32_t i);
char* GetRecordGlobalIdPtr(ElemRecords records, std::int32_t i);
bool RecordHasMemo(ElemRecords records, std::int32_t i);
// Host 208 for types 4 to 7, host 440 for zones, else 0.
std::int32_t GetRecordLibPartIndex(ElemRecords records, std::int32_t i);

void SetRecordType(ElemRecords records, std::int32_t i, std::int32_t type);
void SetRecordIndex(ElemRecords records, std::int32_t i, std::int32_t index);
void SetRecordElemId(ElemRecords records, std::int32_t i, std::uint32_t uniqueId);
void SetRecordInstNum(ElemRecords records, std::int32_t i, std::uint32_t instanceNumber);
// Copies at most 20 characters and a NUL; a null text clears the field.
void SetRecordGlobalId(ElemRecords records, std::int32_t i, const char* globalId);
void SetRecordLayer(ElemRecords records, std::int32_t i, std::uint16_t layer);
// The element index of the wall that holds a window or door (host 224); other types unchanged.
void SetRecordOwnerIndex(ElemRecords records, std::int32_t i, std::int32_t wallIndex);

// The record's address when it is a wall, or an object or lamp; else null.
CXElemRecord* GetWallRecordPtr(ElemRecords records, std::int32_t i);
CXElemRecord* GetObjectRecordPtr(ElemRecords records, std::int32_t i);
