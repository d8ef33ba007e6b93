// PlacedOnReplaced: a product placed on another element whose placement a save replaces keeps
// its place in the world.
#pragma once

#include <unordered_map>
#include <vector>

#include "entities/IFC151Handles.gen.h"
#include "geometry/LocalTran.h"

class CXExportBuilder;
class IFC_File;
class IFC_Instance;

// Each element's placement and its frame in the world as the file holds them before the export.
// After it, a product that kept its placement though the element it is placed relative to was
// given another (a column on a floor written anew with its frame elsewhere) is placed on that
// element's former placement, with its own relative placement, so that it stands where the file,
// and the host that found it unchanged, have it. Doors, windows and openings are left out: their
// export weighs them against their wall and opening as written.
class PlacementsBeforeExport {
public:
    explicit PlacementsBeforeExport(IFC_File& file);
    // Places anew, through the builder, every product whose frame the replaced placements
    // moved; answers how many.
    int KeepPlacedOnReplaced(CXExportBuilder& builder) const;

private:
    struct Held {
        IFC_Product_Hnd product;
        IFC_LocalPlacement_Hnd placement;
        LocalTran world;
    };
    std::vector<Held> held_;
    std::unordered_map<const IFC_Instance*, IFC_LocalPlacement_Hnd> placementOf_;
};
