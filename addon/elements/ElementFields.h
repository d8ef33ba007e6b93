// Reading and writing fields of host records at their byte offsets, inside addon/elements only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/tectora/ElementRecordFields.h"

// Copies at most capacity - 1 characters of text into the field and terminates it; the rest of
// the field is cleared. A null text gives the empty text.
inline void CopyBoundedText(char* field, std::size_t capacity, const char* text) {
    std::memset(field, 0, capacity);
    if (text == nullptr || capacity == 0) return;
    std::memcpy(field, text, strnlen(text, capacity - 1));
}

// Memo handles, numbered by their offset / 4 in the memo record.
namespace MemoHandle {
constexpr int kCoords = 0;
constexpr int kPends = 1;
constexpr int kArcs = 2;
constexpr int kGables = 5;
constexpr int kEdges = 6;
constexpr int kValues = 7;
constexpr int kLines = 8;
constexpr int kEntries = 9;
}  // namespace MemoHandle
