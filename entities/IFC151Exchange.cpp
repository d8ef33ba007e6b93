// Installs everything an exchange file needs to read and write IFC 1.5.1 models.
#include "entities/IFC151Exchange.h"

#include "entities/IFC151Entities.h"
#include "entities/IFC_Factories.h"
#include "entities/IFC_PartialStep.h"
#include "entities/IFC_PartialStepTables.h"
#include "step/file/IFC_PartialStepOps.h"
#include "step/file/IFC_UDRecord.h"
#include "step/store/IFC_InstanceTables.h"
#include "step/store/IFC_InstanceTypeRegistry.h"

namespace {

void ConstructUserDefined(void* record) { IFC_ConstructUserDefinedPartial(record); }

void InstallInverseTargets() {
    IFC_InstanceTables& tables = IFC_InstanceTablesForInstall();
    for (std::uint32_t row = 0; row < kInverseRowCount && row < IFC_InstanceTables::kInverseCount;
         ++row) {
        tables.inverseTargetTable[row] = kInverseTargets[row];
    }
    tables.hasInverseTargets = true;
}

}  // namespace

void IFC_InstallIfc151Exchange() {
    IFC_InstallIfc151Entities();
    IFC_InstanceTypeRegistry::Build();
    IFC_SchemaTables tables{};
    tables.factories = IFC_FactoryTable();
    tables.userDefinedConstruct = &ConstructUserDefined;
    tables.userDefinedDestroy = &IFC_DestroyUserDefinedPartial;
    IFC_InstallSchemaTables(tables);
    IFC_PartialStepOps ops;
    ops.parsePartial = &IFC_ParsePartialStep;
    ops.writePartial = &IFC_WritePartialStep;
    IFC_InstallPartialStepOps(ops);
    InstallInverseTargets();
}
