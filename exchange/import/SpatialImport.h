// SpatialImport: the import walks of the project's spatial structure and the project-level tables;
// the deletion test they skip deleted objects by comes with them.
#pragma once

#include <cstdint>

#include "addon/elements/CXElemRecord.h"
#include "addon/elements/Storeys.h"
#include "exchange/file/DeletedObjects.h"
#include "exchange/import/CXImportContext.h"

// While a walk reads what a building or storey contains, element heights are read in the frame
// its storey levels are measured in: the base of the storeys' building is the host's level 0.
// The frame before comes back when the walk ends.
class StoreyFrameScope {
public:
    explicit StoreyFrameScope(double base) : before_(GetStoreyFrameBase()) {
        SetStoreyFrameBase(base);
    }
    StoreyFrameScope(const StoreyFrameScope&) = delete;
    StoreyFrameScope& operator=(const StoreyFrameScope&) = delete;
    ~StoreyFrameScope() { SetStoreyFrameBase(before_); }

private:
    double before_;
};

// Imports the context's building: its UserData (kind 42), its identity in the project data,
// then every live, not deleted object it contains: first the storeys through ImportStorey, from
// the lowest level up wherever the file lists them, then the rest through the dispatcher, each on
// the host storey of the highest of the building's storey levels at or below its placement's
// height (the lowest when it stands below them all, level 0 without storeys). Of a deleted
// wall, floor or roof slab only the composite (or fill) of its layer set is made, as the
// project that deleted it held that still.
void ImportContainment(CXImportContext& context);
// Imports the context's storey (the building may be null): finds or creates the host storey at
// its level, registers it, records its identity at that level and dispatches what it contains.
void ImportStorey(CXImportContext& context);
// Makes the host storey the import made of the storey the placement is relative to (its
// PlacementRelTo names the storey or the storey's own placement) the cached current storey,
// read in the frame of the storey's building as the storey's elements are. False, the cache
// unchanged, when the placement is relative to anything else or the host has no storey at the
// storey's level.
bool MakePlacementStoreyCurrent(const CXImportContext& context,
                                const IFC_LocalPlacement_Hnd& placement);
// Whether a storey's Elevation names the height of its placement over its base (both host
// units), the rule by which an open takes the Elevation as the storey's level and a save finds
// the level the open took: the two within 1e-12.
bool ElevationNamesHeight(double elevation, double height);
// The level an open gives the storey of the building (host units), as PrepareStoreyRecord
// fills it; reports nothing.
double OpenedStoreyLevel(const IFC_Bldg_Hnd& building, const IFC_BldgStorey_Hnd& storey);
// Fills record i as the storey record of the storey's level in host units (the storey's Z over
// its building's, or over its single containing product's, overriding a differing Elevation
// with a warning); answers 0.
std::int32_t PrepareStoreyRecord(const IFC_Bldg_Hnd& building, const IFC_BldgStorey_Hnd& storey,
                                 ElemRecords records, std::int32_t i);

// Creates or recolours one host material per data row of a "Surface-Material Table".
void ImportMaterialTable(const IFC_Table_Hnd& table);
// Creates one host fill per data row of a "Fill-Material Table" whose name no fill has yet.
void ImportFillTable(const IFC_Table_Hnd& table);

// Adds one actor record per registered actor to the project data's team.
void ImportActors(const IFC_ProjectTeamRegistry_Hnd& registry);
