// Loading the 2D and 3D scripts of the library part that an element record places.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"
#include "addon/text/CXString.h"

// The 3D script in a new block with a terminator, given back with FreeSectionText. Null when
// the section is empty or missing, memory runs out, or the section changes size between its
// two reads.
char* LoadSectionText(ElemRecords records, std::int32_t index, std::int32_t elementType);
void FreeSectionText(char* text);
// The 2D script into out. An empty or missing section answers false with out unchanged; a
// section that changes size between its two reads empties out and answers false.
bool LoadScript2DText(ElemRecords records, std::int32_t index, std::int32_t elementType,
                      CXString& out);
