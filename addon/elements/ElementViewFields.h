// Helpers that the working views of addon/elements share: the view area, headers and names.
#pragma once

#include <cstring>

#include "addon/elements/Attributes.h"
#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementViews.h"
#include "step/values/Tolerances.h"

// The record's view area as a view of type T, cleared; null when there is no record of that
// element type.
template <typename T>
T* FreshView(ElemRecords records, std::int32_t i, std::int32_t type) {
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr || GetRecordType(records, i) != type) return nullptr;
    std::memset(record->view, 0, sizeof record->view);
    return reinterpret_cast<T*>(record->view);
}

// The record's view area as it stands; null without a record of that type.
template <typename T>
T* CurrentView(ElemRecords records, std::int32_t i, std::int32_t type) {
    CXElemRecord* record = GetRecordPtr(records, i);
    if (record == nullptr || GetRecordType(records, i) != type) return nullptr;
    return reinterpret_cast<T*>(record->view);
}

inline const std::uint8_t* HostOf(ElemRecords records, std::int32_t i) {
    return GetRecordPtr(records, i)->element;
}

// An ID text field: 16 characters taken, the 16th byte NUL.
inline void CopyIdText(char* info, const std::uint8_t* host, std::size_t offset) {
    std::memcpy(info, host + offset, kViewIdTextSize);
    info[kViewIdTextSize - 1] = '\0';
}

inline void LayerNameOf(std::int16_t layer, char* text) {
    GetAttributeName(kAttrLayer, layer, text);
    if (text[0] == '\0') CopyBoundedText(text, kViewNameSize, "IFC Extra");
}

template <typename Header>
void FillViewHeader(Header& header, const std::uint8_t* host) {
    header.elementIndex = ReadRecordField<std::int32_t>(host, ElementField::kIndex);
    header.uniqueId = ReadRecordField<std::uint32_t>(host, ElementField::kUniqueId);
    header.storey = ReadRecordField<std::int16_t>(host, ElementField::kStorey);
    header.layer = ReadRecordField<std::int16_t>(host, ElementField::kLayer);
    LayerNameOf(header.layer, header.layerName);
}

inline void FillWordViewHeader(WordViewHeader& header, const std::uint8_t* host) {
    FillViewHeader(header, host);
    header.headerWords[0] = ReadRecordField<std::int32_t>(host, 20);
    header.headerWords[1] = ReadRecordField<std::int32_t>(host, 24);
}

// Host 16-bit fields at the given offsets, in order.
template <std::size_t N>
void ReadWords16(std::int16_t (&out)[N], const std::uint8_t* host,
                 const std::size_t (&offsets)[N]) {
    for (std::size_t k = 0; k < N; ++k) out[k] = ReadRecordField<std::int16_t>(host, offsets[k]);
}

// A length of at least kLengthTolerance.
inline double AtLeastMinimum(double value) {
    return value < kLengthTolerance ? kLengthTolerance : value;
}
