// ElementParamsPendingCreation: temporary definitions until the element parameters land.
#include "addon/elements/ElementTypeIds.h"
#include "exchange/ElementParams.h"

bool SetupImportElement(ElemRecords records, std::int32_t i, std::int32_t type) {
    if (GetRecordPtr(records, i) == nullptr) return false;
    if (type != ObjectTypeId() && type != ColumnTypeId() && type != BeamTypeId() &&
        type != ZoneTypeId()) {
        return false;
    }
    SetRecordType(records, i, type);
    return true;
}

bool ImportElementParamsPset(const xL<xP>&, ElemRecords, std::int32_t) { return false; }

bool SetElementLayer(ElemRecords, std::int32_t) { return true; }
