// Steps that the element builders of addon/elements share: storey, ID text, fill and materials.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementPlacement.h"
#include "addon/elements/Storeys.h"

// Puts the element on the cached current storey and answers that storey's height in the frame
// the element's heights are given in (CurrentStoreyHeight).
inline double PlaceOnCurrentStorey(std::uint8_t* host) {
    std::uint16_t storey = 0;
    GetCurrentStorey(&storey, nullptr);
    WriteRecordField<std::uint16_t>(host, ElementField::kStorey, storey);
    return CurrentStoreyHeight();
}

// The 16-byte element ID text at the offset: the IFC tag, or the type word and its count.
inline void WriteIdText(std::uint8_t* host, std::size_t offset, const char* idText,
                        const char* word, std::int32_t count) {
    char text[kElementIdTextSize];
    MakeElementIdText(text, word, idText, count);
    std::memcpy(host + offset, text, sizeof text);
}

// A layer of 0 keeps the default.
inline void WriteLayer(std::uint8_t* host, std::int16_t layer) {
    if (layer != 0) WriteRecordField<std::int16_t>(host, ElementField::kLayer, layer);
}

// Three materials into their places, only when all three are given.
inline void WriteMaterials(std::uint8_t* host, const std::size_t (&offsets)[3],
                           const std::int16_t (&materials)[3]) {
    if (materials[0] == 0 || materials[1] == 0 || materials[2] == 0) return;
    for (int k = 0; k < 3; ++k) WriteRecordField<std::int16_t>(host, offsets[k], materials[k]);
}

// The view area of the record, and the byte right after a view of type T in it.
template <typename T>
std::uint8_t* ByteAfterView(CXElemRecord* record) {
    static_assert(sizeof(T) + 2 <= kWorkingViewSize, "the view's flags fit the view area");
    return record->view + sizeof(T);
}
