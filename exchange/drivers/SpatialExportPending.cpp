// SpatialExportPending: temporary definitions until the spatial export lands.
#include "entities/IFC151Creators.gen.h"
#include "exchange/CXExportBuilder.h"
#include "exchange/ExportRelations.h"
#include "exchange/FI2File.h"
#include "exchange/GlobalId.h"
#include "exchange/drivers/SpatialExport.h"

namespace {

template <class T>
xL<T> EmptyList() {
    xL<T> list;
    list.MakeEmpty();
    return list;
}

}  // namespace

void CreateOwnerHistory(CXExportBuilder& builder) {
    FI2File& file = *builder.GetFile();
    const std::int32_t now = 0;
    const IFC_Transaction_Hnd transaction = NewTransaction(file, now, 1, builder.applicationNumber);
    const IFC_AuditTrail_Hnd trail =
        NewAuditTrail(file, now, IFC_Int::kUnset, 1, IFC_Int::kUnset, builder.applicationNumber,
                      IFC_Int::kUnset, 1, {transaction});
    builder.ownerHistory = NewOwnerHistory(file, 1, builder.applicationNumber,
                                           IFC_String("Tectora"), IFC_String("Orvane"), trail);
}

void WriteContainment(IFC_File& file, const IFC_OwnerHistory_Hnd& ownerHistory,
                      const IFC_Obj_Hnd& container, const xL<IFC_Obj_Hnd>& objects,
                      std::uint32_t relationshipType) {
    if (objects.Count() == 0) return;
    NewRelContains(file, NewGlobalId(), ownerHistory, EmptyList<xP>(), IFC_Bool::kFalse,
                   IFC_Bool::kFalse, container, objects, relationshipType, IFC_Bool::kTrue);
}

// A new building on the site for every export.
void ExportBuildings(CXExportBuilder& builder, const IFC_Site_Hnd& site,
                     const IFC_Axis2Placement& relativePlacement, xL<IFC_Obj_Hnd>& siteObjects) {
    const IFC_LocalPlacement_Hnd placement =
        builder.NewLocalPlacement(IFC_ObjectWithPlacementSelect(site), relativePlacement);
    siteObjects.Add(NewBuilding(
        *builder.GetFile(), NewGlobalId(), builder.ownerHistory, EmptyList<xPT>(), EmptyList<xOP>(),
        EmptyList<xP>(), placement, IFC_ProductShape_Hnd(), IFC_Cost_Hnd(),
        IFC_ClassificationList_Hnd(), 1, IFC_Real::kUnset, IFC_Real::kUnset, IFC_Real::kUnset));
}
