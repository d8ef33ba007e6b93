// FurnitureExport: the objects that stand for furniture, fixtures and equipment, written as
// IfcFurniture, IfcFixture and IfcEquipment of their faceted B-rep.
#include "addon/elements/ElementTypeIds.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/export/ExportIdentity.h"
#include "exchange/file/FI2File.h"
#include "extrusions/ElementExport.h"
#include "extrusions/ProductExport.h"

namespace {

// TABLE of IfcFurnitureTypeEnum, ELECTRICAL of IfcFixtureTypeEnum, AIRFILTER of
// IfcEquipmentTypeEnum: what every new instance is written with.
constexpr std::uint32_t kFirstGenericType = 1;

// The arguments every new instance of the three kinds starts with.
struct NewProductArgs {
    IFC_String globalId;
    xL<xP> propertySets;
};

template <class Handle>
bool UpdateOrPrepare(CXProductWrite& write, NewProductArgs* args) {
    args->propertySets = ElementPropertySets(write, ObjectTypeId(), ObjectTypeId());
    if (UpdateRegisteredProduct(write, args->propertySets)) return false;
    args->globalId =
        GetNewInstanceGlobalId(write.builder, write.records, write.i, Handle::kEntityCode);
    return true;
}

void WriteIfcFurniture(CXProductWrite& write) {
    NewProductArgs args;
    if (!UpdateOrPrepare<IFC_Furniture_Hnd>(write, &args)) return;
    AddNewProduct(
        write, NewFurniture(*write.builder.GetFile(), args.globalId, write.builder.OwnerHistory(),
                            xL<xPT>::Empty(), xL<xOP>::Empty(), args.propertySets, write.placement,
                            write.shape, IFC_Cost_Hnd(), IFC_ClassificationList_Hnd(),
                            IFC_MaterialSelect(), write.genericType, IFC_ActorSelect()));
}

void WriteIfcFixture(CXProductWrite& write) {
    NewProductArgs args;
    if (!UpdateOrPrepare<IFC_Fixture_Hnd>(write, &args)) return;
    AddNewProduct(write,
                  NewFixture(*write.builder.GetFile(), args.globalId, write.builder.OwnerHistory(),
                             xL<xPT>::Empty(), xL<xOP>::Empty(), args.propertySets, write.placement,
                             write.shape, IFC_Cost_Hnd(), IFC_ClassificationList_Hnd(),
                             IFC_MaterialSelect(), write.genericType));
}

void WriteIfcEquipment(CXProductWrite& write) {
    NewProductArgs args;
    if (!UpdateOrPrepare<IFC_Equipment_Hnd>(write, &args)) return;
    AddNewProduct(
        write, NewEquipment(*write.builder.GetFile(), args.globalId, write.builder.OwnerHistory(),
                            xL<xPT>::Empty(), xL<xOP>::Empty(), args.propertySets, write.placement,
                            write.shape, IFC_Cost_Hnd(), IFC_ClassificationList_Hnd(),
                            IFC_MaterialSelect(), write.genericType));
}

const CXBrepKind kFurnitureBrep{IFC_Furniture_Hnd::kEntityCode, "FURNITURE", "Furniture",
                                kFirstGenericType, CXBrepKind::kNone, false, &WriteIfcFurniture,
                                true};
const CXBrepKind kFixtureBrep{IFC_Fixture_Hnd::kEntityCode, "FIXTURE", "Fixture",
                              kFirstGenericType, CXBrepKind::kNone, false, &WriteIfcFixture,
                              true};
const CXBrepKind kEquipmentBrep{IFC_Equipment_Hnd::kEntityCode, "EQUIPMENT", "Equipment",
                                kFirstGenericType, CXBrepKind::kNone, false, &WriteIfcEquipment,
                                true};

std::int16_t ExportFacetedKind(const CXBrepKind& kind, CXExportBuilder& builder,
                               ElemRecords records, std::int32_t i,
                               const IFC_ObjectWithPlacementSelect& placementRelTo,
                               xL<IFC_Obj_Hnd>& products, std::int32_t mode) {
    if (mode < kExportStandard || mode > kExportFaceted) return kExportFailed;
    if (KeepExtrudedRegistered(kind.entityCode, builder, records, i, placementRelTo)) {
        return kExportDone;
    }
    return ExportKindBrep(kind, builder, records, i, placementRelTo, products);
}

}  // namespace

std::int16_t ExportFurniture(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                             const IFC_ObjectWithPlacementSelect& placementRelTo,
                             xL<IFC_Obj_Hnd>& products, std::int32_t mode) {
    return ExportFacetedKind(kFurnitureBrep, builder, records, i, placementRelTo, products, mode);
}

std::int16_t ExportFixture(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                           const IFC_ObjectWithPlacementSelect& placementRelTo,
                           xL<IFC_Obj_Hnd>& products, std::int32_t mode) {
    return ExportFacetedKind(kFixtureBrep, builder, records, i, placementRelTo, products, mode);
}

std::int16_t ExportEquipment(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                             const IFC_ObjectWithPlacementSelect& placementRelTo,
                             xL<IFC_Obj_Hnd>& products, std::int32_t mode) {
    return ExportFacetedKind(kEquipmentBrep, builder, records, i, placementRelTo, products, mode);
}
