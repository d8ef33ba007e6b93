// Placing objects, lamps and meshes, and naming new elements with their element ID text.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"

// Places an object or lamp on the cached current storey: position x, y, level z less the
// storey's height (CurrentStoreyHeight), rotation PlanTurn(xAxisY, xAxisX) in [0, 2pi) when the
// z axis is vertical (both of its x and y at most 1e-5 in size), else 0. A mesh is left as it
// is: its contour and level are filled in the host's frame (CManSolBRep::FillMeshRecord). False
// for other types.
bool SetRecordPlacement(ElemRecords records, std::int32_t i, double zAxisX, double zAxisY,
                        double xAxisX, double xAxisY, double x, double y, double z);

// The same with vectors of any type that has x, y (and z) members.
template <typename Vector>
bool SetRecordPlacement(ElemRecords records, std::int32_t i, const Vector& zAxis,
                        const Vector& xAxis, const Vector& position) {
    return SetRecordPlacement(records, i, zAxis.x, zAxis.y, xAxis.x, xAxis.y, position.x,
                              position.y, position.z);
}

constexpr std::int32_t kElementIdTextSize = 16;

// Writes the element ID text into text (16 bytes): the given id cut before its first "{" and
// to 15 characters, or, without one, "Ifc" + word + "-" + number, where a number of 0 takes the
// running count of calls since the add-on was loaded. Always terminated.
void MakeElementIdText(char* text, const char* word, const char* givenId, std::int32_t number);
