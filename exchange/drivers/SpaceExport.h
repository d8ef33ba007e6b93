// SpaceExport: a host zone, or an object that stands for a space, written as an IfcSpace with its
// extruded shape, its space boundaries, four quantities and two property sets.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"
#include "entities/IFC151Handles.gen.h"

class CXExportBuilder;

// Answers of the space export.
constexpr std::int16_t kSpaceExported = 0;
constexpr std::int16_t kSpaceNotExported = -1;

// The four quantities of an exported space in file units; a quantity of 0 or less is unset.
struct CXSpaceQuantities {
    double perimeter;
    double area;
    double volume;
    double height;
};

// Perimeter and height times the length factor, area times the area factor and area times
// height times the volume factor; each unset when it is not above 0.
CXSpaceQuantities SpaceQuantities(double perimeter, double area, double height, double lengthFactor,
                                  double areaFactor, double volumeFactor);

// The exporter of host zones: ExportSpace relative to the storey's placement; its answer is
// passed on, so that a space that could not be written fails the storey.
std::int16_t ExportSpaceEntry(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                              const IFC_BldgStorey_Hnd& storey, xL<IFC_Obj_Hnd>& storeyObjects);
// Writes record i (a zone, or an object standing for a space) as an IfcSpace placed relative to
// placementRelTo, a new one appended to storeyObjects. The IfcSpace it came from stays as it is
// when the shape is unchanged (a moved element gets a new placement), else it is updated.
// kSpaceNotExported, nothing written, when an object's placement cannot be read or the extruded
// shape cannot be written.
std::int16_t ExportSpace(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                         const IFC_ObjectWithPlacementSelect& placementRelTo,
                         xL<IFC_Obj_Hnd>& storeyObjects);

// What ExportSpaceEntity writes of one space besides its identity.
struct CXSpaceWrite {
    IFC_Space_Hnd imported;  // the IfcSpace to update; null for a new one
    IFC_LocalPlacement_Hnd placement;
    IFC_ProductShape_Hnd shape;
    xL<IFC_SpaceBoundary_Hnd> boundaries;
    CXSpaceQuantities quantities;
};

// Creates the IfcSpace of record i (appended to storeyObjects and registered) or updates the
// imported one; its TypeDefinitions then stay as they were.
void ExportSpaceEntity(CXExportBuilder& builder, std::int32_t type, ElemRecords records,
                       std::int32_t i, xL<IFC_Obj_Hnd>& storeyObjects, const CXSpaceWrite& write);
// The imported space's owner history when its OwnerDescriptor is the name; else a new one of
// the export described by the name.
IFC_OwnerHistory_Hnd SpaceOwnerHistory(CXExportBuilder& builder, const IFC_Space_Hnd& imported,
                                       const char* name);
// Appends the space's own "Pset_SpaceOccupied" type definition and the occurrence set that
// refers to it ("CommonSpaceProperties" with the name and number, "CodeUseType", "Occupants").
void ExportSpaceProperties(CXExportBuilder& builder, xL<xPT>& typeDefinitions,
                           xL<xOP>& occurrenceProperties, const char* name, const char* number);
// Marks every boundary of the space deleted, with the IfcRelSeparatesSpaces that provide it. A
// boundary that bounds another space too stays for that space, and a relation that provides a
// boundary of another space keeps providing that one.
bool DeleteSpaceBoundaries(const IFC_Space_Hnd& space);
