// CXFillRec: one row of the fill table, a host fill with its type and 8x8 pattern.
#pragma once

#include <cstdint>
#include <cstring>

#include "addon/text/CXRecord.h"
#include "addon/text/CXString.h"
#include "entities/IFC151Handles.gen.h"

constexpr std::int32_t kFillPatternSize = 8;

// Made with the flags 1 and 0. The name holds at most 31 characters.
class CXFillRec : public CXRecord {
public:
    CXFillRec() : CXRecord(1, 0) {}
    // A record of the export: not in the file yet.
    CXFillRec(const IFC_Mat_Hnd& materialHandle, std::uint16_t index, const char* fillName,
              std::uint32_t type, const std::uint8_t (&patternBytes)[kFillPatternSize])
        : CXRecord(1, 0), material(materialHandle), fillIndex(index), name(fillName),
          fillType(type) {
        SetPatterns(patternBytes);
    }

    void SetPatterns(const std::uint8_t (&patternBytes)[kFillPatternSize]) {
        std::memcpy(pattern, patternBytes, sizeof pattern);
    }

    IFC_Mat_Hnd material;          // the IfcMaterial standing for the row; null until one exists
    std::uint16_t fillIndex = 0;   // the host fill's index, 0 when the host has none
    CXString name;
    std::uint32_t fillType = 0;
    std::uint8_t pattern[kFillPatternSize] = {};
    std::uint8_t inFile = 0;  // 1: read from the table already in the model, not written again
};
