// Reading parameter and point references of generated scripts through the element record's
// parameter list and the caller's point lists.
#pragma once

#include <cstdint>

#include "addon/containers/PagedArray.h"
#include "addon/elements/CXElemRecord.h"

// Longest name of a parameter reference.
constexpr std::int32_t kScriptNameMax = 19;

// A name, optionally followed directly by "[" n "]": the number parameter of that name, its
// element n - 1 with brackets. False when a piece is missing or the parameter is not found.
bool ReadScriptParamNum(const char* text, std::uint32_t& cursor, double& out, ElemRecords records,
                        std::int32_t index);
// A name and a required "[" n "]": the integer part (toward zero) of that number element.
bool ReadScriptParamInt(const char* text, std::uint32_t& cursor, std::int32_t& out,
                        ElemRecords records, std::int32_t index);
// A name and a required "[" n "]": that text element, cut to maxLen (out holds maxLen + 1).
bool ReadScriptParamText(const char* text, std::uint32_t& cursor, char* out, std::int32_t maxLen,
                         ElemRecords records, std::int32_t index);

// One coordinate value: a number, or "PX" n / "PY" n naming element n - 1 of xs or ys (n below 1
// or above the count false), then optionally "+(" number
// ")", "+" a parameter reference beginning with V (added when it can be read), or "+" number.
bool ReadScriptValue(const char* text, std::uint32_t& cursor, double& out, PagedArray<double>& xs,
                     PagedArray<double>& ys, ElemRecords records, std::int32_t index);
