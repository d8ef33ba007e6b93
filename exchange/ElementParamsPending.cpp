// ElementParamsPending: temporary definitions until the element parameters land.
#include "addon/elements/ElementTypeIds.h"
#include "exchange/ElementParams.h"

void ExportElementParamsPset(IFC_File& /*file*/, xL<xP>& /*extendedProperties*/,
                             const void* /*view*/, std::int32_t /*type*/) {}

bool ImportElementParamsPset(const xL<xP>& /*propertySets*/, ElemRecords /*records*/,
                             std::int32_t /*i*/) {
    return false;
}

bool SetupImportElement(ElemRecords records, std::int32_t i, std::int32_t type) {
    SetRecordType(records, i, type);
    return type == ObjectTypeId() && GetRecordPtr(records, i) != nullptr;
}

bool SetElementLayer(ElemRecords /*records*/, std::int32_t /*i*/) { return true; }
