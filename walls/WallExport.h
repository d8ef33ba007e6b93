// WallExport: a host wall written as an IfcWall with its layer-set usage, round-trip values,
// connections, doors and windows, or the IfcWall it was read from brought up to date.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"
#include "entities/IFC151Handles.gen.h"

class CXExportBuilder;

// The answer of ExportWall when no shape could be made for the wall.
constexpr std::int16_t kWallNotExported = static_cast<std::int16_t>(0xFFFF);

// The exporter of host walls: writes wall i of the records, appended to the storey's objects,
// or, when the element registry links it to a live IfcWall, replaces of that wall only the
// shape, layer-set usage and placement that changed; then its windows and doors. Answers 0, or
// kWallNotExported when the wall could not be built or given a shape (nothing of it written).
std::int16_t ExportWall(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                        const IFC_BldgStorey_Hnd& storey, xL<IFC_Obj_Hnd>& storeyObjects);
