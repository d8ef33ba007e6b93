// ElementWalk: the selection kinds, the walk over the selection and the walk by storeys.
#include "addon/elements/ElementWalk.h"

#include <array>

#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/Storeys.h"
#include "addon/host/HostCalls.h"
#include "addon/host/HostMemory.h"
#include "addon/host/HostRequests.h"
#include "platform/tectora/TectoraApi.h"

namespace {

// One entry of the selection's handle.
struct SelectionReference {
    std::int32_t kind;
    std::int32_t index;
    std::int32_t word8;
    std::int32_t word12;
};
static_assert(sizeof(SelectionReference) == 16, "selection references are 16 bytes");

constexpr std::uint32_t kDirectSelection = 1;
constexpr std::int32_t kLastSelectionKind = 46;

// Element type by selection kind; 0 is a kind that is not walked.
constexpr std::array<std::int32_t, kLastSelectionKind + 1> kTypeOfKind = [] {
    std::array<std::int32_t, kLastSelectionKind + 1> table{};
    const auto set = [&table](std::int32_t first, std::int32_t last, std::int32_t type) {
        for (std::int32_t kind = first; kind <= last; ++kind) table[kind] = type;
    };
    set(1, 4, WallTypeId());
    set(5, 5, ColumnTypeId());
    set(6, 8, BeamTypeId());
    set(9, 10, WindowTypeId());
    set(11, 12, DoorTypeId());
    set(13, 13, ObjectTypeId());
    set(14, 14, LampTypeId());
    set(15, 16, SlabTypeId());
    set(17, 19, RoofTypeId());
    set(20, 21, MeshTypeId());
    set(33, 35, ZoneTypeId());
    set(39, 40, LineTypeId());
    set(43, 44, ArcTypeId());
    set(45, 46, CircleTypeId());
    return table;
}();

// Walks the entries the handle holds (never more than the info's count).
void WalkReferences(Handle references, std::uint32_t count, ElemRecords records, std::int32_t i,
                    void* param, ElementCallback callback) {
    const std::int64_t held = GetHandleSize(references) / sizeof(SelectionReference);
    const std::int64_t walked = count < held ? count : held;
    for (std::int64_t k = 0; k < walked; ++k) {
        const SelectionReference entry =
            reinterpret_cast<const SelectionReference*>(*references)[k];
        const std::int32_t type = ElementTypeOfSelectionKind(entry.kind);
        if (type == 0) continue;
        SetRecordType(records, i, type);
        SetRecordIndex(records, i, entry.index);
        if (!callback(records, i, param)) return;
    }
}

}  // namespace

std::int32_t ElementTypeOfSelectionKind(std::int32_t selectionKind) {
    if (selectionKind < 0 || selectionKind > kLastSelectionKind) return 0;
    return kTypeOfKind[static_cast<std::size_t>(selectionKind)];
}

bool ForEachSelected(ElemRecords records, std::int32_t i, void* param, ElementCallback callback) {
    tectora::SelectionInfo info{};
    Handle references = nullptr;
    const std::int32_t code = Host_Selection_Get(&info, &references, 0);
    if (code == tectora::APIERR_NOSELECTION) {
        DisposeHandle(&references);
        return true;
    }
    if (code != 0) {
        DisposeHandle(&references);
        return false;
    }
    if (references != nullptr && *references != nullptr && callback != nullptr) {
        const std::int32_t lockState = LockHandle(references);
        WalkReferences(references, info.count, records, i, param, callback);
        RestoreHandleLock(references, lockState);
    }
    DisposeHandle(&references);
    return true;
}

bool ForEachElement(ElemRecords records, std::int32_t i, void* param, ElementCallback callback) {
    tectora::SelectionInfo info{};
    const std::int32_t code = Host_Selection_Get(&info, nullptr, 0);
    if (code == 0 && info.kind == kDirectSelection) {
        return ForEachSelected(records, i, param, callback);
    }
    tectora::StoreyTableRecord table{};
    if (HostRequest(kRequestStoreyTable, &table, nullptr) != 0) {
        DisposeHandle(&table.entries);
        return false;
    }
    bool walked = true;
    for (std::int32_t storey = table.first; storey <= table.last; ++storey) {
        SetCurrentStorey(static_cast<std::int16_t>(storey));
        walked = ForEachSelected(records, i, param, callback) && walked;
    }
    SetCurrentStorey(table.current);
    DisposeHandle(&table.entries);
    return walked;
}
