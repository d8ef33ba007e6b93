// CXElemRecord: the working record of one host element, kept in arrays held by a memory handle.
#include "addon/elements/CXElemRecord.h"

#include <cstring>

#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/host/HostMemory.h"

namespace {

bool IsOpening(std::int32_t type) { return type == WindowTypeId() || type == DoorTypeId(); }

bool IsLibPartElement(std::int32_t type) {
    return type == WindowTypeId() || type == DoorTypeId() || type == ObjectTypeId() ||
           type == LampTypeId();
}

template <typename T>
T ReadHost(ElemRecords records, std::int32_t i, std::size_t offset) {
    const CXElemRecord* record = GetRecordPtr(records, i);
    return record == nullptr ? T{} : ReadRecordField<T>(record->element, offset);
}

template <typename T>
void WriteHost(ElemRecords records, std::int32_t i, std::size_t offset, T value) {
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record != nullptr) WriteRecordField<T>(record->element, offset, value);
}

}  // namespace

ElemRecords AllocRecords(std::int32_t n) {
    if (n < 1) return nullptr;
    ElemRecords records = NewHandle(static_cast<std::int64_t>(n) * sizeof(CXElemRecord));
    if (records == nullptr) return nullptr;
    LockHandle(records);
    std::memset(*records, 0, static_cast<std::size_t>(n) * sizeof(CXElemRecord));
    return records;
}

void FreeRecords(ElemRecords* records) {
    if (records == nullptr || *records == nullptr || **records == nullptr) return;
    UnlockHandle(*records);
    DisposeHandle(records);
    *records = nullptr;
}

std::int32_t GetRecordCount(ElemRecords records) {
    if (records == nullptr || *records == nullptr) return 0;
    return static_cast<std::int32_t>(GetHandleSize(records) /
                                     static_cast<std::int64_t>(sizeof(CXElemRecord)));
}

CXElemRecord* GetRecordPtr(ElemRecords records, std::int32_t i) {
    if (i < 0 || i >= GetRecordCount(records)) return nullptr;
    return reinterpret_cast<CXElemRecord*>(*records) + i;
}

std::int32_t ClearRecord(ElemRecords records, std::int32_t i) {
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr) return -1;
    std::memset(static_cast<void*>(record), 0, sizeof(CXElemRecord));
    return 0;
}

std::int32_t GetRecordType(ElemRecords records, std::int32_t i) {
    return ReadHost<std::int32_t>(records, i, ElementField::kType);
}

std::int32_t GetRecordIndex(ElemRecords records, std::int32_t i) {
    return ReadHost<std::int32_t>(records, i, ElementField::kIndex);
}

std::uint32_t GetRecordElemId(ElemRecords records, std::int32_t i) {
    return ReadHost<std::uint32_t>(records, i, ElementField::kUniqueId);
}

std::uint16_t GetRecordFloor(ElemRecords records, std::int32_t i) {
    return ReadHost<std::uint16_t>(records, i, ElementField::kStorey);
}

std::uint16_t GetRecordLayer(ElemRecords records, std::int32_t i) {
    return ReadHost<std::uint16_t>(records, i, ElementField::kLayer);
}

std::int32_t GetRecordLibIndex(ElemRecords records, std::int32_t i) {
    if (!IsLibPartElement(GetRecordType(records, i))) return 0;
    return ReadHost<std::int32_t>(records, i, ElementField::kLibPart);
}

std::uint32_t GetRecordAuxId(ElemRecords records, std::int32_t i) {
    if (!IsOpening(GetRecordType(records, i))) return 0;
    return ReadHost<std::uint32_t>(records, i, ElementField::kOpeningNext);
}

std::uint32_t GetRecordInstNum(ElemRecords records, std::int32_t i) {
    const CXElemRecord* record = GetRecordPtr(records, i);
    return record == nullptr ? 0 : record->instanceNumber;
}

char* GetRecordGlobalIdPtr(ElemRecords records, std::int32_t i) {
    CXElemRecord* record = GetRecordPtr(records, i);
    return record == nullptr ? nullptr : record->globalId;
}

bool RecordHasMemo(ElemRecords records, std::int32_t i) {
    return ReadHost<std::uint8_t>(records, i, ElementField::kHasMemo) != 0;
}

std::int32_t GetRecordLibPartIndex(ElemRecords records, std::int32_t i) {
    const std::int32_t type = GetRecordType(records, i);
    if (IsLibPartElement(type)) return ReadHost<std::int32_t>(records, i, ElementField::kLibPart);
    if (type == ZoneTypeId()) return ReadHost<std::int32_t>(records, i, ElementField::kZoneLibPart);
    return 0;
}

void SetRecordType(ElemRecords records, std::int32_t i, std::int32_t type) {
    WriteHost<std::int32_t>(records, i, ElementField::kType, type);
}

void SetRecordIndex(ElemRecords records, std::int32_t i, std::int32_t index) {
    WriteHost<std::int32_t>(records, i, ElementField::kIndex, index);
}

void SetRecordElemId(ElemRecords records, std::int32_t i, std::uint32_t uniqueId) {
    WriteHost<std::uint32_t>(records, i, ElementField::kUniqueId, uniqueId);
}

void SetRecordInstNum(ElemRecords records, std::int32_t i, std::uint32_t instanceNumber) {
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record != nullptr) record->instanceNumber = instanceNumber;
}

void SetRecordGlobalId(ElemRecords records, std::int32_t i, const char* globalId) {
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record != nullptr) CopyBoundedText(record->globalId, sizeof record->globalId, globalId);
}

void SetRecordLayer(ElemRecords records, std::int32_t i, std::uint16_t layer) {
    WriteHost<std::uint16_t>(records, i, ElementField::kLayer, layer);
}

void SetRecordOwnerIndex(ElemRecords records, std::int32_t i, std::int32_t wallIndex) {
    if (!IsOpening(GetRecordType(records, i))) return;
    WriteHost<std::int32_t>(records, i, ElementField::kOpeningOwnerWall, wallIndex);
}

CXElemRecord* GetWallRecordPtr(ElemRecords records, std::int32_t i) {
    return GetRecordType(records, i) == WallTypeId() ? GetRecordPtr(records, i) : nullptr;
}

CXElemRecord* GetObjectRecordPtr(ElemRecords records, std::int32_t i) {
    const std::int32_t type = GetRecordType(records, i);
    return type == ObjectTypeId() || type == LampTypeId() ? GetRecordPtr(records, i) : nullptr;
}
