// ElementCreation: the two endings of the import translators, an extruded product or a B-rep
// product made into a host element.
#include "exchange/drivers/ElementCreation.h"

#include "addon/elements/ElementBuilders.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "addon/ui/OptionUnitFactors.h"
#include "brep/CManSolBRep.h"
#include "exchange/properties/ElementParams.h"
#include "exchange/registry/CXElementRegistry.h"
#include "exchange/shapes/ProductExtrusion.h"
#include "geometry/IfcPlacementChain.h"

namespace {

// A GlobalId of 20 characters and its terminator.
constexpr std::int32_t kProjectIdSize = 21;

// The host type that the product's extrusion becomes, with the model readied for it.
std::int32_t ChooseHostType(const IFC_Obj_Hnd& product, CXProductExtrusion& model,
                            std::int32_t representationKind) {
    if (product.IsKindOf(IFC_Column_Hnd::kEntityCode)) {
        if (!model.FitsHostColumn()) return ObjectTypeId();
        model.PrepareColumn();
        return ColumnTypeId();
    }
    if (product.IsKindOf(IFC_Beam_Hnd::kEntityCode)) {
        if (representationKind == 1) model.PrepareBoxBeam();
        if (!model.FitsHostBeam()) return ObjectTypeId();
        model.PrepareBeam();
        return BeamTypeId();
    }
    if (product.IsKindOf(IFC_Space_Hnd::kEntityCode)) {
        return model.FitsHostZone() ? ZoneTypeId() : ObjectTypeId();
    }
    return ObjectTypeId();
}

// The calculated values of the space into the zone view when at least one is set, perimeter
// and height from file units; then the zone's name from the owner history's descriptor.
void SetZoneValues(const IFC_Space_Hnd& space, ElemRecords records, std::int32_t i) {
    double values[4] = {space.GetCalcTotalPerimeter(), space.GetCalcTotalArea(),
                        space.GetCalcTotalVolume(), space.GetCalcAverageHeight()};
    bool anySet = false;
    for (double& value : values) {
        if (value == IFC_Real::kUnset) {
            value = 0.0;
        } else {
            anySet = true;
        }
    }
    if (anySet)
        SetZoneMeasures(records, i, values[0], values[1], values[2], values[3], LengthUnitFactor);
    const IFC_String descriptor = space.GetOwnerHistory().GetOwnerDescriptor();
    SetZoneName(records, i, descriptor.Text());
}

bool CreateByType(const IFC_Obj_Hnd& product, CXProductExtrusion& model, ElemRecords records,
                  std::int32_t i, std::int32_t type, const char* kindText,
                  const char* furtherText) {
    char projectId[kProjectIdSize];
    std::uint32_t instanceNumber = 0;
    GetProjectIdText(product, &instanceNumber, projectId, kProjectIdSize);
    if (type == ColumnTypeId()) return model.CreateHostColumn(records, i, projectId);
    if (type == BeamTypeId()) return model.CreateHostBeam(records, i, projectId);
    if (type == ZoneTypeId()) {
        SetZoneValues(IFC_Space_Hnd(product.Instance()), records, i);
        return model.CreateHostZone(records, i, projectId);
    }
    if (GetRecordType(records, i) != ObjectTypeId()) SetRecordType(records, i, ObjectTypeId());
    return model.WriteLibraryPart(records, i, ObjectTypeId(), kindText, furtherText);
}

// The element parameters of the product's extended properties into the record; when none
// could be read the record is set up for the type once more. False when that fails too.
bool ReadElementParams(const IFC_Obj_Hnd& product, ElemRecords records, std::int32_t i,
                       std::int32_t type) {
    const xL<xP> extended = product.IsLive() ? product.GetExtendedProperties() : xL<xP>();
    if (ImportElementParamsPset(extended, records, i)) return true;
    return SetupImportElement(records, i, type);
}

}  // namespace

std::uint16_t CreateElementFromExtrusion(const IFC_Obj_Hnd& product, ElemRecords records,
                                         std::int32_t i, std::int32_t representationKind,
                                         const char* kindText, const char* furtherText) {
    const IFC_Product_Hnd asProduct(
        product.IsKindOf(IFC_Product_Hnd::kEntityCode) ? product.Instance() : nullptr);
    std::unique_ptr<CXProductExtrusion> model = MakeProductExtrusion(
        asProduct.IsSet() ? asProduct.GetProductShape() : IFC_ProductShape_Hnd(),
        asProduct.IsSet() ? asProduct.GetLocalPlacement() : IFC_LocalPlacement_Hnd(),
        LengthUnitFactor, AngleUnitFactor, representationKind);
    if (model == nullptr) return kCreationFailed;
    const std::int32_t type = ChooseHostType(product, *model, representationKind);
    SetupImportElement(records, i, type);
    if (!ReadElementParams(product, records, i, type)) return kCreationFailed;

    const bool created = CreateByType(product, *model, records, i, type, kindText, furtherText);
    const CXCutParams& cuts = model->CutRecords();
    if (cuts.IsValid() && cuts.Count() > 0) StoreCutRecordsInMemo(cuts, records, i);
    if (!created || !SetElementLayer(records, i)) return kCreationFailed;
    model->SetHostPlacement(records, i);
    return kCreationDone;
}

std::uint16_t CreateLibPartElementFromBrep(const IFC_Obj_Hnd& product, ElemRecords records,
                                           std::int32_t i, const char* kindText,
                                           const char* furtherText, BrepItems items) {
    const CManSolBRep brep(product, LengthUnitFactor, 0, items);
    if (!brep.valid) return kCreationFailed;
    IFC_LocalPlacement_Hnd placement;
    if (product.IsKindOf(IFC_Product_Hnd::kEntityCode)) {
        placement = IFC_Product_Hnd(product.Instance()).GetLocalPlacement();
    } else if (product.IsKindOf(IFC_Proxy_Hnd::kEntityCode)) {
        placement = IFC_Proxy_Hnd(product.Instance()).GetLocalPlacement();
    } else {
        return kCreationFailed;
    }
    if (!ImportElementParamsPset(product.GetExtendedProperties(), records, i) &&
        !SetupImportElement(records, i, ObjectTypeId())) {
        return kCreationFailed;
    }
    if (GetRecordType(records, i) != ObjectTypeId()) SetRecordType(records, i, ObjectTypeId());
    if (!brep.WriteLibraryPart(records, i, ObjectTypeId(), kindText, furtherText, nullptr,
                               nullptr) ||
        !SetElementLayer(records, i)) {
        return kCreationFailed;
    }
    ApplyPlacementToElement(placement, records, i);
    return kCreationDone;
}
