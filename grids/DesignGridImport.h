// DesignGridImport: an IfcDesignGrid made into a placed grid library part.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"
#include "entities/IFC151Handles.gen.h"

// The dispatcher's translator of IfcDesignGrid: gives the instance a UserData of the object type
// and its number, then creates the placed grid library part with the grid's GlobalId and
// registers the pair. A grid without axes, or one the part cannot be made of, makes nothing.
void ImportDesignGrid(const IFC_DesignGrid_Hnd& grid);
// Reads the grid with the current length unit factor and writes its library part into record
// i: 0 when the record is ready to be created, -1 when the grid has no axis or the part failed.
std::int16_t ImportDesignGridPart(const IFC_DesignGrid_Hnd& grid, ElemRecords records,
                                  std::int32_t i);
