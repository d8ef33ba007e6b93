// SiteExport: the site level of an export, the model's first IfcSite or a new one shaped after
// the host element chosen as the site.
#include <cstring>

#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "addon/elements/SiteObject.h"
#include "addon/elements/Storeys.h"
#include "addon/ui/OptionUnitFactors.h"
#include "brep/CManSolBRep.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/elements/CXStoreyElements.h"
#include "exchange/properties/ElementParams.h"
#include "exchange/projectdata/CXProjectData.h"
#include "exchange/export/ExportRelations.h"
#include "exchange/file/FI2File.h"
#include "exchange/identity/GlobalId.h"
#include "exchange/projectdata/ProjectIdentities.h"
#include "exchange/drivers/FacetedBrepWriter.h"
#include "exchange/drivers/LiveInstances.h"
#include "exchange/drivers/NamedTimers.h"
#include "exchange/drivers/ProjectExport.h"
#include "exchange/drivers/SpatialExport.h"
#include "exchange/drivers/SpatialHeights.h"

namespace {

// IfcSiteTypeEnum BUILDINGSITE.
constexpr std::uint32_t kBuildingSite = 1;
// The reference point a new site is given: degrees, minutes, seconds and metres.
constexpr std::int32_t kRefLatitude[3] = {145, 41, 58};
constexpr std::int32_t kRefLongitude[3] = {125, 10, 0};
constexpr double kRefElevationMetres = 401.15;

xCP CompoundAngle(const std::int32_t (&parts)[3]) {
    return xCP({IFC_Int{parts[0]}, IFC_Int{parts[1]}, IFC_Int{parts[2]}});
}

// The working view of the host element read into record 0, converted as its type asks.
const void* ConvertedView(ElemRecords records, std::int32_t type) {
    if (type == MeshTypeId()) return GetMeshRecord(records, 0);
    if (type == ObjectTypeId()) return GetObjectRecord(records, 0);
    return nullptr;
}

// The B-rep of element index of the type as a faceted B-rep appended to the list, followed by
// its "SITE" bounding box; copies the element's converted view. True when the B-rep was written.
bool WriteSiteElementShape(CXExportBuilder& builder, std::int32_t type, std::int32_t index,
                           std::uint8_t* view, xL<IFC_ShapeRep_Hnd>& representations) {
    ElemRecords records = AllocRecords(1);
    if (records == nullptr) return false;
    bool written = false;
    if (ReadElementRecord(records, type, index)) {
        const void* converted = ConvertedView(records, type);
        if (converted != nullptr) std::memcpy(view, converted, kWorkingViewSize);
        Matrix3x4 placement;
        placement.SetIdentity();
        const CManSolBRep brep(records, 0, LengthUnitFactor, placement, false);
        builder.siteElementType = type;
        builder.siteElementIndex = index;
        IFC_ShapeRep_Hnd body;
        written = WriteFacetedBrep(brep, builder, body);
        if (written) representations.Add(body);
        // Without the B-rep the site gets no shape at all (its box alone is no shape of the
        // element), and the box is left unreferenced.
        WriteBoundingBox(brep, builder, representations, "SITE");
    }
    FreeRecordMemo(records, 0);
    FreeRecords(&records);
    return written;
}

// A reference angle as the kept site gives it, else the one a new site is given.
xCP ReferenceAngle(bool kept, const std::int32_t (&keptParts)[3],
                   const std::int32_t (&defaultParts)[3]) {
    return CompoundAngle(kept ? keptParts : defaultParts);
}

bool IsSameVector(const P3Vector& a, const P3Vector& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool IsWorldFrame(const CXSpatialFrame& frame) {
    return IsSameVector(frame.origin, P3Vector::Origin) &&
           IsSameVector(frame.axis, P3Vector::ZAxis) &&
           IsSameVector(frame.refDirection, P3Vector::XAxis);
}

// The placement of a new site: the frame the file last opened gave the site of that GlobalId
// (its world frame), else (and for a site at the world's origin) the project's placement.
IFC_LocalPlacement_Hnd NewSitePlacement(CXExportBuilder& builder, const CXSiteFrame* kept,
                                        const IFC_Axis2Placement& projectPlacement) {
    if (kept == nullptr || IsWorldFrame(*kept)) {
        return builder.NewLocalPlacement(IFC_ObjectWithPlacementSelect(), projectPlacement);
    }
    const IFC_Axis2Placement3D_Hnd frame = builder.NewAxis2Placement3DFromVectors(
        kept->origin * LengthUnitFactor, kept->axis, kept->refDirection);
    return builder.NewLocalPlacement(IFC_ObjectWithPlacementSelect(), IFC_Axis2Placement(frame));
}

// A new site with the site GlobalId of the project data, the shape of the host element chosen as
// the site and that element's parameter sets. Where the file last opened had the site of that
// GlobalId, the new one takes its frame and its reference point (each part the file gave);
// elsewhere it stands at the project's placement with the default reference point.
IFC_Site_Hnd NewExportSite(FI2File& file, CXExportBuilder& builder,
                           const IFC_Axis2Placement& projectPlacement) {
    alignas(8) std::uint8_t view[kWorkingViewSize] = {};
    std::int32_t type = -1;
    xL<IFC_ShapeRep_Hnd> representations = xL<IFC_ShapeRep_Hnd>::Empty();
    IFC_ProductShape_Hnd shape;
    if (SiteShapeFromHostElement(builder, view, &type, representations)) {
        shape = builder.NewProductShape(representations, IFC_String(std::string_view("Site")));
    }
    xL<xP> propertySets = xL<xP>::Empty();
    if (type == MeshTypeId() || type == ObjectTypeId()) {
        // The builder names the element only when it was read: no view, no parameters.
        const bool read = builder.siteElementType == type;
        ExportElementParamsPset(file, propertySets, read ? view : nullptr, type);
    }
    IFC_String globalId = GetSiteGlobalId();
    if (!globalId.IsSet()) globalId = NewGlobalId();
    const CXSiteFrame* kept = FindKeptSiteFrame();
    const CXSiteFrame reference = kept != nullptr ? *kept : CXSiteFrame();
    const double elevationMetres =
        reference.hasElevation ? reference.elevation : kRefElevationMetres;
    return NewSite(file, globalId, builder.OwnerHistory(), xL<xPT>::Empty(), xL<xOP>::Empty(),
                   propertySets, NewSitePlacement(builder, kept, projectPlacement), shape,
                   IFC_Cost_Hnd(), IFC_ClassificationList_Hnd(), kBuildingSite,
                   ReferenceAngle(reference.hasLatitude, reference.latitude, kRefLatitude),
                   ReferenceAngle(reference.hasLongitude, reference.longitude, kRefLongitude),
                   elevationMetres * LengthUnitFactor, IFC_Real::kUnset, IFC_Real::kUnset);
}

}  // namespace

bool SiteShapeFromHostElement(CXExportBuilder& builder, std::uint8_t* view, std::int32_t* type,
                              xL<IFC_ShapeRep_Hnd>& representations) {
    builder.siteElementType = 0;
    builder.siteElementIndex = 0;
    *type = -1;
    std::int32_t found = 0;
    std::int32_t index = 0;
    if (!FindSiteObject(&found, &index)) return false;
    *type = found;
    return WriteSiteElementShape(builder, found, index, view, representations);
}

void ExportSiteShape(CXExportBuilder& builder, const IFC_Site_Hnd& site, ElemRecords records,
                     std::int32_t index) {
    if (!site.IsLive()) return;
    Matrix3x4 identity;
    identity.SetIdentity();
    CManSolBRep element(records, index, LengthUnitFactor, identity, false);
    if (!element.valid) return;
    // A mesh holds the site's terrain where the host has it, placed through the site's
    // placement (over the project, not over the storey being written): the two are compared
    // placed, and a terrain written anew is taken into the site's frame. An object holds the
    // site's shape as the site's own frame gives it, and is written over the same frame.
    const bool placed = GetRecordType(records, index) == MeshTypeId();
    CManSolBRep read(site, LengthUnitFactor, 0);
    if (placed) {
        read.origin.z += CurrentStoreyHeight();
    } else {
        read.origin = P3Vector();
        read.axis = P3Vector::ZAxis;
        read.refDirection = P3Vector::XAxis;
    }
    if (read.valid && read.IsEqual(element)) return;
    if (placed) {
        const LocalPlace sitePlace(read.origin, read.axis, read.refDirection);
        LocalTran siteFrame(&sitePlace);
        element.TransformInverse(siteFrame);
    }
    IFC_ShapeRep_Hnd body;
    if (!WriteFacetedBrep(element, builder, body)) return;
    xL<IFC_ShapeRep_Hnd> representations = xL<IFC_ShapeRep_Hnd>::Empty();
    representations.Add(body);
    WriteBoundingBox(element, builder, representations, "SITE");
    site.SetProductShape(
        builder.NewProductShape(representations, IFC_String(std::string_view("Site"))));
}

// The project itself is not read: a new site is placed by the project's placement alone.
void PutSite(FI2File& file, CXExportBuilder& builder, const IFC_Project_Hnd& /*project*/,
             const IFC_Axis2Placement& projectPlacement, xL<IFC_Obj_Hnd>& projectObjects) {
    StartNamedTimers({"PutSite", "CopyPoints", "CopyPolygons"});
    // Of several sites read before, the first gets the buildings and their containment; the
    // others stay as read.
    const std::vector<IFC_Site_Hnd> sites = CollectLiveInstances<IFC_Site_Hnd>(file);
    IFC_Site_Hnd site;
    if (sites.empty()) {
        site = NewExportSite(file, builder, projectPlacement);
        projectObjects.Add(site);
        UpdateSiteIdentity(site);
    } else {
        site = sites.front();
    }
    RestoreKeptHeights(builder, site);
    xL<IFC_Obj_Hnd> buildings = xL<IFC_Obj_Hnd>::Empty();
    // A new building sits at the builder's world placement, made only when one is needed.
    ExportBuildings(builder, site, IFC_Axis2Placement(), buildings);
    WriteContainment(builder, site, buildings, kSiteContainer);
    globalTimerManager::Stop(0);
}
