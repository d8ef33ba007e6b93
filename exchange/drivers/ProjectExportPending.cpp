// ProjectExportPending: temporary definitions until the project export lands.
#include "entities/IFC151Creators.gen.h"
#include "exchange/CXExportBuilder.h"
#include "exchange/ExportRelations.h"
#include "exchange/FI2File.h"
#include "exchange/ProjectIdentities.h"
#include "exchange/drivers/ProjectExport.h"

void ExportProject(CXExportBuilder& builder, bool newFile) {
    if (!newFile) return;
    NewProject(*builder.GetFile(), GetProjectGlobalId(), IFC_OwnerHistory_Hnd(), xL<xPT>(),
               xL<xOP>(), xL<xP>(), IFC_UnitAssignment_Hnd(), IFC_ProjectTeamRegistry_Hnd(),
               IFC_ProjectAppRegistry_Hnd(), IFC_ClassificationList_Hnd(), IFC_Axis2Placement(),
               IFC_ProjectMatRegistry_Hnd());
}

void MarkDeletedElements(CXExportBuilder&) {}
