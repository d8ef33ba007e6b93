// Creating a library part from script texts: its parameters, 2D and 3D scripts and IFC kind,
// and preparing the element record that places it.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"
#include "addon/libparts/ScriptTextBuffer.h"

// Creates a library part named name + seconds + counter in the folder "IFC_LIB_OBJ" from the
// record's parameter list, the two scripts and the IFC kind text, saves it, and prepares
// record index to place it (elementType 6 objects, 7 lamps, 4 windows, 5 doors; the memo with
// withMemo). Answers 0 on success; -1 when the record's type is not elementType; -2 when a part
// of the new name exists and -3 when the host has no library (both with a report line); else
// the host's code of the creation, the OR of the section and save answers, or the answer of
// the search for the new part.
std::int32_t Do_LibObjectFromCStr(ElemRecords records, std::int32_t index, std::int32_t elementType,
                                  const char* name, ScriptTextBuffer& script2D,
                                  ScriptTextBuffer& script3D, const char* ifcsText, bool withMemo);
