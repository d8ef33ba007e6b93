// The door, window and opening-hole builders, with the default parameters of a door's or
// window's library part.
#include <algorithm>
#include <cstring>

#include "addon/elements/BuilderSupport.h"
#include "addon/elements/ElementBuilders.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "addon/elements/LibPartRecords.h"
#include "addon/host/HostCalls.h"
#include "addon/host/HostMemory.h"

namespace {

std::int32_t s_doorCount = 0;
std::int32_t s_windowCount = 0;
std::int32_t s_holeCount = 0;

constexpr std::int32_t kWindowLibPartType = 2;
constexpr std::int32_t kDoorLibPartType = 3;
constexpr std::size_t kReveal = 85;
constexpr std::size_t kIdText = 160;
constexpr std::size_t kCentre = 216;
constexpr std::size_t kMirrored = ElementField::kOpeningMirrored;
constexpr std::size_t kOpeningSide = ElementField::kOpeningSide;
constexpr std::size_t kReferenceSide = ElementField::kOpeningReferenceSide;

bool HasText(const char* text) { return text != nullptr && text[0] != '\0'; }

// The record's own library part, or the part of that name when one is given.
std::int32_t LibPartIndexFor(const std::uint8_t* host, std::int32_t libPartType,
                             const char* libPartName) {
    if (HasText(libPartName)) return FindLibPartIndex(libPartType, libPartName);
    return ReadRecordField<std::int32_t>(host, ElementField::kLibPart);
}

// Storey, layer, the sizes and the ID text that doors, windows and holes share.
void WriteOpeningSizes(std::uint8_t* host, std::int16_t layer, double a, double thirdSize, double b,
                       double depth, const char* idText, const char* word, std::int32_t count) {
    PlaceOnCurrentStorey(host);
    WriteLayer(host, layer);
    WriteRecordField<double>(host, 88, a);
    WriteRecordField<double>(host, 96, thirdSize);
    WriteRecordField<double>(host, 104, b);
    WriteRecordField<double>(host, 112, depth);
    WriteIdText(host, kIdText, idText, word, count);
}

// Head, sill and jamb depths, the second jamb depth and the parapet correction of the view.
void WriteFrameDepths(std::uint8_t* host, const OpeningView& view) {
    WriteRecordField<double>(host, 120, view.headDepth);
    WriteRecordField<double>(host, 128, view.sillDepth);
    WriteRecordField<double>(host, 136, view.jambDepth);
    WriteRecordField<double>(host, 144, view.jambDepth2);
    WriteRecordField<double>(host, 152, view.parapetCorrection);
}

// The part's default parameters become the record's parameter list. Only records that lie
// wholly inside the host's handle are taken, whatever count the host answers; the array values
// of the records taken move with them, those of the rest are given back with the host's list.
void TakeDefaultParams(CXElemRecord* record, std::int32_t libPartIndex) {
    double a = 0.0, b = 0.0;
    std::int32_t count = 0;
    Handle params = nullptr;
    if (Host_LibPart_GetParams(libPartIndex, &a, &b, &count, &params) != 0 || params == nullptr) {
        FreeParamArrayHandle(&params);
        return;
    }
    constexpr std::int64_t kParamSize = sizeof(tectora::LibPartParam);
    const std::int64_t taken = std::min<std::int64_t>(count, GetHandleSize(params) / kParamSize);
    if (taken > 0) {
        // Out of memory leaves the element without a parameter list.
        Handle& slot = record->memo.handles[tectora::kMemoParamsHandle];
        FreeParamArrayHandle(&slot);
        slot = NewHandle(taken * kParamSize);
        if (slot != nullptr) {
            std::memcpy(*slot, *params, static_cast<std::size_t>(taken * kParamSize));
            auto* source = reinterpret_cast<tectora::LibPartParam*>(*params);
            for (std::int64_t k = 0; k < taken; ++k) source[k].arrayKind = 0;
        }
    }
    FreeParamArrayHandle(&params);
}

// The centre along the wall from the left edge; the wall index is set later.
void WritePlacement(std::uint8_t* host, double position, double a) {
    WriteRecordField<double>(host, kCentre, position + a / 2);
    std::memset(host + ElementField::kOpeningOwnerWall, 0, 16);
}

}  // namespace

bool BuildDoor(ElemRecords records, std::int32_t i, const char* libPartName, const char* idText,
               std::int16_t layer, double position, double, double thirdSize, double a, double b,
               double frameDepth, std::int32_t openingSide, bool noFrame) {
    ++s_doorCount;
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr || GetRecordType(records, i) != DoorTypeId()) return false;
    auto& view = *reinterpret_cast<DoorView*>(record->view);
    if (noFrame) {
        frameDepth = 0.0;
        openingSide = 0;
        view.hingeAtStart = 1;
        view.swingToInterior = 1;
    }
    std::uint8_t* host = record->element;
    const std::int32_t libPartIndex = LibPartIndexFor(host, kDoorLibPartType, libPartName);
    WriteOpeningSizes(host, layer, a, thirdSize, b, frameDepth, idText, "Door", s_doorCount);
    host[kReveal] = view.reveal;
    WriteFrameDepths(host, view);
    WritePlacement(host, position, a);
    host[kMirrored] = *GetDoorMirrorFlag(records, i) != 0;
    host[kOpeningSide] = openingSide == 1 ? 1 : 0;
    host[kReferenceSide] = view.referenceSide == 1 ? 1 : 0;
    WriteRecordField<std::int32_t>(host, ElementField::kLibPart, libPartIndex);
    if (HasText(libPartName)) TakeDefaultParams(record, libPartIndex);
    return true;
}

bool BuildWindow(ElemRecords records, std::int32_t i, const char* libPartName, const char* idText,
                 std::int16_t layer, double position, double, double thirdSize, double a, double b,
                 double frameDepth, std::int32_t openingSide, bool noFrame) {
    ++s_windowCount;
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr || GetRecordType(records, i) != WindowTypeId()) return false;
    const auto& view = *reinterpret_cast<const WindowView*>(record->view);
    if (noFrame) {
        frameDepth = 0.0;
        openingSide = 0;
    }
    std::uint8_t* host = record->element;
    const std::int32_t libPartIndex = LibPartIndexFor(host, kWindowLibPartType, libPartName);
    WriteOpeningSizes(host, layer, a, thirdSize, b, frameDepth, idText, "Window", s_windowCount);
    host[kOpeningSide] = static_cast<std::uint8_t>(openingSide);
    host[kReferenceSide] = view.referenceSide;
    host[kReveal] = view.reveal;
    WriteFrameDepths(host, view);
    WritePlacement(host, position, a);
    host[kMirrored] = 0;
    WriteRecordField<std::int32_t>(host, ElementField::kLibPart, libPartIndex);
    if (HasText(libPartName)) TakeDefaultParams(record, libPartIndex);
    return true;
}

void BuildOpeningHole(ElemRecords records, std::int32_t i, const char* idText, std::int16_t layer,
                      double position, double depth, double thirdSize, double a, double b,
                      bool windowFlag, std::int32_t libPartIndex) {
    ++s_holeCount;
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr) return;
    GetElementDefaults(records, i, windowFlag ? WindowTypeId() : DoorTypeId(), false);
    std::uint8_t* host = record->element;
    WriteOpeningSizes(host, layer, a, thirdSize, b, depth, idText,
                      windowFlag ? "WindowHole" : "DoorHole", s_holeCount);
    std::memset(host + ElementField::kOpeningOwnerWall, 0, 16);
    WriteRecordField<std::int32_t>(host, ElementField::kLibPart, libPartIndex);
    host[kMirrored] = 0;
    host[kOpeningSide] = 0;
    host[kReferenceSide] = 0;
    WriteRecordField<double>(host, kCentre, position + a / 2);
}
