// SpatialExport: the walk that writes the host's buildings, storeys and elements, storey by
// storey and element type by element type.
#pragma once

#include <cstdint>
#include <span>

#include "addon/elements/CXElemRecord.h"
#include "entities/IFC151Handles.gen.h"
#include "exchange/export/CXExportBuilder.h"
#include "platform/tectora/TectoraApi.h"

class CXElementsForSave;

// The exporter of one host element type: writes record i and appends to the storey's list the
// instances that the storey shall contain; answers 0 for success.
using ElementExporter = std::int16_t (*)(CXExportBuilder& builder, ElemRecords records,
                                         std::int32_t i, const IFC_BldgStorey_Hnd& storey,
                                         xL<IFC_Obj_Hnd>& storeyObjects);

// Makes the exporter the one of the host element type; translators install theirs at start-up
// (objects and lamps share the object exporter, each type installed on its own). A type without
// exporter, or outside the table, exports nothing and succeeds; a type outside the table
// cannot be installed.
void InstallElementExporter(std::int32_t type, ElementExporter exporter);

// Exports the storeys of the model's first building (or of a new one on the site, placed by
// relativePlacement, or at the builder's world placement when it is unset, and appended to
// siteObjects), then writes the building's containment.
void ExportBuildings(CXExportBuilder& builder, const IFC_Site_Hnd& site,
                     const IFC_Axis2Placement& relativePlacement, xL<IFC_Obj_Hnd>& siteObjects);
// Matches every host storey with an IfcBuildingStorey (registered, at the same elevation, or
// new), exports its elements and containment; marks storeys the host no longer has deleted.
void ExportStoreys(CXExportBuilder& builder, const IFC_Bldg_Hnd& building,
                   xL<IFC_Obj_Hnd>& buildingObjects);
// Every element type of the storey in the export order; true when none failed.
bool ExportStoreyElements(CXExportBuilder& builder, std::int16_t storeyIndex,
                          const IFC_BldgStorey_Hnd& storey, xL<IFC_Obj_Hnd>& storeyObjects,
                          CXElementsForSave& filter);
// Reports every element of the exported types, taken by the filter, that stands on none of the
// storeys (ascending storey indices of the host's table): no storey's export writes it.
void ReportElementsOffStoreys(CXExportBuilder& builder, std::span<const std::int16_t> storeys,
                              const CXElementsForSave& filter);
bool ExportStoreyElementsOfType(CXExportBuilder& builder, std::int32_t type,
                                std::int16_t storeyIndex, const IFC_BldgStorey_Hnd& storey,
                                xL<IFC_Obj_Hnd>& storeyObjects, CXElementsForSave& filter);
// The storey of builder.levelStoreys the open noted the element's product in; without a note
// (null when the exported storey is the one noted), the one that contains the instance
// registered for record i, or, for an instance contained in a storey of another level, the one
// in that storey's building when the exported storey is in another. Null otherwise (the
// exported storey holds it).
CXExportBuilder::LevelStorey* OwnLevelStorey(CXExportBuilder& builder, ElemRecords records,
                                             std::int32_t i, const IFC_BldgStorey_Hnd& exported);
// Hands record i to the exporter of its type; true when it answered 0.
bool ExportElement(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                   const IFC_BldgStorey_Hnd& storey, xL<IFC_Obj_Hnd>& storeyObjects);
// The IfcBuildingStorey that the element registry links to the storey of table entry k (by its
// storey number, kind 51); null when none is linked or the instance is no storey.
IFC_BldgStorey_Hnd FindStoreyHandle(tectora::Handle* entries, std::int32_t k);
