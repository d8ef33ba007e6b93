// GlobalIdReport: report lines of selected elements with their instance numbers and GlobalIds.
#include "addon/elements/GlobalIdReport.h"

#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementUserData.h"
#include "addon/elements/ElementWalk.h"
#include "addon/text/CXReportLog.h"

namespace {

constexpr const char* kNoUserDataMark =
    " +++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++\n";

struct TypeLabel {
    std::int32_t type;
    const char* label;
};

constexpr TypeLabel kLabels[] = {
    {WallTypeId(), "Wall  "},   {DoorTypeId(), "Door  "},   {WindowTypeId(), "Window"},
    {ColumnTypeId(), "Column"}, {ObjectTypeId(), "Object"}, {LampTypeId(), "Lamp  "},
    {SlabTypeId(), "Slab  "},   {RoofTypeId(), "Roof  "},   {MeshTypeId(), "Mesh  "},
    {ZoneTypeId(), "Zone  "},   {BeamTypeId(), "Beam  "},
};

bool ReportAndContinue(ElemRecords records, std::int32_t i, void*) {
    ReportElementGlobalId(records, i);
    return true;
}

}  // namespace

const char* ReportLabelOfType(std::int32_t type) {
    for (const TypeLabel& entry : kLabels) {
        if (entry.type == type) return entry.label;
    }
    return nullptr;
}

bool ReportElementGlobalId(ElemRecords records, std::int32_t i) {
    const char* label = ReportLabelOfType(GetRecordType(records, i));
    if (label == nullptr || !GetRecordElement(records, i)) return false;
    gReportLog.Append("Sel: ").Append(label);
    gReportLog.Printf(" { TC_ID: %6u }{ TC_UID: %6u } ",
                      static_cast<unsigned>(GetRecordIndex(records, i)),
                      static_cast<unsigned>(GetRecordElemId(records, i)));
    char globalId[kGlobalIdLength + 1] = {};
    std::uint32_t instanceNumber = 0;
    if (GetRecordUserData(records, i, globalId, &instanceNumber)) {
        gReportLog.Printf(" { InstNum: %6u }{ ifcGloballyUniqueId: { %s }}",
                          static_cast<unsigned>(instanceNumber), globalId);
        gReportLog.Append(" ##\n");
        return true;
    }
    gReportLog.Append(kNoUserDataMark);
    return false;
}

bool ReportSelectedElements() {
    ElemRecords records = AllocRecords(2);
    if (records == nullptr) return false;
    ForEachElement(records, 0, nullptr, &ReportAndContinue);
    FreeRecordMemo(records, 0);
    FreeRecordMemo(records, 1);
    FreeRecords(&records);
    return true;
}
