// CXElementsForSave: which host elements an export takes, by the export-filter mode of the options.
#include "exchange/elements/CXElementsForSave.h"

#include "addon/elements/Attributes.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementWalk.h"
#include "addon/elements/Storeys.h"
#include "addon/ui/CXOptions.h"

namespace {

constexpr std::int32_t kVisibleLayersMode = 2;
constexpr std::int32_t kCurrentStoreyMode = 3;
constexpr std::int32_t kVisibleOnStoreyMode = 4;
constexpr std::int32_t kSelectionMode = 5;

}  // namespace

CXElementsForSave::CXElementsForSave() {
    const std::int32_t mode = GetOptionFilterMode();
    if (mode == kVisibleLayersMode || mode == kVisibleOnStoreyMode) CollectVisibleLayers();
    if (mode == kCurrentStoreyMode || mode == kVisibleOnStoreyMode) {
        storeyTest_ = GetCurrentStoreyIndex(&currentStorey_);
    }
    if (mode == kSelectionMode) CollectSelection();
}

void CXElementsForSave::CollectVisibleLayers() {
    const std::int32_t count = GetLayerCount();
    for (std::int32_t layer = 1; layer <= count && layer <= INT16_MAX; ++layer) {
        if (IsLayerVisible(static_cast<std::int16_t>(layer))) {
            visibleLayers_.Append(static_cast<std::int16_t>(layer));
        }
    }
    layerTest_ = true;
}

bool CXElementsForSave::CollectSelected(ElemRecords records, std::int32_t i, void* param) {
    if (GetRecordElement(records, i)) {
        const CXSelElem entry{GetRecordType(records, i), GetRecordElemId(records, i)};
        static_cast<CXElementsForSave*>(param)->selected_.Append(entry);
    }
    return true;
}

void CXElementsForSave::CollectSelection() {
    ElemRecords records = AllocRecords(1);
    if (records == nullptr) return;
    ForEachElement(records, 0, this, &CollectSelected);
    FreeRecords(&records);
    selectionTest_ = true;
}

bool CXElementsForSave::IsVisibleLayer(std::uint16_t layer) const {
    if (layer < 1) return false;
    // The list is ascending: the scan ends at the first greater index.
    for (std::int32_t k = 0; k < visibleLayers_.Count(); ++k) {
        const auto visible = static_cast<std::uint16_t>(visibleLayers_.GetAt(k));
        if (visible == layer) return true;
        if (visible > layer) return false;
    }
    return false;
}

bool CXElementsForSave::IsSelected(std::int32_t type, std::uint32_t uniqueId) const {
    for (std::int32_t k = 0; k < selected_.Count(); ++k) {
        const CXSelElem& entry = selected_.GetAt(k);
        if (entry.type == type && entry.uniqueId == uniqueId) return true;
    }
    return false;
}

bool CXElementsForSave::Accepts(ElemRecords records, std::int32_t i) const {
    if (selectionTest_) {
        return IsSelected(GetRecordType(records, i), GetRecordElemId(records, i));
    }
    if (layerTest_ && !IsVisibleLayer(GetRecordLayer(records, i))) return false;
    if (storeyTest_) {
        return static_cast<std::int16_t>(GetRecordFloor(records, i)) == currentStorey_;
    }
    return true;
}
