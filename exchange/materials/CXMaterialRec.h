// CXMaterialRec: one row of the surface-material table, a host material and its surface colour.
#pragma once

#include <cstdint>

#include "addon/text/CXRecord.h"
#include "addon/text/CXString.h"
#include "entities/IFC151Handles.gen.h"

// Made with the flags 1 and 0. The name holds at most 31 characters.
class CXMaterialRec : public CXRecord {
public:
    CXMaterialRec() : CXRecord(1, 0) {}

    IFC_Mat_Hnd material;          // the IfcMaterial standing for the row; null until one exists
    std::uint16_t hostIndex = 0;   // the host material's index, 0 when the host has none
    CXString name;
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    std::uint8_t inFile = 0;  // 1: read from the table already in the model, not written again
};
