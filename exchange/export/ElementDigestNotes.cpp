// ElementDigestNotes: the digests of the host elements noted with the project after an exchange.
#include "exchange/export/ElementDigestNotes.h"

#include "addon/elements/ElementDigest.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementUserData.h"
#include "exchange/elements/CXStoreyElements.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/projectdata/CXProjectData.h"

namespace {

constexpr std::int32_t kKeptTypes[] = {WallTypeId(),   MeshTypeId(),   ObjectTypeId(),
                                       LampTypeId(),   ColumnTypeId(), BeamTypeId(),
                                       SlabTypeId(),   RoofTypeId(),   ZoneTypeId()};
constexpr std::int32_t kGlobalIdBytes = 21;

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
// into record 0 with its memo unless the digest memo holds it already.
template <class Types, class DigestOf>
void NoteDigestsOf(CXElementDigests& digests, const Types& types, const CXElementDigestMemo& known,
                   DigestOf digestOf) {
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
            const bool memo =
                !known.Holds(type, index) && RecordHasMemo(records, 0) && GetRecordMemo(records, 0);
            digests.Note(globalId, digestOf(records));
            if (memo) FreeRecordMemo(records, 0);
        }
    }
    FreeRecords(&records);
}

}  // namespace

void NoteHostElementDigests(CXElementDigests& digests, const char* path,
                            CXElementDigestMemo& memo) {
    digests.Clear();
    digests.file.Assign(path != nullptr ? path : "");
    NoteDigestsOf(digests, kKeptTypes, memo, [&](ElemRecords records) {
        const double level =
            memo.StoreyLevel(static_cast<std::int16_t>(GetRecordFloor(records, 0)));
        return ElementDigest(records, 0, level, &memo);
    });
}

void NoteFillingDigests(CXElementDigests& digests, CXElementDigestMemo& memo) {
    constexpr std::int32_t kFillingTypes[] = {DoorTypeId(), WindowTypeId()};
    NoteDigestsOf(digests, kFillingTypes, memo,
                  [&](ElemRecords records) { return FillingDigest(records, 0, &memo); });
}
