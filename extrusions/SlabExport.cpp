// SlabExport: host slabs as IfcFloor, host roofs and roof-slab objects as IfcRoofSlab: extruded
// from their outline with an opening per hole, or, for sloped roofs, as a faceted B-rep.
#include "extrusions/SlabExport.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "addon/text/CXReportLog.h"
#include "addon/text/IFCXString.h"
#include "addon/ui/CXOptions.h"
#include "addon/ui/OptionUnitFactors.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/drivers/SpatialExport.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/export/ExportIdentity.h"
#include "exchange/export/ExportRelations.h"
#include "exchange/file/FI2File.h"
#include "exchange/identity/GlobalId.h"
#include "exchange/materials/LayerSetExport.h"
#include "exchange/properties/ElementParams.h"
#include "exchange/registry/CXElementRegistry.h"
#include "exchange/registry/ElementOpenings.h"
#include "exchange/shapes/ProductShapeBuild.h"
#include "exchange/shapes/ShapeItems.h"
#include "extrusions/CAttDrExSeg.h"
#include "extrusions/ElementExport.h"
#include "extrusions/ProductExport.h"
#include "extrusions/SlabAdapters.h"
#include "extrusions/SlabOpenings.h"
#include "geometry/IfcPlacementChain.h"
#include "geometry/LocalTran.h"
#include "geometry/PolygonArcs.h"
#include "geometry/SameValue.h"
#include "step/values/IFC_AggrIter.h"
#include "step/values/Tolerances.h"

namespace {

// Errors of list 131 and the warning of list 132 the exports write.
constexpr std::int16_t kUnknownFloorError = 25;
constexpr std::int16_t kFloorStoreyError = 26;
constexpr std::int16_t kUnknownRoofError = 34;
constexpr std::int16_t kRoofStoreyError = 35;
constexpr std::int16_t kSegmentRequiredWarning = 44;
// Texts of list 133: a line end, and "!" with a line end.
constexpr std::int16_t kLineEndText = 1;
constexpr std::int16_t kExclamationText = 4;
constexpr std::int16_t kNoStorey = -2;

// IfcFloorTypeEnum and IfcRoofSlabTypeEnum: solid, layered, elemented.
constexpr std::uint32_t kSolidSlab = 1;
constexpr std::uint32_t kLayeredSlab = 2;
constexpr std::uint32_t kElementedSlab = 3;
// The roof kind that is always written as an extrusion, sloped or not.
constexpr std::int32_t kExtrudedRoofKind = 1;

// How the floor and the roof-slab writers differ.
struct SlabKind {
    std::uint32_t entityCode;
    std::int32_t hostType;
    const char* descriptor;
    std::int16_t storeyError;
    // The answer without a storey, and when the kept instance has no segment to deepen.
    std::int16_t noStoreyAnswer;
    std::int16_t noSegmentAnswer;
};

const SlabKind kFloorKind{
    IFC_Floor_Hnd::kEntityCode, SlabTypeId(), "Floor", kFloorStoreyError, kNoStorey, kExportDone,
};
const SlabKind kRoofKind{
    IFC_RoofSlab_Hnd::kEntityCode,
    RoofTypeId(),
    "Roof Slab",
    kRoofStoreyError,
    kExportFailed,
    kExportFailed,
};

bool IsFloor(const SlabKind& kind) { return &kind == &kFloorKind; }

// The slab's or roof's material: its layer set usage and whether it is a composite of layers
// (a plain fill makes a one-layer set of its own).
IFC_MaterialLayerSetUsage_Hnd SlabMaterial(CXExportBuilder& builder, ElemRecords records,
                                           std::int32_t i, std::uint32_t* genericType) {
    std::int32_t layers = 0;
    const IFC_MaterialLayerSetUsage_Hnd usage =
        ExportSlabMaterial(builder, records, i, LengthUnitFactor, &layers);
    std::int16_t fill = 0;
    if (const SlabView* slab = GetSlabRecord(records, i, 1.0)) fill = slab->surface.fill;
    if (const RoofView* roof = GetRoofRecord(records, i, 1.0)) fill = roof->surface.fill;
    *genericType = fill < 0 && layers > 0 ? kLayeredSlab : kSolidSlab;
    return usage;
}

// The floor or roof slab of the write: the registered instance rewritten when it changed, else
// a new instance appended and registered. Answers the instance.
IFC_BuildingElement_Hnd WriteSlabInstance(const SlabKind& kind, CXProductWrite& write,
                                          const IFC_MaterialLayerSetUsage_Hnd& usage) {
    FI2File& file = *write.builder.GetFile();
    xL<xP> propertySets = xL<xP>::Empty();
    // A roof-slab object's parameters are those of the view its placement was read into; the
    // record itself holds no more than the element's identity.
    if (write.view != nullptr) {
        ExportElementParamsPset(file, propertySets, write.view,
                                GetRecordType(write.records, write.i));
    } else {
        ExportElementParamsIfEnabled(file, propertySets, write.records, write.i);
    }
    if (write.changed && write.registered.IsLive()) {
        const IFC_Product_Hnd product(write.registered.Instance());
        product.SetOwnerHistory(write.builder.OwnerHistory());
        product.SetTypeDefinitions(xL<xPT>::Empty());
        product.SetOccurrenceProperties(xL<xOP>::Empty());
        product.SetExtendedProperties(propertySets);
        product.SetLocalPlacement(write.placement);
        product.SetProductShape(write.shape);
        product.SetProductCost(IFC_Cost_Hnd());
        product.SetClassification(IFC_ClassificationList_Hnd());
        if (IsFloor(kind)) {
            const IFC_Floor_Hnd floor(write.registered.Instance());
            floor.SetGenericType(write.genericType);
            floor.SetLayerInformation(usage);
            floor.SetCalcFloorArea(write.area);
            floor.SetCalcFloorVolume(write.volume);
        } else {
            const IFC_RoofSlab_Hnd roof(write.registered.Instance());
            roof.SetGenericType(write.genericType);
            roof.SetLayerInformation(usage);
            roof.SetCalcRoofSlabArea(write.area);
            roof.SetCalcRoofSlabVolume(write.volume);
        }
        return IFC_BuildingElement_Hnd(write.registered.Instance());
    }
    const IFC_String globalId =
        GetNewInstanceGlobalId(write.builder, write.records, write.i, kind.entityCode);
    IFC_BuildingElement_Hnd element;
    if (IsFloor(kind)) {
        element = NewFloor(file, globalId, write.builder.OwnerHistory(), xL<xPT>::Empty(),
                           xL<xOP>::Empty(), propertySets, write.placement, write.shape,
                           IFC_Cost_Hnd(), IFC_ClassificationList_Hnd(), write.genericType, usage,
                           write.area, write.volume);
    } else {
        element = NewRoofSlab(file, globalId, write.builder.OwnerHistory(), xL<xPT>::Empty(),
                              xL<xOP>::Empty(), propertySets, write.placement, write.shape,
                              IFC_Cost_Hnd(), IFC_ClassificationList_Hnd(), write.genericType,
                              usage, write.area, write.volume);
    }
    AddNewProduct(write, element);
    return element;
}

// The faceted road's instance writer: a roof slab of elemented type whose layer set comes from
// the element's material.
void WriteBrepRoofSlab(CXProductWrite& write) {
    std::uint32_t unused = 0;
    const IFC_MaterialLayerSetUsage_Hnd usage =
        SlabMaterial(write.builder, write.records, write.i, &unused);
    WriteSlabInstance(kRoofKind, write, usage);
}

const CXBrepKind kRoofBrep{
    IFC_RoofSlab_Hnd::kEntityCode, "ROOF", "ExpGeom Product",  kElementedSlab,
    CXBrepKind::kAreaAndVolume,    false,  &WriteBrepRoofSlab,
};

bool FindSingleSegment(const IFC_Product_Hnd& product, IFC_AttDrivenExtrudedSegment_Hnd* segment,
                       IFC_LocalPlacement_Hnd* placement) {
    *placement = product.GetLocalPlacement();
    return !WalkShapeItems(
        product.GetProductShape(),
        [&](const IFC_ShapeRep_Hnd&, const IFC_GeometricRepItem_Hnd& item, bool) {
            if (!item.IsKindOf(kIfcAttDrivenExtrudedSolid)) return ItemWalk::kNextItem;
            const xL<IFC_AttDrivenExtrudedSegment_Hnd> list =
                IFC_AttDrivenExtrudedSolid_Hnd(item.Instance()).GetSegments();
            if (list.Count() != 1) return ItemWalk::kNextItem;
            IFC_IList<IFC_AttDrivenExtrudedSegment_Hnd> first(list);
            first.Current(*segment);
            return ItemWalk::kStop;
        });
}

void ReportMissingSegment(const SlabKind& kind) {
    if (IsFloor(kind)) {
        gReportLog.Append(IFCXString().AppendWarning(kSegmentRequiredWarning).CStr());
        return;
    }
    gReportLog.Append(IFCXString()
                          .AppendText(kLineEndText)
                          .Append("No AttDrivenExtrudedSegment geom.rep.item")
                          .AppendText(kExclamationText)
                          .CStr());
}

// A slab read from a segment whose axis leans keeps the lean in its segment frame; the host
// model of a roof holds it in its element frame, with the outline in the roof's plane. The read
// model is brought to the same form: the segment's turn joins the element frame and the points
// are taken into it.
void TiltIntoElementFrame(CAttDrExSeg& read) {
    if (ArePointsEqual(read.segmentFrame.axis, P3Vector::ZAxis)) return;
    const CXFrame turn{P3Vector::Origin, read.segmentFrame.axis, read.segmentFrame.refDirection};
    LocalTran segment = FrameTransform(turn);
    for (std::int32_t k = 0; k < read.points.Count(); ++k) {
        P3Vector local;
        if (segment.InverseTransformPoint(read.points.GetAt(k), &local))
            read.points.GetAt(k) = local;
    }
    const LocalTran element = FrameTransform(read.elementFrame);
    P3Vector axis = element.TransformDirection(turn.axis);
    // A segment leaning down hangs below its profile, its upper face: the frame is turned
    // upright about its X axis, and the outline with it, seen from above, and lowered to the
    // lower face, as the host holds a roof.
    P3Vector lowered;
    if (axis.z < 0.0) {
        lowered = axis * read.thickness;
        axis = axis * -1.0;
        for (std::int32_t k = 0; k < read.points.Count(); ++k) {
            const P3Vector p = read.points.GetAt(k);
            read.points.GetAt(k) = P3Vector(p.x, -p.y, -p.z);
        }
        for (std::int32_t k = 0; k < read.arcs.Count(); ++k) {
            read.arcs.At(k).angleRad = -read.arcs.GetAt(k).angleRad;
        }
    }
    read.elementFrame = {
        read.elementFrame.origin + element.TransformDirection(read.segmentFrame.origin) + lowered,
        axis, element.TransformDirection(turn.refDirection)};
    read.segmentFrame = {P3Vector::Origin, P3Vector::ZAxis, P3Vector::XAxis};
}

// The contours of the element's openings appended to the model read from its segment, taken
// into the element's frame as the host model holds them: a floor written from the host has one
// opening per hole, so an unchanged one reads back with the host's holes.
void AddElementHoles(CAttDrExSeg& read, const IFC_Product_Hnd& product) {
    const std::int32_t first = read.points.Count();
    read.AddOpeningHoles(IFC_BuildingElement_Hnd(product.Instance()), product.GetLocalPlacement());
    LocalTran element = FrameTransform(read.elementFrame);
    for (std::int32_t k = first; k < read.points.Count(); ++k) {
        P3Vector local;
        if (element.InverseTransformPoint(read.points.GetAt(k), &local))
            read.points.GetAt(k) = local;
    }
}

// The file's placement of a slab in project coordinates, heights over the storey, in host units.
CXFrame FiledFrame(const IFC_LocalPlacement_Hnd& placement, double storeyLevel) {
    const LocalTran t = PlacementToLocalTran(placement);
    CXFrame frame{t.Origin() / LengthUnitFactor, t.TransformDirection(P3Vector::ZAxis),
                  t.TransformDirection(P3Vector::XAxis)};
    frame.origin.z -= storeyLevel;
    return frame;
}

// The frame carried from one frame to another: it stands in the second as it stood in the first.
// The first frame unchanged where it has no inverse.
CXFrame CarriedFrame(const CXFrame& carried, const CXFrame& from, const CXFrame& to) {
    LocalTran before = FrameTransform(from);
    const LocalTran after = FrameTransform(to);
    P3Vector origin;
    P3Vector axis;
    P3Vector refDirection;
    if (!before.InverseTransformPoint(carried.origin, &origin) ||
        !before.InverseTransformDirection(carried.axis, &axis) ||
        !before.InverseTransformDirection(carried.refDirection, &refDirection)) {
        return carried;
    }
    return {after.TransformPoint(origin), after.TransformDirection(axis),
            after.TransformDirection(refDirection)};
}

// Whether a placement frame gives a roof the pivot line of the host's frame: the same origin in
// plan and the same axes, by the rule of the same value. The host's axes are made from the
// pivot line's ends, as far out as the frame's origin.
bool IsOnPivotLine(const CXFrame& placed, const CXFrame& host) {
    const double reach = std::max(placed.origin.Length(), host.origin.Length());
    return IsSameValue(placed.origin.x, host.origin.x, reach) &&
           IsSameValue(placed.origin.y, host.origin.y, reach) &&
           IsSameDirection(placed.axis, host.axis, reach) &&
           IsSameDirection(placed.refDirection, host.refDirection, reach);
}

// What an opening's placement is placed relative to; null when it has no placement.
const IFC_Instance* OpeningParent(const IFC_OpeningElement_Hnd& opening) {
    const IFC_LocalPlacement_Hnd own = opening.GetLocalPlacement();
    return own.IsLive() ? own.GetPlacementRelTo().Reference().Instance() : nullptr;
}

// Whether every opening of the element hangs on it: placed relative to the element itself or
// to the element's own placement, so that each one moves with the element when that placement
// does.
bool OpeningsHangOnElement(const IFC_Product_Hnd& product,
                           const IFC_LocalPlacement_Hnd& placement) {
    for (const IFC_OpeningElement_Hnd& opening : OpeningsOf(product)) {
        const IFC_Instance* parent = OpeningParent(opening);
        if (parent == nullptr ||
            (parent != product.Instance() && parent != placement.Instance())) {
            return false;
        }
    }
    return true;
}

// The element moved from its former placement to moved: each opening placed relative to the
// former placement gets a placement of its own relative to the moved one, so that it moves with
// the element as those placed relative to the element itself do. The former placement stays as
// it is for whatever else it places.
void MoveOpeningsWithElement(CXExportBuilder& builder, const IFC_Product_Hnd& product,
                             const IFC_LocalPlacement_Hnd& former,
                             const IFC_LocalPlacement_Hnd& moved) {
    for (const IFC_OpeningElement_Hnd& opening : OpeningsOf(product)) {
        if (OpeningParent(opening) != former.Instance()) continue;
        const IFC_LocalPlacement_Hnd own = opening.GetLocalPlacement();
        opening.SetLocalPlacement(builder.NewLocalPlacement(IFC_ObjectWithPlacementSelect(moved),
                                                            own.GetRelativePlacement()));
    }
}

enum class Reuse { kKept, kRewrite, kNew };

// The registered instance against the model of the host element: kept when its outline is the
// same (its depth and placement brought up to date), to be rewritten when it changed.
Reuse ReuseRegistered(const SlabKind& kind, CXProductWrite& write, CAttDrExSeg& model,
                      std::int16_t* answer) {
    const IFC_Root_Hnd registered =
        FindElementHandle(kind.hostType, GetRecordElemId(write.records, write.i));
    if (!registered.IsKindOf(kind.entityCode)) return Reuse::kNew;
    write.registered = registered;
    write.changed = true;
    const IFC_Product_Hnd product(registered.Instance());
    IFC_AttDrivenExtrudedSegment_Hnd segment;
    IFC_LocalPlacement_Hnd placement;
    if (!FindSingleSegment(product, &segment, &placement)) {
        ReportMissingSegment(kind);
        return Reuse::kRewrite;
    }
    CAttDrExSeg read(segment, placement, LengthUnitFactor, AngleUnitFactor, false);
    TiltIntoElementFrame(read);
    // Taken as the open takes it: a bridged outline split, the outline counter-clockwise and
    // its holes clockwise, so that the host's polygon of an unchanged slab meets it corner by
    // corner.
    read.NormalizeContours();
    const std::int32_t ownContours = read.contourEnds.Count();
    AddElementHoles(read, product);
    OrientContours(read.points, read.contourEnds, read.arcs);
    // Compared as the host holds its elements: the plan in project coordinates, heights over
    // the storey.
    read.LowerToStorey(write.builder.storeyLevel);
    if (!read.IsSameSlabOutline(model)) return Reuse::kRewrite;
    // The read model's frame is the slab's upright frame at its underside; the file's placement
    // (a segment drawn down or leaning hangs from it) moves with that frame.
    const CXFrame readFrame = read.elementFrame;
    const CXFrame filed = FiledFrame(placement, write.builder.storeyLevel);
    bool unchanged = false;
    read.AdoptPlacement(model, &unchanged);
    // Openings hanging on the slab move with it; one that stands on a placement of its own would
    // stay behind, so a slab moved with such an opening is written anew with its openings.
    if (!unchanged && read.contourEnds.Count() > ownContours &&
        !OpeningsHangOnElement(product, placement)) {
        return Reuse::kRewrite;
    }
    if (!unchanged) read.elementFrame = CarriedFrame(filed, readFrame, read.elementFrame);
    // A roof's pivot line is read from its placement: the origin and the X axis. A placement
    // carried off the host's pivot line would move the line, so such a roof is written anew.
    if (!unchanged && !IsFloor(kind) &&
        !IsOnPivotLine(read.elementFrame, model.elementFrame)) {
        return Reuse::kRewrite;
    }
    *answer = kExportDone;
    if (!read.IsSameSlabFrame(model)) {
        IFC_AttDrivenExtrudedSegment_Hnd first;
        if (!FindImportedSegment(product.GetProductShape(), 1, &first)) {
            *answer = kind.noSegmentAnswer;
            return Reuse::kKept;
        }
        first.SetDepth(model.thickness * LengthUnitFactor);
    }
    if (!unchanged) {
        IFC_LocalPlacement_Hnd moved;
        read.WritePlacement(write.builder, write.placementRelTo, &moved);
        product.SetLocalPlacement(moved);
        MoveOpeningsWithElement(write.builder, product, placement, moved);
    }
    return Reuse::kKept;
}

// The extruded road of floors and roofs: the polygon model of the adapter kept, deepened, moved
// or written anew with its openings.
std::int16_t ExportSlabExtruded(const SlabKind& kind, CXExportBuilder& builder, ElemRecords records,
                                std::int32_t i, const IFC_ObjectWithPlacementSelect& placementRelTo,
                                xL<IFC_Obj_Hnd>& products, CAPIBaseObject& adapter,
                                std::int16_t storey) {
    CAttDrExSeg model(records, i, adapter, LengthUnitFactor, AngleUnitFactor);
    // A frame without an inverse leaves no outline to write.
    if (!adapter.HasInvertibleFrame()) return kExportFailed;
    CXProductWrite write(builder, records, i, placementRelTo, products);
    std::int16_t answer = kExportDone;
    if (ReuseRegistered(kind, write, model, &answer) == Reuse::kKept) return answer;
    if (!placementRelTo.Reference().IsLive()) {
        IFCXString format;
        format.AppendError(kind.storeyError);
        gReportLog.Printf(format.CStr(), static_cast<int>(storey));
        return kind.noStoreyAnswer;
    }
    P3Vector corner;
    P3Vector extent;
    model.ComputeExtent(&corner, &extent, P3Vector::XAxis);
    if (extent.x < kLengthTolerance || extent.y < kLengthTolerance ||
        !(model.thickness >= kLengthTolerance)) {
        return kExportFailed;
    }
    IFC_AttDrivenExtrudedSegment_Hnd outline;
    if (!model.WriteSlabSegments(builder, &outline)) return kExportFailed;
    xL<IFC_AttDrivenExtrudedSegment_Hnd> segments = xL<IFC_AttDrivenExtrudedSegment_Hnd>::Empty();
    segments.Add(outline);
    const P3Vector size = P3Vector(extent.x, extent.y, model.thickness) * LengthUnitFactor;
    write.shape = BuildExtrudedSolidShape(builder, kind.descriptor, segments,
                                          corner * LengthUnitFactor, size);
    model.WritePlacement(builder, placementRelTo, &write.placement);
    const IFC_MaterialLayerSetUsage_Hnd usage =
        SlabMaterial(builder, records, i, &write.genericType);
    if (GetOptionAreaVolume()) {
        model.GetAreaAndVolume(&write.area, &write.volume, AreaUnitFactor, VolumeUnitFactor);
    }
    const IFC_BuildingElement_Hnd element = WriteSlabInstance(kind, write, usage);
    // A slab written anew keeps the openings of the file that still cut its holes.
    const std::vector<CXKeptOpening> kept =
        write.changed ? KeepFormerOpenings(builder, element, model, builder.storeyLevel)
                      : std::vector<CXKeptOpening>();
    WriteSlabOpenings(builder, element, write.placement, model, kept, corner, size);
    return kExportDone;
}

std::int16_t ExportHostFloor(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                             const IFC_BldgStorey_Hnd& storey, xL<IFC_Obj_Hnd>& storeyObjects) {
    return ExportFloor(builder, records, i, StoreyPlacement(storey), storeyObjects);
}

std::int16_t ExportHostRoof(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                            const IFC_BldgStorey_Hnd& storey, xL<IFC_Obj_Hnd>& storeyObjects) {
    return ExportRoof(builder, records, i, StoreyPlacement(storey), storeyObjects, 0);
}

const bool kSlabExportersInstalled = [] {
    InstallElementExporter(SlabTypeId(), &ExportHostFloor);
    InstallElementExporter(RoofTypeId(), &ExportHostRoof);
    return true;
}();

}  // namespace

std::int16_t ExportFloor(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                         const IFC_ObjectWithPlacementSelect& placementRelTo,
                         xL<IFC_Obj_Hnd>& products) {
    const SlabView* view = GetSlabRecord(records, i, 1.0);
    if (view == nullptr) {
        gReportLog.Append(IFCXString().AppendError(kUnknownFloorError).CStr());
        return kExportFailed;
    }
    CAPISlab adapter(LengthUnitFactor);
    return ExportSlabExtruded(kFloorKind, builder, records, i, placementRelTo, products, adapter,
                              view->header.storey);
}

std::int16_t ExportRoof(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                        const IFC_ObjectWithPlacementSelect& placementRelTo,
                        xL<IFC_Obj_Hnd>& products, std::int32_t) {
    const std::int32_t type = GetRecordType(records, i);
    if (type != RoofTypeId()) {
        const IFC_Root_Hnd registered = FindElementHandle(type, GetRecordElemId(records, i));
        return ExportRegisteredBrep(kRoofBrep, registered, builder, records, i, placementRelTo,
                                    products);
    }
    const RoofView* view = GetRoofRecord(records, i, 1.0);
    if (view == nullptr) {
        gReportLog.Append(IFCXString().AppendError(kUnknownRoofError).CStr());
        return kExportFailed;
    }
    if (std::fabs(view->slopeAngle) < kArcAngleTolerance || view->sideType == kExtrudedRoofKind) {
        CAPIRoof adapter(LengthUnitFactor);
        return ExportSlabExtruded(kRoofKind, builder, records, i, placementRelTo, products, adapter,
                                  view->header.storey);
    }
    const IFC_Root_Hnd registered = FindElementHandle(RoofTypeId(), GetRecordElemId(records, i));
    return ExportRegisteredBrep(kRoofBrep, registered, builder, records, i, placementRelTo,
                                products);
}

bool FindFloorSegment(const IFC_Floor_Hnd& floor, IFC_AttDrivenExtrudedSegment_Hnd* segment,
                      IFC_LocalPlacement_Hnd* placement) {
    return FindSingleSegment(floor, segment, placement);
}

bool FindRoofSlabSegment(const IFC_RoofSlab_Hnd& roofSlab,
                         IFC_AttDrivenExtrudedSegment_Hnd* segment,
                         IFC_LocalPlacement_Hnd* placement) {
    return FindSingleSegment(roofSlab, segment, placement);
}

// ---- the polygon model's segments

namespace {

// One contour of a polygon model as an extruded segment of an arbitrary profile on the shared
// world placement.
IFC_AttDrivenExtrudedSegment_Hnd WriteContourSegment(const CAttDrExSeg& model,
                                                     CXExportBuilder& builder, std::int32_t first,
                                                     std::int32_t count) {
    IFC_BoundedCurve_Hnd curve;
    if (model.arcs.Count() > 0) {
        model.WriteContourCompositeCurve(builder, first, count, LocalTran(), &curve);
    } else {
        model.WriteContourPolyline(builder, first, count, LocalTran(), &curve);
    }
    const IFC_ArbitraryProfileDef_Hnd profile = builder.NewArbitraryProfileDef(kAreaProfile, curve);
    const IFC_Axis2Placement3D_Hnd position = builder.GetWorldPlacement();
    return NewAttDrivenExtrudedSegment(*builder.GetFile(), model.thickness * model.lengthUnitFactor,
                                       position, profile);
}

}  // namespace

// The contours lie in the element's own frame, which the element's placement carries.
bool CAttDrExSeg::WriteSlabSegments(CXExportBuilder& builder,
                                    IFC_AttDrivenExtrudedSegment_Hnd* outline) const {
    if (typeCode != kPolygonModel || !(thickness >= kLengthTolerance)) return false;
    *outline =
        WriteContourSegment(*this, builder, 1, contourEnds.Count() >= 2 ? contourEnds.GetAt(1) : 0);
    return true;
}

std::int32_t CAttDrExSeg::SlabHoleCount() const {
    return typeCode == kPolygonModel && contourEnds.Count() > 2 ? contourEnds.Count() - 2 : 0;
}

IFC_AttDrivenExtrudedSegment_Hnd CAttDrExSeg::WriteSlabHole(CXExportBuilder& builder,
                                                            std::int32_t k) const {
    const std::int32_t first = contourEnds.GetAt(k + 1) + 1;
    return WriteContourSegment(*this, builder, first,
                               contourEnds.GetAt(k + 2) - contourEnds.GetAt(k + 1));
}
