// GlobalIdReport: the menu command that lists the selected elements with their IFC identity.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"

// The six-character report label of an element type ("Wall  ", "Window", ...); null for types
// that get no line.
const char* ReportLabelOfType(std::int32_t type);

// Writes one report line for the element of record i: "Sel: ", its label, its index and unique
// id, then its instance number and GlobalId and " ##" when it carries its own user data (true),
// or a blank and 71 plus signs when it does not (false). Elements of unlabelled types and
// elements that cannot be read get no line (false).
bool ReportElementGlobalId(ElemRecords records, std::int32_t i);

// The command "IFC GUID's of selected elements": a line for every selected element, walked as
// ForEachElement walks. False only when its records cannot be allocated; with nothing selected
// it writes nothing and answers true.
bool ReportSelectedElements();
