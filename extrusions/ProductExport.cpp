// ProductExport: the working values of one exported element, the update or creation of its
// instance, and the faceted B-rep road of beams, columns, coverings, furniture, fixtures and
// equipment.
#include "extrusions/ProductExport.h"

#include <cstring>
#include <string_view>

#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "addon/ui/CXOptions.h"
#include "addon/ui/OptionUnitFactors.h"
#include "brep/CManSolBRep.h"
#include "exchange/drivers/FacetedBrepWriter.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/export/ExportIdentity.h"
#include "exchange/export/ExportRelations.h"
#include "exchange/file/FI2File.h"
#include "exchange/import/SpatialImport.h"
#include "exchange/properties/ElementParams.h"
#include "exchange/registry/CXElementRegistry.h"
#include "extrusions/ElementExport.h"
#include "geometry/IfcPlacementChain.h"
#include "geometry/LocalPlace.h"
#include "geometry/LocalTran.h"

namespace {

// The instances an element can stand for and be written as another entity: building elements
// and their kin, spaces and proxies; never the spatial structure.
bool IsReplaceableInstance(const IFC_Root_Hnd& registered, std::uint32_t entityCode) {
    if (!registered.IsLive() || registered.IsKindOf(entityCode)) return false;
    if (!registered.IsKindOf(IFC_Elem_Hnd::kEntityCode) &&
        !registered.IsKindOf(IFC_Space_Hnd::kEntityCode) &&
        !registered.IsKindOf(IFC_Proxy_Hnd::kEntityCode)) {
        return false;
    }
    return !IsDeletedObject(IFC_Obj_Hnd(registered.Instance()));
}

void SetPlacementOf(const IFC_Root_Hnd& instance, const IFC_LocalPlacement_Hnd& placement) {
    if (instance.IsKindOf(IFC_Proxy_Hnd::kEntityCode)) {
        IFC_Proxy_Hnd(instance.Instance()).SetLocalPlacement(placement);
    } else {
        IFC_Product_Hnd(instance.Instance()).SetLocalPlacement(placement);
    }
}

}  // namespace

IFC_ObjectWithPlacementSelect StoreyPlacement(const IFC_BldgStorey_Hnd& storey) {
    return storey.IsLive() ? IFC_ObjectWithPlacementSelect(storey)
                           : IFC_ObjectWithPlacementSelect();
}

void IntoStoreyFrame(const IFC_ObjectWithPlacementSelect& relativeTo, double lengthFactor,
                     P3Vector* origin, P3Vector* axis, P3Vector* refDirection) {
    const IFC_Hnd reference = relativeTo.Reference();
    if (!reference.IsLive()) return;
    // The storey as a product, or its placement itself (as spaces are placed).
    IFC_LocalPlacement_Hnd placement;
    if (reference.IsKindOf(IFC_Product_Hnd::kEntityCode)) {
        placement = IFC_Product_Hnd(reference.Instance()).GetLocalPlacement();
    } else if (reference.IsKindOf(IFC_LocalPlacement_Hnd::kEntityCode)) {
        placement = IFC_LocalPlacement_Hnd(reference.Instance());
    } else {
        return;
    }
    const LocalTran outer = PlacementToLocalTran(placement);
    const P3Vector storeyOrigin = outer.Origin() / lengthFactor;
    const LocalPlace place(storeyOrigin, outer.TransformDirection(P3Vector::ZAxis),
                           outer.TransformDirection(P3Vector::XAxis));
    LocalTran storey(&place);
    // Heights are kept over the storey: the point is raised to the storey before its frame
    // comes off.
    P3Vector local;
    P3Vector localAxis;
    P3Vector localRef;
    if (storey.InverseTransformPoint(*origin + P3Vector(0.0, 0.0, storeyOrigin.z), &local) &&
        storey.InverseTransformDirection(*axis, &localAxis) &&
        storey.InverseTransformDirection(*refDirection, &localRef)) {
        *origin = local;
        *axis = localAxis;
        *refDirection = localRef;
    }
}

void LowerToExportedStorey(CManSolBRep& read, const CXExportBuilder& builder) {
    read.origin.z = read.transform.Origin().z / read.lengthScale - builder.storeyLevel;
}

IFC_LocalPlacement_Hnd WriteBrepPlacement(const CManSolBRep& brep, CXExportBuilder& builder,
                                          const IFC_ObjectWithPlacementSelect& relativeTo) {
    P3Vector origin = brep.origin;
    P3Vector axis = brep.axis;
    P3Vector refDirection = brep.refDirection;
    IntoStoreyFrame(relativeTo, brep.lengthScale, &origin, &axis, &refDirection);
    const IFC_Direction_Hnd ref = builder.NewDirection(refDirection);
    const IFC_Direction_Hnd z = builder.NewDirection(axis);
    const P3Vector location = origin * brep.lengthScale;
    const IFC_Axis2Placement3D_Hnd frame =
        builder.NewAxis2Placement3D(location.x, location.y, location.z, z, ref);
    return builder.NewLocalPlacement(relativeTo, IFC_Axis2Placement(frame));
}

xL<xP> ElementPropertySets(const CXProductWrite& write, std::int32_t typeA, std::int32_t typeB) {
    xL<xP> propertySets = xL<xP>::Empty();
    const std::int32_t type = GetRecordType(write.records, write.i);
    if (type == typeA || type == typeB) {
        ExportElementParamsPset(*write.builder.GetFile(), propertySets, write.view, type);
    }
    return propertySets;
}

bool UpdateRegisteredProduct(const CXProductWrite& write, const xL<xP>& propertySets) {
    if (!write.changed || !write.registered.IsLive()) return false;
    const IFC_Product_Hnd product(write.registered.Instance());
    product.SetOwnerHistory(write.builder.OwnerHistory());
    product.SetOccurrenceProperties(xL<xOP>::Empty());
    product.SetExtendedProperties(propertySets);
    product.SetLocalPlacement(write.placement);
    product.SetProductShape(write.shape);
    return true;
}

void AddNewProduct(const CXProductWrite& write, const IFC_Root_Hnd& product) {
    write.products.Add(IFC_Obj_Hnd(product.Instance()));
    RegisterElement(write.records, write.i, product);
    write.builder.globalIds.Add(product);
}

std::int16_t ExportKindBrep(const CXBrepKind& kind, CXExportBuilder& builder, ElemRecords records,
                            std::int32_t i, const IFC_ObjectWithPlacementSelect& placementRelTo,
                            xL<IFC_Obj_Hnd>& products) {
    const IFC_Root_Hnd registered = FindElementHandle(ObjectTypeId(), GetRecordElemId(records, i));
    return ExportRegisteredBrep(kind, registered, builder, records, i, placementRelTo, products);
}

std::int16_t ExportRegisteredBrep(const CXBrepKind& kind, const IFC_Root_Hnd& registered,
                                  CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                                  const IFC_ObjectWithPlacementSelect& placementRelTo,
                                  xL<IFC_Obj_Hnd>& products) {
    // The element buffer starts as the record's own view, so that a host column or beam sent
    // down this road keeps its parameters.
    alignas(8) std::uint8_t view[kWorkingViewSize] = {};
    std::memcpy(view, GetRecordPtr(records, i)->view, kWorkingViewSize);
    Matrix3x4 matrix;
    const bool placed = GetLibPartPlacement(reinterpret_cast<ObjectView*>(view),
                                            GetRecordIndex(records, i), GetRecordType(records, i),
                                            &matrix);
    if (!placed && kind.placementRequired) return kExportDone;
    const CManSolBRep brep(records, i, LengthUnitFactor, matrix, true);
    if (!brep.valid) {
        if (kind.extrudedWithoutBrep) {
            return ExportKindExtruded(kind, builder, records, i, placementRelTo, products);
        }
        ReportBrepFailure(records, i);
        return kExportDone;
    }
    CXProductWrite write(builder, records, i, placementRelTo, products);
    write.view = view;
    write.genericType = kind.genericType;
    if (registered.IsKindOf(kind.entityCode)) {
        write.registered = registered;
        CManSolBRep read(registered, LengthUnitFactor, 0,
                         kind.extrudedWithoutBrep ? BrepItems::kFacetedOrExtruded
                                                  : BrepItems::kFaceted);
        LowerToExportedStorey(read, builder);
        if (read.IsEqual(brep)) return kExportDone;
        // Under a tilted placement the read points are turned already, so a placement written
        // from them would turn the file's own points the wrong way: such a body is written anew.
        if (read.tilted == 0) {
            read.MatchPlacement(brep);
            if (read.IsEqual(brep)) {
                IFC_Product_Hnd(registered.Instance())
                    .SetLocalPlacement(WriteBrepPlacement(read, builder, placementRelTo));
                return kExportDone;
            }
        }
        write.changed = true;
    } else if (KeepRegisteredOfOtherKind(registered, kind.entityCode, brep, builder,
                                         placementRelTo)) {
        return kExportDone;
    }
    IFC_ShapeRep_Hnd body;
    if (WriteFacetedBrep(brep, builder, body)) {
        xL<IFC_ShapeRep_Hnd> representations = xL<IFC_ShapeRep_Hnd>::Empty();
        representations.Add(body);
        WriteBoundingBox(brep, builder, representations, kind.boxLabel);
        write.shape =
            builder.NewProductShape(representations, IFC_String(std::string_view(kind.descriptor)));
    }
    // The placement is mandatory: a product whose body could not be written is still placed.
    write.placement = WriteBrepPlacement(brep, builder, placementRelTo);
    if (kind.quantities != CXBrepKind::kNone && GetOptionAreaVolume()) {
        double volume = IFC_Real::kUnset;
        brep.GetAreaAndVolume(&write.area, &volume, AreaUnitFactor, VolumeUnitFactor);
        if (kind.quantities == CXBrepKind::kAreaAndVolume) write.volume = volume;
    }
    kind.write(write);
    if (!write.changed) RetireReplacedInstance(builder, registered, kind.entityCode);
    return kExportDone;
}

bool KeepRegisteredOfOtherKind(const IFC_Root_Hnd& registered, std::uint32_t entityCode,
                               const CManSolBRep& brep, CXExportBuilder& builder,
                               const IFC_ObjectWithPlacementSelect& placementRelTo) {
    if (!brep.valid || !IsReplaceableInstance(registered, entityCode)) return false;
    CManSolBRep read(registered, LengthUnitFactor, 0);
    if (!read.valid) return false;
    // Compared and placed as the instance of the entity written is: its height over the storey
    // exported, its frame written in that storey's.
    LowerToExportedStorey(read, builder);
    if (read.IsEqual(brep)) return true;
    if (!read.MatchPlacement(brep) || !read.IsEqual(brep)) return false;
    SetPlacementOf(registered, WriteBrepPlacement(read, builder, placementRelTo));
    return true;
}

void RetireReplacedInstance(CXExportBuilder& builder, const IFC_Root_Hnd& registered,
                            std::uint32_t entityCode) {
    if (IsReplaceableInstance(registered, entityCode)) MarkReplacedProduct(builder, registered);
}
