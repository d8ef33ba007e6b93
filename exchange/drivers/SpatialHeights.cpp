// SpatialHeights: a site or building moved up or down in the file since the open, moved back.
#include "exchange/drivers/SpatialHeights.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "addon/ui/OptionUnitFactors.h"
#include "exchange/drivers/LiveInstances.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/file/DeletedObjects.h"
#include "exchange/file/FI2File.h"
#include "exchange/projectdata/CXProjectData.h"
#include "exchange/projectdata/ProjectIdentities.h"
#include "geometry/IfcPlacementChain.h"
#include "geometry/LocalPlace.h"
#include "geometry/LocalTran.h"
#include "geometry/SameValue.h"

namespace {

// A frame kept in the host's units and taken back into the file's comes with rounding in its
// last digits: it is where it was by the same-value rule, over numbers up to `reach` (file units).
bool IsSameHeight(double current, double kept, double reach) {
    return IsSameFileLength(current, kept, std::max({std::fabs(current), std::fabs(kept), reach}),
                            LengthUnitFactor);
}

// The product's placement moved so that its origin stands at height (file units) in the world:
// its own frame gets a new location, shifted in the frame it is placed in, so that the products
// placed relative to it move with it and the point it shared with others stays where it is.
void BringToHeight(CXExportBuilder& builder, const IFC_Product_Hnd& product, double height) {
    const IFC_LocalPlacement_Hnd placement = product.GetLocalPlacement();
    if (!placement.IsLive() || !PlacementChainEnds(placement)) return;
    const std::unique_ptr<LocalPlace> chain = PlacementToLocalPlace(placement, 0);
    if (chain == nullptr) return;
    const P3Vector origin = LocalTran(chain.get()).Origin();
    const double shift = height - origin.z;
    if (IsSameHeight(origin.z, height, origin.Length())) return;
    const IFC_Hnd frame = placement.GetRelativePlacement().Reference();
    if (!frame.IsKindOf(IFC_Axis2Placement3D_Hnd::kEntityCode)) return;
    const IFC_Axis2Placement3D_Hnd own(frame.Instance());
    const xL<IFC_Real> coordinates = own.GetLocation().GetCoordinates();
    if (coordinates.Count() < 3) return;
    LocalTran parent(chain->Parent());
    P3Vector step;
    if (!parent.InverseTransformDirection(P3Vector(0.0, 0.0, shift), &step)) return;
    IFC_Real xyz[3];
    for (std::int32_t c = 0; c < 3; ++c) coordinates.GetAt(xyz[c], c);
    own.SetLocation(
        builder.NewPoint(xyz[0].value + step.x, xyz[1].value + step.y, xyz[2].value + step.z));
}

// The site's reference elevation back at what the open read, where the open read one: the
// height the site stands at is the one the open found, and so is the elevation it names. One
// the open did not read (the attribute unset) leaves the file's as it is.
void RestoreRefElevation(const IFC_Site_Hnd& site, const CXSiteFrame& kept) {
    if (!kept.hasElevation) return;
    const double elevation = kept.elevation * LengthUnitFactor;
    const double current = site.GetRefElevation();
    if (current != IFC_Real::kUnset && IsSameHeight(current, elevation, 0.0)) return;
    site.SetRefElevation(elevation);
}

bool IsKeptFor(const CXSpatialFrame* kept, const IFC_Root_Hnd& object) {
    if (kept == nullptr || !object.IsLive()) return false;
    const IFC_String id = object.GetProjectId();
    return id.IsSet() && kept->globalId.IsEqual(CXString(id.Text()));
}

}  // namespace

void RestoreKeptHeights(CXExportBuilder& builder, const IFC_Site_Hnd& site) {
    FI2File& file = *builder.GetFile();
    // Reading the placements leaves the file's order as it was.
    const IFC_ReorderSuspension keepOrder(file);
    const CXSiteFrame* keptSite = FindKeptSiteFrame();
    if (IsKeptFor(keptSite, site) && !IsDeletedObject(site)) {
        BringToHeight(builder, site, keptSite->origin.z * LengthUnitFactor);
        RestoreRefElevation(site, *keptSite);
    }
    for (const IFC_Bldg_Hnd& building : CollectLiveInstances<IFC_Bldg_Hnd>(file)) {
        if (IsDeletedObject(building)) continue;
        CXString id;
        const IFC_String globalId = building.GetProjectId();
        if (!globalId.IsSet()) continue;
        id.Assign(globalId.Text());
        const CXSpatialFrame* kept = FindKeptBuildingFrame(id);
        if (kept != nullptr) BringToHeight(builder, building, kept->origin.z * LengthUnitFactor);
    }
}
