// The put operations: object, lamp and mesh views written back into their host elements.
#include <cstring>

#include "addon/elements/BuilderSupport.h"
#include "addon/elements/ElementBuilders.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"

bool PutObjectRecord(ElemRecords records, std::int32_t i) {
    CXElemRecord* record = GetObjectRecordPtr(records, i);
    if (record == nullptr) return false;
    const std::uint8_t* changed = GetObjectChangedFlags(records, i);
    if (changed[0] == 0) return false;
    const auto& view = *reinterpret_cast<const ObjectView*>(record->view);
    std::uint8_t* host = record->element;
    WriteRecordField<std::int16_t>(host, 64, view.pen);
    WriteRecordField<std::int16_t>(host, 68, view.material);
    WriteRecordField<std::int16_t>(host, 66, view.lineType);
    WriteRecordField<std::int16_t>(host, 70, view.sectionFill);
    WriteRecordField<std::int16_t>(host, 72, view.sectionFillPen);
    WriteRecordField<std::int16_t>(host, 74, view.sectionBackgroundPen);
    WriteRecordField<std::int16_t>(host, 76, view.sectionContourPen);
    host[82] = view.useObjectMaterials != 0;
    host[177] = view.showAlways != 0;
    host[178] = view.showAbove != 0;
    host[179] = view.showBelow != 0;
    if (changed[1] != 0) host[83] = view.furtherFlag != 0;
    return true;
}

bool PutMeshRecord(ElemRecords records, std::int32_t i, std::int32_t firstCount,
                   std::int32_t secondCount, std::int32_t thirdCount, double secondLevel) {
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr || GetRecordType(records, i) != MeshTypeId()) return false;
    const auto& view = *reinterpret_cast<const MeshView*>(record->view);
    std::uint8_t* host = record->element;
    WriteRecordField<std::int32_t>(host, 164, 1);
    WriteRecordField<std::int32_t>(host, ElementField::kIndex, view.header.elementIndex);
    WriteRecordField<std::uint32_t>(host, ElementField::kUniqueId, view.header.uniqueId);
    WriteRecordField<std::int16_t>(host, ElementField::kStorey, view.header.storey);
    WriteRecordField<std::int16_t>(host, ElementField::kLayer, view.header.layer);
    for (std::size_t k = 0; k < 10; ++k) {
        WriteRecordField<std::int16_t>(host, 64 + 2 * k, view.attributes[k]);
    }
    host[84] = view.showAlways;
    host[85] = view.showAbove;
    host[87] = view.smoothRidges;
    WriteRecordField<std::int16_t>(host, 90, view.furtherAttribute);
    WriteRecordField<double>(host, 96, view.measures[0]);
    WriteRecordField<double>(host, 104, secondLevel);
    std::memcpy(host + 112, view.info, kViewIdTextSize);
    host[112 + kViewIdTextSize - 1] = '\0';
    WriteRecordField<std::int32_t>(host, 160, firstCount);
    WriteRecordField<std::int32_t>(host, 168, 0);
    WriteRecordField<std::int32_t>(host, 176, secondCount);
    WriteRecordField<std::int32_t>(host, 180, thirdCount);
    return true;
}
