// Reading, creating, changing and counting host elements through element records.
#include "addon/elements/ElementHostCalls.h"

#include <cstring>
#include <vector>

#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/Storeys.h"
#include "addon/host/ElementServices.h"
#include "addon/host/HostCalls.h"
#include "addon/host/HostMemory.h"
#include "addon/host/HostRequests.h"

namespace {

constexpr std::int32_t kFirstNonHostType = 29;

// A one-record array with the element of that type and index read into it; null when the
// index is outside the type's count or the read fails. The caller frees the array.
ElemRecords ReadElementByIndex(std::int32_t type, std::int32_t index) {
    std::int32_t count = 0;
    if (!GetElementCount(type, &count) || index < 1 || index > count) return nullptr;
    ElemRecords records = AllocRecords(1);
    if (records == nullptr) return nullptr;
    SetRecordType(records, 0, type);
    SetRecordIndex(records, 0, index);
    if (!GetRecordElement(records, 0)) FreeRecords(&records);
    return records;
}

}  // namespace

bool GetElementCount(std::int32_t type, std::int32_t* count) {
    std::int32_t answered = 0;
    if (Host_Element_GetCount(type, &answered) != 0) return false;
    if (!IsMainHost() && answered > 1) answered = 1;
    if (count != nullptr) *count = answered;
    return true;
}

bool GetRecordElement(ElemRecords records, std::int32_t i) {
    CXElemRecord* record = GetRecordPtr(records, i);
    return record != nullptr && Host_Element_Get(record->element) == 0;
}

bool GetRecordMemo(ElemRecords records, std::int32_t i) {
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr || !RecordHasMemo(records, i)) return false;
    return Host_Element_GetMemo(GetRecordType(records, i), GetRecordIndex(records, i),
                                &record->memo) == 0;
}

void FreeRecordMemo(ElemRecords records, std::int32_t i) {
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record != nullptr) FreeElementMemo(&record->memo);
}

bool GetElementDefaults(ElemRecords records, std::int32_t i, std::int32_t type, bool withMemo) {
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr) return false;
    SetRecordType(records, i, type);
    return Host_Element_GetDefaults(record->element, withMemo ? &record->memo : nullptr) == 0;
}

std::int32_t CreateRecordElement(ElemRecords records, std::int32_t i) {
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr) return tectora::APIERR_NULLARG;
    const std::int32_t type = GetRecordType(records, i);
    if (type == StoreyTypeId()) return FindOrCreateStorey(records, i);
    if (type < kFirstNonHostType) return Host_Element_Create(record->element, &record->memo);
    return tectora::APIERR_MISSINGFUNC;
}

bool ChangeRecordElement(ElemRecords records, std::int32_t i) {
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr) return false;
    Handle heads = NewHandle(sizeof(tectora::ElementHead));
    if (heads == nullptr) return false;
    std::memcpy(*heads, record->element, sizeof(tectora::ElementHead));
    const std::int32_t code = ChangeElement(heads, 1, record->element, &record->memo);
    DisposeHandle(&heads);
    return code == 0;
}

bool MoveWallEnd(ElemRecords records, std::int32_t i, const double p[2], const double q[2]) {
    const CXElemRecord* wall = GetWallRecordPtr(records, i);
    if (wall == nullptr || p == nullptr || q == nullptr) return false;
    return EditWallEndPoint(wall->element, p[0], p[1], q[0], q[1]);
}

bool ElementExists(std::int32_t type, std::uint32_t uniqueId) {
    if (type == StoreyTypeId()) return false;
    std::vector<std::uint8_t> element(kHostElementSize, 0);
    WriteRecordField<std::int32_t>(element.data(), ElementField::kType, type);
    WriteRecordField<std::uint32_t>(element.data(), ElementField::kUniqueId, uniqueId);
    return Host_Element_Get(element.data()) == 0;
}

std::uint32_t GetElemIdByIndex(std::int32_t index, std::int32_t type) {
    ElemRecords records = ReadElementByIndex(type, index);
    if (records == nullptr) return 0;
    const std::uint32_t uniqueId = GetRecordElemId(records, 0);
    FreeRecords(&records);
    return uniqueId;
}

bool GetWallLine(std::int32_t index, double begin[2], double end[2]) {
    ElemRecords records = ReadElementByIndex(WallTypeId(), index);
    if (records == nullptr) return false;
    const std::uint8_t* element = GetRecordPtr(records, 0)->element;
    if (begin != nullptr) {
        begin[0] = ReadRecordField<double>(element, ElementField::kWallBeginX);
        begin[1] = ReadRecordField<double>(element, ElementField::kWallBeginY);
    }
    if (end != nullptr) {
        end[0] = ReadRecordField<double>(element, ElementField::kWallEndX);
        end[1] = ReadRecordField<double>(element, ElementField::kWallEndY);
    }
    FreeRecords(&records);
    return true;
}

bool GetWallHeights(std::int32_t index, double* baseOffset, double* height) {
    ElemRecords records = ReadElementByIndex(WallTypeId(), index);
    if (records == nullptr) return false;
    const std::uint8_t* element = GetRecordPtr(records, 0)->element;
    if (baseOffset != nullptr)
        *baseOffset = ReadRecordField<double>(element, ElementField::kWallBaseOffset);
    if (height != nullptr) *height = ReadRecordField<double>(element, ElementField::kWallHeight);
    FreeRecords(&records);
    return true;
}

bool GetElementStorey(std::int32_t type, std::int32_t index, std::uint16_t* storey) {
    ElemRecords records = ReadElementByIndex(type, index);
    if (records == nullptr) return false;
    if (storey != nullptr) *storey = GetRecordFloor(records, 0);
    FreeRecords(&records);
    return true;
}
