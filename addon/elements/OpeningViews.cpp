// The working views of windows and doors with their frame values, and the opening sizes.
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViewFields.h"
#include "addon/elements/LibPartParams.h"

namespace {

// The fields windows and doors share, from the host record with the length factor L.
void FillOpening(OpeningView& view, const std::uint8_t* host, double L) {
    view.libPartIndex = ReadRecordField<std::int32_t>(host, 208);
    view.width = L * ReadRecordField<double>(host, 88);
    view.height = L * ReadRecordField<double>(host, 104);
    view.leftEdge = L * ReadRecordField<double>(host, 216) - view.width * 0.5;
    view.clearedWords[0] = view.clearedWords[1] = 0;
    view.thirdSize = L * ReadRecordField<double>(host, 96);
    view.reveal = host[85] != 0;
    view.frameDepth = L * ReadRecordField<double>(host, 112);
    view.headDepth = L * ReadRecordField<double>(host, 120);
    view.sillDepth = L * ReadRecordField<double>(host, 128);
    view.jambDepth = L * ReadRecordField<double>(host, 136);
    view.jambDepth2 = ReadRecordField<double>(host, 144);
    view.parapetCorrection = L * ReadRecordField<double>(host, 152);
}

// The values of the first count parameters of the element's own list.
bool FirstParamValues(ElemRecords records, std::int32_t i, std::int32_t count, double* values) {
    for (std::int32_t k = 0; k < count; ++k) {
        std::int32_t kind = 0;
        double value = 0.0;
        if (!GetParamByIndex(records, i, k, nullptr, &kind, &value)) return false;
        values[k] = value;
    }
    return true;
}

}  // namespace

WindowView* GetWindowRecord(ElemRecords records, std::int32_t i, double L) {
    WindowView* view = FreshView<WindowView>(records, i, WindowTypeId());
    if (view == nullptr) return nullptr;
    const std::uint8_t* host = HostOf(records, i);
    FillOpening(*view, host, L);
    view->uniqueId = ReadRecordField<std::uint32_t>(host, ElementField::kUniqueId);
    CopyIdText(view->info, host, 160);
    view->notOpeningSide = host[245] == 0;
    view->referenceSide = host[246] != 0;
    return view;
}

DoorView* GetDoorRecord(ElemRecords records, std::int32_t i, double L) {
    DoorView* view = FreshView<DoorView>(records, i, DoorTypeId());
    if (view == nullptr) return nullptr;
    const std::uint8_t* host = HostOf(records, i);
    FillOpening(*view, host, L);
    view->hingeAtStart = host[244] == host[245];
    view->swingToInterior = host[245] == 0;
    view->referenceSide = host[246] != 0;
    return view;
}

WindowView* GetWindowFrameValues(ElemRecords records, std::int32_t i, double L) {
    WindowView* view = CurrentView<WindowView>(records, i, WindowTypeId());
    if (view == nullptr) return nullptr;
    double values[4] = {0.038, 0.051, 0.044, 0.031};
    if (GetParamCount(records, i) == 4) FirstParamValues(records, i, 4, values);
    view->frameValues[0] = L * values[0];
    view->frameValues[1] = L * values[1];
    view->moreFrameValues[0] = L * values[2];
    view->moreFrameValues[1] = L * values[3];
    return view;
}

DoorView* GetDoorFrameValues(ElemRecords records, std::int32_t i, double L) {
    DoorView* view = CurrentView<DoorView>(records, i, DoorTypeId());
    if (view == nullptr) return nullptr;
    double values[2] = {0.05, 0.1};
    if (GetParamCount(records, i) >= 2) FirstParamValues(records, i, 2, values);
    view->frameValues[0] = L * values[0];
    view->frameValues[1] = L * values[1];
    return view;
}

bool GetOpeningSizes(ElemRecords records, std::int32_t i, double* a, double* b) {
    const std::int32_t type = GetRecordType(records, i);
    if (GetRecordPtr(records, i) == nullptr || (type != WindowTypeId() && type != DoorTypeId())) {
        return false;
    }
    const std::uint8_t* host = HostOf(records, i);
    if (a != nullptr) *a = ReadRecordField<double>(host, 88);
    if (b != nullptr) *b = ReadRecordField<double>(host, 104);
    return true;
}
