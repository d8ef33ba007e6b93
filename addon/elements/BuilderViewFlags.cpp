// The flags that callers set in working views to have the builders and put operations carry
// view fields over into host elements.
#include "addon/elements/BuilderSupport.h"
#include "addon/elements/ElementBuilders.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"

std::uint8_t* GetViewKeepFlag(ElemRecords records, std::int32_t i) {
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr) return nullptr;
    const std::int32_t type = GetRecordType(records, i);
    if (type == SlabTypeId()) return ByteAfterView<SlabView>(record);
    if (type == ColumnTypeId()) return ByteAfterView<ColumnView>(record);
    if (type == RoofTypeId()) return ByteAfterView<RoofView>(record);
    if (type == WallTypeId()) return ByteAfterView<WallView>(record);
    return nullptr;
}

std::uint8_t* GetObjectChangedFlags(ElemRecords records, std::int32_t i) {
    CXElemRecord* record = GetObjectRecordPtr(records, i);
    return record == nullptr ? nullptr : ByteAfterView<ObjectView>(record);
}

std::uint8_t* GetZoneViewFlags(ElemRecords records, std::int32_t i) {
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr || GetRecordType(records, i) != ZoneTypeId()) return nullptr;
    return ByteAfterView<ZoneView>(record);
}

std::uint8_t* GetDoorMirrorFlag(ElemRecords records, std::int32_t i) {
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr || GetRecordType(records, i) != DoorTypeId()) return nullptr;
    static_assert(sizeof(OpeningView) + 4 <= sizeof(DoorView), "the door view has a spare byte");
    const auto* view = reinterpret_cast<const DoorView*>(record->view);
    const auto referenceSide = static_cast<std::size_t>(&view->referenceSide - record->view);
    return record->view + referenceSide + 1;
}
