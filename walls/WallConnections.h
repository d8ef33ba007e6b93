// WallConnections: the contacts of walls written as and read from IfcRelConnectsPathElements.
#pragma once

#include <cstdint>
#include <vector>

#include "addon/elements/CXElemRecord.h"
#include "entities/IFC151Handles.gen.h"

class CXExportBuilder;

bool ExportWallConnections(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                           const IFC_Wall_Hnd& wall);
bool DeleteWallConnections(const IFC_Wall_Hnd& wall);
bool ImportWallConnections(const std::vector<IFC_RelConnectsElems_Hnd>& connections);
