// KeyedHostWall: the host wall of an element key read into a record that lives while it is
// looked at.
#include "walls/KeyedHostWall.h"

#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"

bool ReadKeyedHostWall(std::uint32_t key, const LookAtHostWall& look) {
    ElemRecords records = AllocRecords(1);
    if (records == nullptr) return false;
    SetRecordType(records, 0, WallTypeId());
    SetRecordIndex(records, 0, 0);
    SetRecordElemId(records, 0, key);
    const bool read = key != 0 && ElementExists(WallTypeId(), key) &&
                      GetRecordElement(records, 0) && look(records);
    FreeRecordMemo(records, 0);
    FreeRecords(&records);
    return read;
}
