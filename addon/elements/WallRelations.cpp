// The relations the host keeps for a wall: outline, index list, arcs and the connection lists.
#include "addon/elements/WallRelations.h"

#include <cstring>

#include "addon/elements/ElementTypeIds.h"
#include "addon/host/HostCalls.h"
#include "addon/host/HostMemory.h"

namespace {

using tectora::WallRelationRecord;

// The relation record in the handle, null when the handle holds too few bytes for one.
WallRelationRecord* RecordOf(Handle relations) {
    if (relations == nullptr || *relations == nullptr ||
        GetHandleSize(relations) < static_cast<std::int64_t>(sizeof(WallRelationRecord))) {
        return nullptr;
    }
    return reinterpret_cast<WallRelationRecord*>(*relations);
}

// Copies entry k of a list handle into out when k is below the count and the entry lies inside
// the handle; the count is written always. The relation handle is locked while it is read.
bool ReadListEntry(Handle relations, Handle WallRelationRecord::*list,
                   std::int32_t WallRelationRecord::*counter, std::int32_t countOffset,
                   std::int32_t k, void* out, std::int64_t entrySize, std::int32_t* count) {
    const std::int32_t state = LockHandle(relations);
    const WallRelationRecord* record = RecordOf(relations);
    bool found = false;
    if (record != nullptr) {
        const std::int32_t total = record->*counter + countOffset;
        if (count != nullptr) *count = total;
        const Handle entries = record->*list;
        if (k >= 0 && k < total && entries != nullptr && *entries != nullptr &&
            (static_cast<std::int64_t>(k) + 1) * entrySize <= GetHandleSize(entries)) {
            if (out != nullptr) {
                std::memcpy(out, *entries + static_cast<std::int64_t>(k) * entrySize,
                            static_cast<std::size_t>(entrySize));
            }
            found = true;
        }
    } else if (count != nullptr) {
        *count = 0;
    }
    RestoreHandleLock(relations, state);
    return found;
}

}  // namespace

bool GetWallRelations(std::int32_t wallIndex, Handle* relations) {
    if (relations == nullptr) return false;
    *relations = NewHandle(sizeof(WallRelationRecord));
    if (*relations == nullptr) return false;
    const std::int32_t state = LockHandle(*relations);
    const std::int32_t code =
        Host_Element_GetRelations(WallTypeId(), wallIndex, 1, RecordOf(*relations));
    RestoreHandleLock(*relations, state);
    return code == 0;
}

bool GetWallRelFirstListEntry(Handle relations, std::int32_t k, WallRelPoint* entry,
                              std::int32_t* count) {
    return ReadListEntry(relations, &WallRelationRecord::list1, &WallRelationRecord::last1, 1, k,
                         entry, sizeof(WallRelPoint), count);
}

bool GetWallRelWord2(Handle relations, std::int32_t k, std::int32_t* word, std::int32_t* count) {
    return ReadListEntry(relations, &WallRelationRecord::list2, &WallRelationRecord::last2, 1, k,
                         word, sizeof(std::int32_t), count);
}

bool GetWallRelEntry3(Handle relations, std::int32_t k, WallRelArc* entry, std::int32_t* count) {
    return ReadListEntry(relations, &WallRelationRecord::list3, &WallRelationRecord::count3, 0, k,
                         entry, sizeof(WallRelArc), count);
}

bool GetWallRelWord4(Handle relations, std::int32_t k, std::int32_t* word, std::int32_t* count) {
    return ReadListEntry(relations, &WallRelationRecord::list4, &WallRelationRecord::count4, 0, k,
                         word, sizeof(std::int32_t), count);
}

bool GetWallRelWord5(Handle relations, std::int32_t k, std::int32_t* word, std::int32_t* count) {
    return ReadListEntry(relations, &WallRelationRecord::list5, &WallRelationRecord::count5, 0, k,
                         word, sizeof(std::int32_t), count);
}

bool GetWallRelWord6(Handle relations, std::int32_t k, std::int32_t* word, std::int32_t* count) {
    return ReadListEntry(relations, &WallRelationRecord::list6, &WallRelationRecord::count6, 0, k,
                         word, sizeof(std::int32_t), count);
}

bool GetWallRelWord7(Handle relations, std::int32_t k, std::int32_t* word, std::int32_t* count) {
    return ReadListEntry(relations, &WallRelationRecord::list7, &WallRelationRecord::count7, 0, k,
                         word, sizeof(std::int32_t), count);
}

void FreeWallRelations(Handle* relations) {
    if (relations == nullptr || *relations == nullptr) return;
    if (WallRelationRecord* record = RecordOf(*relations); record != nullptr) {
        FreeWallRelationRecord(record);
    }
    DisposeHandle(relations);
}
