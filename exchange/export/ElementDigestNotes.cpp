// ElementDigestNotes: the digests of the host elements noted with the project after an exchange.
#include "exchange/export/ElementDigestNotes.h"

#include <unordered_map>

#include "addon/elements/ElementDigest.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementUserData.h"
#include "addon/elements/Storeys.h"
#include "exchange/elements/CXStoreyElements.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/projectdata/CXProjectData.h"

namespace {

constexpr std::int32_t kKeptTypes[] = {WallTypeId(),   MeshTypeId(),   ObjectTypeId(),
                                       LampTypeId(),   ColumnTypeId(), BeamTypeId(),
                                       SlabTypeId(),   RoofTypeId(),   ZoneTypeId()};
constexpr std::int32_t kGlobalIdBytes = 21;

// The level of each host storey by its index.
std::unordered_map<std::int16_t, double> StoreyLevels() {
    std::unordered_map<std::int16_t, double> levels;
    tectora::Handle entries = nullptr;
    const std::int32_t count = GetStoreyTable(&entries);
    for (std::int32_t k = 0; k < count; ++k) {
        levels.try_emplace(GetStoreyTableIndex(&entries, k), GetStoreyTableLevel(&entries, k));
    }
    FreeStoreyTable(&entries);
    return levels;
}

}  // namespace

bool IsKeptByDigest(std::int32_t type) {
    for (const std::int32_t kept : kKeptTypes) {
        if (kept == type) return true;
    }
    return false;
}

bool RecordGlobalId(ElemRecords records, std::int32_t i, char* globalId) {
    std::uint32_t number = 0;
    globalId[0] = '\0';
    return GetRecordUserData(records, i, globalId, &number) && globalId[0] != '\0';
}

namespace {

// Notes digestOf(records) of every host element of the types that carries a GlobalId, each read
// into record 0 with its memo.
template <class Types, class DigestOf>
void NoteDigestsOf(CXElementDigests& digests, const Types& types, DigestOf digestOf) {
    ElemRecords records = AllocRecords(1);
    if (records == nullptr) return;
    for (const std::int32_t type : types) {
        std::int32_t count = 0;
        if (!GetElementCount(type, &count)) continue;
        for (std::int32_t index = 1; index <= count; ++index) {
            char globalId[kGlobalIdBytes] = {};
            if (!ReadElementRecord(records, type, index) || !RecordGlobalId(records, 0, globalId)) {
                continue;
            }
            const bool memo = RecordHasMemo(records, 0) && GetRecordMemo(records, 0);
            digests.Note(globalId, digestOf(records));
            if (memo) FreeRecordMemo(records, 0);
        }
    }
    FreeRecords(&records);
}

}  // namespace

void NoteHostElementDigests(CXElementDigests& digests, const char* path) {
    digests.Clear();
    digests.file.Assign(path != nullptr ? path : "");
    const std::unordered_map<std::int16_t, double> levels = StoreyLevels();
    NoteDigestsOf(digests, kKeptTypes, [&](ElemRecords records) {
        const auto level = levels.find(static_cast<std::int16_t>(GetRecordFloor(records, 0)));
        return ElementDigest(records, 0, level != levels.end() ? level->second : 0.0);
    });
}

void NoteFillingDigests(CXElementDigests& digests) {
    constexpr std::int32_t kFillingTypes[] = {DoorTypeId(), WindowTypeId()};
    NoteDigestsOf(digests, kFillingTypes,
                  [](ElemRecords records) { return FillingDigest(records, 0); });
}
