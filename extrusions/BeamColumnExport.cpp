// BeamColumnExport: host beams and columns, and the objects that stand for beams, columns and
// coverings, written as IfcBeam, IfcColumn and IfcCovering: extruded from their segment model,
// or as a faceted B-rep.
#include <cstdio>
#include <string_view>

#include "addon/elements/Attributes.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "addon/ui/CXOptions.h"
#include "addon/ui/OptionUnitFactors.h"
#include "brep/CManSolBRep.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/drivers/SpatialExport.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/export/ExportIdentity.h"
#include "exchange/file/FI2File.h"
#include "exchange/materials/LayerSetExport.h"
#include "exchange/registry/CXElementRegistry.h"
#include "exchange/shapes/ProductShapeBuild.h"
#include "exchange/shapes/ShapeItems.h"
#include "extrusions/CAttDrExSeg.h"
#include "extrusions/ElementExport.h"
#include "extrusions/ProductExport.h"

namespace {

// IfcBeamTypeEnum, IfcColumnTypeEnum and IfcCoveringTypeEnum values written.
constexpr std::uint32_t kSimpleMember = 1;    // SIMPLEBEAM, SIMPLECOLUMN
constexpr std::uint32_t kCompoundMember = 2;  // COMPOUNDBEAM, COMPOUNDCOLUMN
constexpr std::uint32_t kWallCovering = 3;
// The core fill among the attributes of a column or beam view.
constexpr std::size_t kCoreFillAttribute = 3;
// The one layer of a covering's layer set: its thickness and fill.
constexpr double kCoveringLayerThickness = 0.1;
constexpr std::int16_t kCoveringFill = 1;

// The fill of the element's material: a host column's or beam's core fill, else fill 1. Fills
// count from 1 and composites from -1 down: a core fill of 0 names neither and would leave the
// material composite without its material, so it counts as fill 1.
std::int16_t MemberFillIndex(const CXProductWrite& write) {
    const std::int32_t type = GetRecordType(write.records, write.i);
    std::int16_t fill = 1;
    if (type == ColumnTypeId()) {
        fill = static_cast<const ColumnView*>(write.view)->attributes[kCoreFillAttribute];
    } else if (type == BeamTypeId()) {
        fill = static_cast<const BeamView*>(write.view)->attributes[kCoreFillAttribute];
    }
    return fill != 0 ? fill : 1;
}

IFC_MaterialSelect MemberMaterial(const CXProductWrite& write) {
    const std::int16_t fill = MemberFillIndex(write);
    char name[kAttributeNameSize] = {};
    GetCompositeOrFillName(fill, name);
    if (name[0] == '\0') std::snprintf(name, sizeof name, "MissColumnFill (%d)", fill);
    return ExportMaterialComposite(write.builder, fill, IFC_String(std::string_view(name)));
}

IFC_String NewProductGlobalId(const CXProductWrite& write, std::uint32_t entityCode) {
    return GetNewInstanceGlobalId(write.builder, write.records, write.i, entityCode);
}

void WriteIfcBeam(CXProductWrite& write) {
    const IFC_MaterialSelect material = MemberMaterial(write);
    const xL<xP> propertySets = ElementPropertySets(write, BeamTypeId(), ObjectTypeId());
    if (UpdateRegisteredProduct(write, propertySets)) return;
    const IFC_Beam_Hnd beam =
        NewBeam(*write.builder.GetFile(), NewProductGlobalId(write, IFC_Beam_Hnd::kEntityCode),
                write.builder.OwnerHistory(), xL<xPT>::Empty(), xL<xOP>::Empty(), propertySets,
                write.placement, write.shape, IFC_Cost_Hnd(), IFC_ClassificationList_Hnd(),
                material, write.genericType, write.area, write.volume);
    AddNewProduct(write, beam);
}

void WriteIfcColumn(CXProductWrite& write) {
    const IFC_MaterialSelect material = MemberMaterial(write);
    const xL<xP> propertySets = ElementPropertySets(write, ColumnTypeId(), ObjectTypeId());
    if (UpdateRegisteredProduct(write, propertySets)) return;
    const IFC_Column_Hnd column =
        NewColumn(*write.builder.GetFile(), NewProductGlobalId(write, IFC_Column_Hnd::kEntityCode),
                  write.builder.OwnerHistory(), xL<xPT>::Empty(), xL<xOP>::Empty(), propertySets,
                  write.placement, write.shape, IFC_Cost_Hnd(), IFC_ClassificationList_Hnd(),
                  material, write.genericType, write.area, write.volume);
    AddNewProduct(write, column);
}

void WriteIfcCovering(CXProductWrite& write) {
    FI2File& file = *write.builder.GetFile();
    // A covering written into its registered instance keeps that instance's layers; a new one
    // gets its own ahead of its property sets.
    if (write.changed && write.registered.IsLive()) {
        UpdateRegisteredProduct(write, ElementPropertySets(write, ObjectTypeId(), ObjectTypeId()));
        return;
    }
    const IFC_MaterialLayerSet_Hnd layers =
        ExportSideLayerSet(write.builder, IFC_String(std::string_view("Covering")),
                           kCoveringLayerThickness, kCoveringFill, kCoveringFill, kCoveringFill);
    const IFC_MaterialLayerSetUsage_Hnd usage =
        NewMaterialLayerSetUsage(file, layers, 0.0, IFC_Bool::kTrue);
    const xL<xP> propertySets = ElementPropertySets(write, ObjectTypeId(), ObjectTypeId());
    const IFC_Covering_Hnd covering =
        NewCovering(file, NewProductGlobalId(write, IFC_Covering_Hnd::kEntityCode),
                    write.builder.OwnerHistory(), xL<xPT>::Empty(), xL<xOP>::Empty(), propertySets,
                    write.placement, write.shape, IFC_Cost_Hnd(), IFC_ClassificationList_Hnd(),
                    kWallCovering, usage, write.area);
    AddNewProduct(write, covering);
}

const CXBrepKind kBeamBrep{IFC_Beam_Hnd::kEntityCode,  "BEAM", "Beam",       kCompoundMember,
                           CXBrepKind::kAreaAndVolume, false,  &WriteIfcBeam};
const CXBrepKind kColumnBrep{
    IFC_Column_Hnd::kEntityCode, "COLUMN", "ExpGeom Product", kCompoundMember,
    CXBrepKind::kAreaAndVolume,  false,    &WriteIfcColumn};
const CXBrepKind kCoveringBrep{IFC_Covering_Hnd::kEntityCode,
                               "COVERING",
                               "ExpGeom Product",
                               kWallCovering,
                               CXBrepKind::kArea,
                               true,
                               &WriteIfcCovering};

// How the extruded writers differ: the entity, its descriptor, GenericType and instance
// writer, where the registered instance is looked up, what becomes of the cut records and
// where area and volume come from.
struct ExtrudedKind {
    enum Cuts { kKeepCuts, kUnboundedCuts, kNoCuts };
    enum Quantities { kFromBrep, kFromModelUnlessCut, kAreaFromModel };
    std::uint32_t entityCode;
    const char* descriptor;
    std::uint32_t genericType;
    Cuts cuts;
    Quantities quantities;
    const CXBrepKind& brep;
    void (*write)(CXProductWrite& write);
};

const ExtrudedKind kBeamExtruded{
    IFC_Beam_Hnd::kEntityCode, "Beam",    kSimpleMember, ExtrudedKind::kKeepCuts,
    ExtrudedKind::kFromBrep,   kBeamBrep, &WriteIfcBeam};
const ExtrudedKind kColumnExtruded{
    IFC_Column_Hnd::kEntityCode,       "Column",    kSimpleMember,  ExtrudedKind::kUnboundedCuts,
    ExtrudedKind::kFromModelUnlessCut, kColumnBrep, &WriteIfcColumn};
const ExtrudedKind kCoveringExtruded{
    IFC_Covering_Hnd::kEntityCode, "Covering",    kWallCovering,    ExtrudedKind::kNoCuts,
    ExtrudedKind::kAreaFromModel,  kCoveringBrep, &WriteIfcCovering};

// The registered instance: a beam's under the beam type, failing that the object type; a
// column's under the record's own type; a covering's under the object type.
IFC_Root_Hnd RegisteredInstance(const ExtrudedKind& kind, ElemRecords records, std::int32_t i) {
    const std::uint32_t key = GetRecordElemId(records, i);
    if (&kind == &kBeamExtruded) {
        const IFC_Root_Hnd beam = FindElementHandle(BeamTypeId(), key);
        return beam.IsKindOf(kind.entityCode) ? beam : FindElementHandle(ObjectTypeId(), key);
    }
    if (&kind == &kColumnExtruded) return FindElementHandle(GetRecordType(records, i), key);
    return FindElementHandle(ObjectTypeId(), key);
}

// The working view of a host column or beam converted in place; for an object, its placement
// read into the buffer and the matrix. False when the element cannot be placed.
bool ReadElementPlacement(ElemRecords records, std::int32_t i, std::uint8_t* buffer,
                          const void** view, Matrix3x4* matrix) {
    matrix->SetIdentity();
    const std::int32_t type = GetRecordType(records, i);
    if (type == ColumnTypeId()) {
        *view = GetColumnRecord(records, i, 1.0);
        return *view != nullptr;
    }
    if (type == BeamTypeId()) {
        *view = GetBeamRecord(records, i, 1.0);
        return *view != nullptr;
    }
    *view = buffer;
    return GetLibPartPlacement(reinterpret_cast<ObjectView*>(buffer), GetRecordIndex(records, i),
                               type, matrix);
}

// How a kept body must fit the host's element: an object's origin is read back from its
// placement, so its body is kept only on the host's element frame; a column's or beam's values
// are read back from the body itself.
CAttDrExSeg::PlacementFit PlacementFitOf(ElemRecords records, std::int32_t i) {
    return GetRecordType(records, i) == ObjectTypeId() ? CAttDrExSeg::PlacementFit::HostFrame
                                                       : CAttDrExSeg::PlacementFit::AnyMove;
}

// Whether the product, read as an extrusion of its representation of type mode, still has the
// host model's outline, fitting the host's element as fit asks: it then stays, placed anew
// when the element moved. An object whose outline was shifted within its placement is another
// body there, written anew.
bool KeepExtrudedProduct(const IFC_Product_Hnd& product, const CAttDrExSeg& model,
                         CXExportBuilder& builder,
                         const IFC_ObjectWithPlacementSelect& placementRelTo, std::int32_t mode,
                         CAttDrExSeg::PlacementFit fit) {
    CAttDrExSeg read(product.GetProductShape(), product.GetLocalPlacement(), LengthUnitFactor,
                     AngleUnitFactor, mode);
    read.LowerToStorey(builder.storeyLevel);
    if (!read.IsSameProductOutline(model)) return false;
    bool unchanged = false;
    if (!read.AdoptPlacement(model, &unchanged, fit)) {
        return false;
    }
    if (!unchanged) {
        IFC_LocalPlacement_Hnd placement;
        read.WritePlacement(builder, placementRelTo, &placement);
        product.SetLocalPlacement(placement);
    }
    return true;
}

void TakeQuantities(const ExtrudedKind& kind, const CAttDrExSeg& model, CXProductWrite& write) {
    if (!GetOptionAreaVolume()) return;
    const bool fromModel =
        kind.quantities == ExtrudedKind::kAreaFromModel ||
        (kind.quantities == ExtrudedKind::kFromModelUnlessCut && model.cutParams.Count() == 0);
    double volume = IFC_Real::kUnset;
    if (fromModel) {
        model.GetAreaAndVolume(&write.area, &volume, AreaUnitFactor, VolumeUnitFactor);
    } else {
        Matrix3x4 identity;
        identity.SetIdentity();
        const CManSolBRep brep(write.records, write.i, LengthUnitFactor, identity, false);
        if (brep.valid) {
            brep.GetAreaAndVolume(&write.area, &volume, AreaUnitFactor, VolumeUnitFactor);
        }
    }
    if (kind.quantities != ExtrudedKind::kAreaFromModel) write.volume = volume;
}

std::int16_t ExportExtruded(const ExtrudedKind& kind, CXExportBuilder& builder, ElemRecords records,
                            std::int32_t i, const IFC_ObjectWithPlacementSelect& placementRelTo,
                            xL<IFC_Obj_Hnd>& products, std::int32_t mode) {
    const IFC_Root_Hnd registered = RegisteredInstance(kind, records, i);
    alignas(8) std::uint8_t buffer[kWorkingViewSize] = {};
    CXProductWrite write(builder, records, i, placementRelTo, products);
    Matrix3x4 matrix;
    if (!ReadElementPlacement(records, i, buffer, &write.view, &matrix)) return kExportDone;
    P3Vector origin;
    P3Vector zAxis;
    P3Vector xAxis;
    matrix.GetOriginZX(&origin, &zAxis, &xAxis);
    CAttDrExSeg model(records, i, LengthUnitFactor, AngleUnitFactor, origin, zAxis, xAxis);
    if (registered.IsKindOf(kind.entityCode)) {
        write.registered = registered;
        if (KeepExtrudedProduct(IFC_Product_Hnd(registered.Instance()), model, builder,
                                placementRelTo, mode, PlacementFitOf(records, i))) {
            return kExportDone;
        }
        write.changed = true;
    } else if (registered.IsLive()) {
        // An element kept from the file as another entity stays that entity while unchanged.
        const CManSolBRep brep(records, i, LengthUnitFactor, matrix, true);
        if (KeepRegisteredOfOtherKind(registered, kind.entityCode, brep, builder, placementRelTo)) {
            return kExportDone;
        }
    }
    // A model without segments (a script the reader does not know) goes the faceted road, so
    // that no solid is written without segments.
    if (model.segments.Count() == 0) {
        return ExportKindBrep(kind.brep, builder, records, i, placementRelTo, products);
    }
    xL<IFC_AttDrivenExtrudedSegment_Hnd> segments = xL<IFC_AttDrivenExtrudedSegment_Hnd>::Empty();
    if (!model.WriteSegments(builder, segments)) return kExportFailed;
    if (kind.cuts == ExtrudedKind::kUnboundedCuts) ClearCutStrips(model.cutParams);
    if (kind.cuts == ExtrudedKind::kNoCuts) model.cutParams.Clear();
    std::uint32_t representationType = static_cast<std::uint32_t>(mode);
    IFC_AttDrivenExtrudedSolid_Hnd solid;
    model.WriteSolid(&solid, builder, segments, &representationType);
    const IFC_Set<IFC_GeometricRepItem_Hnd> items{IFC_GeometricRepItem_Hnd(solid.Instance())};
    write.shape =
        WriteExtrusionProductShape(model, builder, kind.descriptor, items, representationType);
    write.placement = WriteExtrusionPlacement(model, builder, placementRelTo);
    write.genericType = kind.genericType;
    TakeQuantities(kind, model, write);
    kind.write(write);
    if (!write.changed) RetireReplacedInstance(builder, registered, kind.entityCode);
    return kExportDone;
}

std::int16_t ExportByMode(const ExtrudedKind& kind, CXExportBuilder& builder, ElemRecords records,
                          std::int32_t i, const IFC_ObjectWithPlacementSelect& placementRelTo,
                          xL<IFC_Obj_Hnd>& products, std::int32_t mode) {
    if (mode == kExportStandard || mode == kExportAdvanced) {
        return ExportExtruded(kind, builder, records, i, placementRelTo, products, mode);
    }
    if (mode == kExportFaceted) {
        return ExportKindBrep(kind.brep, builder, records, i, placementRelTo, products);
    }
    return kExportFailed;
}

std::int16_t ExportHostColumn(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                              const IFC_BldgStorey_Hnd& storey, xL<IFC_Obj_Hnd>& storeyObjects) {
    return ExportColumn(builder, records, i, StoreyPlacement(storey), storeyObjects,
                        kExportStandard);
}

std::int16_t ExportHostBeam(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                            const IFC_BldgStorey_Hnd& storey, xL<IFC_Obj_Hnd>& storeyObjects) {
    return ExportBeam(builder, records, i, StoreyPlacement(storey), storeyObjects, kExportStandard);
}

const bool kMemberExportersInstalled = [] {
    InstallElementExporter(ColumnTypeId(), &ExportHostColumn);
    InstallElementExporter(BeamTypeId(), &ExportHostBeam);
    return true;
}();

}  // namespace

std::int16_t ExportBeam(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                        const IFC_ObjectWithPlacementSelect& placementRelTo,
                        xL<IFC_Obj_Hnd>& products, std::int32_t mode) {
    return ExportByMode(kBeamExtruded, builder, records, i, placementRelTo, products, mode);
}

std::int16_t ExportColumn(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                          const IFC_ObjectWithPlacementSelect& placementRelTo,
                          xL<IFC_Obj_Hnd>& products, std::int32_t mode) {
    return ExportByMode(kColumnExtruded, builder, records, i, placementRelTo, products, mode);
}

std::int16_t ExportCovering(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                            const IFC_ObjectWithPlacementSelect& placementRelTo,
                            xL<IFC_Obj_Hnd>& products, std::int32_t mode) {
    return ExportByMode(kCoveringExtruded, builder, records, i, placementRelTo, products, mode);
}

IFC_ProductShape_Hnd WriteExtrusionProductShape(const CAttDrExSeg& model, CXExportBuilder& builder,
                                                const char* descriptor,
                                                const IFC_Set<IFC_GeometricRepItem_Hnd>& items,
                                                std::uint32_t mode) {
    return BuildProductShape(builder, descriptor, items, mode,
                             model.boxMin * model.lengthUnitFactor,
                             model.boxMax * model.lengthUnitFactor);
}

IFC_LocalPlacement_Hnd WriteExtrusionPlacement(
    const CAttDrExSeg& model, CXExportBuilder& builder,
    const IFC_ObjectWithPlacementSelect& placementRelTo) {
    CXFrame frame = model.elementFrame;
    IntoStoreyFrame(placementRelTo, model.lengthUnitFactor, &frame.origin, &frame.axis,
                    &frame.refDirection);
    const IFC_Axis2Placement3D_Hnd axes = builder.NewAxis2Placement3DFromVectors(
        frame.origin * model.lengthUnitFactor, frame.axis, frame.refDirection);
    return builder.NewLocalPlacement(placementRelTo, IFC_Axis2Placement(axes));
}

bool KeepExtrudedRegistered(std::uint32_t entityCode, CXExportBuilder& builder,
                            ElemRecords records, std::int32_t i,
                            const IFC_ObjectWithPlacementSelect& placementRelTo) {
    const IFC_Root_Hnd registered = FindElementHandle(ObjectTypeId(), GetRecordElemId(records, i));
    if (!registered.IsKindOf(entityCode)) return false;
    const IFC_Product_Hnd product(registered.Instance());
    std::int32_t mode = 0;
    WalkShapeItems(product.GetProductShape(),
                   [&](const IFC_ShapeRep_Hnd& representation, const IFC_GeometricRepItem_Hnd&,
                       bool) {
                       const std::uint32_t type = representation.GetRepresentationType();
                       if ((type != kExportStandard && type != kExportAdvanced) ||
                           !HoldsExtrudedSolid(representation)) {
                           return ItemWalk::kNextRepresentation;
                       }
                       mode = static_cast<std::int32_t>(type);
                       return ItemWalk::kStop;
                   });
    if (mode == 0) return false;
    alignas(8) std::uint8_t buffer[kWorkingViewSize] = {};
    const void* view = nullptr;
    Matrix3x4 matrix;
    if (!ReadElementPlacement(records, i, buffer, &view, &matrix)) return false;
    P3Vector origin;
    P3Vector zAxis;
    P3Vector xAxis;
    matrix.GetOriginZX(&origin, &zAxis, &xAxis);
    const CAttDrExSeg model(records, i, LengthUnitFactor, AngleUnitFactor, origin, zAxis, xAxis);
    if (model.segments.Count() == 0) return false;
    return KeepExtrudedProduct(product, model, builder, placementRelTo, mode,
                               PlacementFitOf(records, i));
}

std::int16_t ExportKindExtruded(const CXBrepKind& kind, CXExportBuilder& builder,
                                ElemRecords records, std::int32_t i,
                                const IFC_ObjectWithPlacementSelect& placementRelTo,
                                xL<IFC_Obj_Hnd>& products) {
    CXBrepKind faceted = kind;
    faceted.extrudedWithoutBrep = false;
    const ExtrudedKind extruded{kind.entityCode, kind.descriptor,     kind.genericType,
                                ExtrudedKind::kNoCuts, ExtrudedKind::kFromBrep, faceted,
                                kind.write};
    return ExportExtruded(extruded, builder, records, i, placementRelTo, products,
                          kExportStandard);
}
