// Installs the validators and swap-file record writers and readers of the IFC 1.5.1 entities.
#include "entities/IFC151Records.h"

#include "entities/IFC_DerivedRedeclarations.h"
#include "entities/IFC_DerivedValues.h"
#include "entities/IFC_SwapRecords.h"
#include "entities/IFC_Validation.h"
#include "step/schema/IFC_EntityDesc.h"
#include "step/store/IFC_InstanceTables.h"

void IFC_InstallIfc151Records() {
    IFC_InstanceTables& tables = IFC_InstanceTablesForInstall();
    for (std::uint32_t leaf = 0; leaf < kEntityCount; ++leaf) {
        tables.validateTable[leaf] = &IFC_ValidateAs;
        tables.swapWriteTable[leaf] = &IFC_SwapWriteLeaf;
        tables.swapReadTable[leaf] = &IFC_SwapReadLeaf;
    }
    // User-defined instances swap in the form of their own values.
    tables.swapWriteTable[kUserDefinedEntity] = &IFC_SwapWriteUserDefined;
    tables.swapReadTable[kUserDefinedEntity] = &IFC_SwapReadUserDefined;
    tables.validateComplex = &IFC_ValidateComplex;
    tables.swapWriteComplex = &IFC_SwapWriteComplex;
    tables.swapReadComplex = &IFC_SwapReadComplex;
    IFC_InstallDerivedValueReader(&IFC_ReadDerivedValue);
}
