// SiteExport: the site level of an export, the model's first IfcSite or a new one.
#include "exchange/drivers/ProjectExport.h"

#include "addon/ui/OptionUnitFactors.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/CXExportBuilder.h"
#include "exchange/ExportRelations.h"
#include "exchange/FI2File.h"
#include "exchange/GlobalId.h"
#include "exchange/ProjectIdentities.h"
#include "exchange/drivers/LiveInstances.h"
#include "exchange/drivers/NamedTimers.h"
#include "exchange/drivers/SpatialExport.h"

namespace {

// IfcSiteTypeEnum BUILDINGSITE.
constexpr std::uint32_t kBuildingSite = 1;
// The reference point a new site is given: degrees, minutes, seconds and metres.
constexpr std::int32_t kRefLatitude[3] = {145, 41, 58};
constexpr std::int32_t kRefLongitude[3] = {125, 10, 0};
constexpr double kRefElevationMetres = 401.15;

template <class T>
xL<T> EmptyList() {
    xL<T> list;
    list.MakeEmpty();
    return list;
}

xCP CompoundAngle(const std::int32_t (&parts)[3]) {
    return xCP({IFC_Int{parts[0]}, IFC_Int{parts[1]}, IFC_Int{parts[2]}});
}

// The placement the buildings of a site are exported relative to: the builder's world
// placement, so that a new building sits on its site.
IFC_Axis2Placement MakeSitePlacementContext(CXExportBuilder& builder) {
    return IFC_Axis2Placement(builder.GetWorldPlacement());
}

// A new site at the project's placement, with the site GlobalId of the project data. The site
// gets neither a product shape nor property sets.
IFC_Site_Hnd NewExportSite(FI2File& file, CXExportBuilder& builder,
                           const IFC_Axis2Placement& projectPlacement) {
    IFC_String globalId = GetSiteGlobalId();
    if (!globalId.IsSet()) globalId = NewGlobalId();
    const IFC_LocalPlacement_Hnd placement =
        builder.NewLocalPlacement(IFC_ObjectWithPlacementSelect(), projectPlacement);
    return NewSite(file, globalId, builder.ownerHistory, EmptyList<xPT>(), EmptyList<xOP>(),
                   EmptyList<xP>(), placement, IFC_ProductShape_Hnd(), IFC_Cost_Hnd(),
                   IFC_ClassificationList_Hnd(), kBuildingSite, CompoundAngle(kRefLatitude),
                   CompoundAngle(kRefLongitude), kRefElevationMetres * LengthUnitFactor,
                   IFC_Real::kUnset, IFC_Real::kUnset);
}

}  // namespace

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
    xL<IFC_Obj_Hnd> buildings = EmptyList<IFC_Obj_Hnd>();
    ExportBuildings(builder, site, MakeSitePlacementContext(builder), buildings);
    WriteContainment(file, builder.ownerHistory, site, buildings, kSiteContainer);
    globalTimerManager::Stop(0);
}
