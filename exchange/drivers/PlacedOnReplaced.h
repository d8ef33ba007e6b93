// PlacedOnReplaced: a product placed on another element whose placement a save replaces stands
// where the host has it.
#pragma once

#include <unordered_map>

#include "entities/IFC151Handles.gen.h"
#include "geometry/LocalTran.h"

class CXExportBuilder;
class IFC_File;
struct IFC_Instance;

// Each product's placement and its frame in the world as the file holds them before the export.
// After it, a product the storey walk wrote or kept (CXExportBuilder::hostFrames) whose
// placement is relative to an element given another placement since (a column on a floor
// written anew with its frame elsewhere) and that no longer stands where the host has it gets a
// placement relative to the same element that puts it there. One that already stands there,
// through the element's new placement, keeps its own.
class PlacementsBeforeExport {
public:
    explicit PlacementsBeforeExport(IFC_File& file);
    // Places anew, through the builder, every such product; answers how many.
    int PlaceOnHostFrames(CXExportBuilder& builder) const;

private:
    struct Held {
        IFC_LocalPlacement_Hnd placement;
        LocalTran world;
    };
    // How many elements the placement's chain runs through before it reaches anything else,
    // and whether one of them was given another placement since; -1 when none was.
    int ReplacedDepth(const IFC_LocalPlacement_Hnd& placement) const;

    std::unordered_map<const IFC_Instance*, Held> held_;
};
