// CXElementsForSave: which host elements an export takes, by the export-filter mode of the options.
#pragma once

#include <cstdint>

#include "addon/containers/PagedArray.h"
#include "addon/elements/CXElemRecord.h"

// One selected element: its type and its unique host id.
struct CXSelElem {
    std::int32_t type = 0;
    std::uint32_t uniqueId = 0;
};

// A snapshot taken when it is built: the layers visible, the current storey or the selection,
// as the mode asks (1 all elements, 2 visible layers, 3 current storey, 4 visible layers on the
// current storey, 5 selected elements; any other mode takes every element). Later changes in
// the host do not reach it.
class CXElementsForSave {
public:
    // Reads the export-filter mode and prepares its tests. A host that reports no layers leaves
    // the layer list empty (so the layer test refuses everything); a current storey that cannot
    // be read leaves the storey test off; records that cannot be allocated leave the selection
    // test off.
    CXElementsForSave();
    CXElementsForSave(const CXElementsForSave&) = delete;
    CXElementsForSave& operator=(const CXElementsForSave&) = delete;

    // Whether the element of record i takes part. With the selection test only the selection
    // counts; otherwise the element's layer must be visible (index 0 never is) and, with the
    // storey test, its storey must be the current one.
    bool Accepts(ElemRecords records, std::int32_t i) const;

private:
    void CollectVisibleLayers();
    void CollectSelection();
    static bool CollectSelected(ElemRecords records, std::int32_t i, void* param);
    bool IsVisibleLayer(std::uint16_t layer) const;
    bool IsSelected(std::int32_t type, std::uint32_t uniqueId) const;

    bool selectionTest_ = false;
    bool layerTest_ = false;
    bool storeyTest_ = false;
    PagedArray<std::int16_t> visibleLayers_;  // ascending
    PagedArray<CXSelElem> selected_;          // in selection order
    std::int16_t currentStorey_ = 0;
};
