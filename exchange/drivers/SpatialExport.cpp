// SpatialExport: the building and its storeys matched with the host's storey table and written.
#include "exchange/drivers/SpatialExport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "addon/elements/CXElemRecord.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementUserData.h"
#include "addon/elements/Storeys.h"
#include "addon/text/CXReportLog.h"
#include "addon/text/IFCXString.h"
#include "addon/ui/OptionUnitFactors.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/drivers/LiveInstances.h"
#include "exchange/drivers/ProductStoreyNotes.h"
#include "exchange/drivers/StoreyWalk.h"
#include "exchange/elements/CXElementsForSave.h"
#include "exchange/elements/CXStoreyElements.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/export/ElementDigestNotes.h"
#include "exchange/export/ExportRelations.h"
#include "exchange/file/ContainmentWalk.h"
#include "exchange/file/FI2File.h"
#include "exchange/file/FileRaster.h"
#include "exchange/identity/GlobalId.h"
#include "exchange/identity/GlobalIdKey.h"
#include "exchange/identity/UserData.h"
#include "exchange/import/SpatialImport.h"
#include "exchange/projectdata/CXProjectData.h"
#include "exchange/projectdata/ProjectIdentities.h"
#include "exchange/registry/CXElementRegistry.h"
#include "geometry/IfcPlacementChain.h"
#include "geometry/LocalTran.h"
#include "geometry/SameValue.h"
#include "step/values/IFC_AggrIter.h"
#include "step/values/IFC_Primitives.h"

namespace {

using namespace storey_export;

constexpr std::uint32_t kBuildingType = 1;       // .BUILDING.
constexpr std::uint32_t kBuildingStoreyType = 1;  // .BUILDINGSTOREY.

void ExportStoreysOnSite(CXExportBuilder& builder, const IFC_Bldg_Hnd& building,
                         xL<IFC_Obj_Hnd>& buildingObjects, const IFC_Site_Hnd& site,
                         xL<IFC_Obj_Hnd>* siteObjects);

// Whether a frame (origin in file units) at `reach` (file units) from the origin of the frame
// it was measured in is the world's own, by the same-value rule.
bool IsWorldFrame(const P3Vector& origin, const P3Vector& axis, const P3Vector& refDirection,
                  double reach) {
    const double factor = LengthUnitFactor > 0.0 ? LengthUnitFactor : 1.0;
    return IsSamePoint(origin * (1.0 / factor), P3Vector::Origin, reach / factor) &&
           IsSameDirection(axis, P3Vector::ZAxis) && IsSameDirection(refDirection, P3Vector::XAxis);
}

// A new GlobalId where the project data gave none.
IFC_String IdentityOrNew(const IFC_String& stored) {
    return stored.IsSet() ? stored : NewGlobalId();
}

// The live IfcBuilding of the lowest instance number; null when the model has none.
IFC_Bldg_Hnd FirstBuilding(IFC_File& file) {
    IFC_Bldg_Hnd first;
    const IFC_ReorderSuspension keepOrder(file);
    for (IFC_Instance* i = file.LeastRecent(); i != nullptr; i = IFC_File::Newer(*i)) {
        const IFC_Bldg_Hnd building(i);
        if (!building.IsKindOf(IFC_Bldg_Hnd::kEntityCode)) continue;
        if (!first.IsSet() || building.GetNumber() < first.GetNumber()) first = building;
    }
    return first;
}

// A new storey at the elevation (file units) on the building, linked to the host storey.
IFC_BldgStorey_Hnd NewStorey(CXExportBuilder& builder, const IFC_Bldg_Hnd& building,
                             double elevation, std::uint32_t storeyNumber,
                             std::unordered_set<std::string>& heldIds) {
    const IFC_Axis2Placement3D_Hnd frame =
        builder.NewAxis2Placement3D(0.0, 0.0, elevation, builder.NewDirection(P3Vector::ZAxis),
                                    builder.NewDirection(P3Vector::XAxis));
    const IFC_LocalPlacement_Hnd placement = builder.NewLocalPlacement(
        IFC_ObjectWithPlacementSelect(building), IFC_Axis2Placement(frame));
    // The identity stored for the elevation may be that of a storey the file still holds (one
    // matched to another host storey, or kept in another building): a GlobalId is written once.
    IFC_String globalId = GetStoreyGlobalId(elevation / LengthUnitFactor);
    if (globalId.IsSet() && heldIds.contains(std::string(globalId.Text()).substr(0, 20))) {
        globalId = NewGlobalId();
    }
    if (globalId.IsSet()) heldIds.insert(std::string(globalId.Text()).substr(0, 20));
    const IFC_BldgStorey_Hnd storey = NewBuildingStorey(
        *builder.GetFile(), IdentityOrNew(globalId), builder.OwnerHistory(), xL<xPT>::Empty(),
        xL<xOP>::Empty(), xL<xP>::Empty(), placement, IFC_ProductShape_Hnd(), IFC_Cost_Hnd(),
        IFC_ClassificationList_Hnd(), kBuildingStoreyType, elevation, IFC_Real::kUnset,
        IFC_Real::kUnset, IFC_Real::kUnset);
    AddElementLink(storeyNumber, kStoreyKind, storey);
    return storey;
}

// The frame of a new building relative to the site: the kept world frame of the building of
// that GlobalId, taken into the site's frame; unset without one or when the site's frame cannot
// be undone.
IFC_Axis2Placement KeptBuildingPlacement(CXExportBuilder& builder, const IFC_Site_Hnd& site,
                                         const CXSpatialFrame* kept) {
    if (kept == nullptr) return IFC_Axis2Placement();
    P3Vector origin = kept->origin * LengthUnitFactor;
    double reach = origin.Length();
    P3Vector axis = kept->axis;
    P3Vector refDirection = kept->refDirection;
    const IFC_LocalPlacement_Hnd sitePlacement = site.GetLocalPlacement();
    if (sitePlacement.IsLive()) {
        // Reading the site's frame leaves the file's order as it was.
        const IFC_ReorderSuspension keepOrder(*builder.GetFile());
        if (!PlacementChainEnds(sitePlacement)) return IFC_Axis2Placement();
        LocalTran siteFrame = PlacementToLocalTran(sitePlacement);
        P3Vector local;
        if (!siteFrame.IsValid() || !siteFrame.InverseTransformPoint(origin, &local) ||
            !siteFrame.InverseTransformDirection(kept->axis, &axis) ||
            !siteFrame.InverseTransformDirection(kept->refDirection, &refDirection)) {
            return IFC_Axis2Placement();
        }
        reach = std::max(reach, siteFrame.Origin().Length());
        origin = local;
    }
    // A building on the site's own frame stands at the world placement, as one without a frame.
    if (IsWorldFrame(origin, axis, refDirection, reach)) {
        return IFC_Axis2Placement();
    }
    return IFC_Axis2Placement(builder.NewAxis2Placement3DFromVectors(origin, axis, refDirection));
}

// The other building written anew for a storey the file last opened had in the building of
// buildingId: made on the site at its kept frame on first need. Null for a walk over a building
// read before, for the first building's storeys and where no frame was kept.
OtherBuilding* FindOtherBuilding(StoreyWalk& walk, const CXString& buildingId) {
    if (!walk.site.IsLive() || walk.siteObjects == nullptr || buildingId.Length() == 0) {
        return nullptr;
    }
    const std::string id(buildingId.CStr());
    const IFC_String own = walk.building.GetProjectId();
    if (own.IsSet() && id == own.Text()) return nullptr;
    for (OtherBuilding& other : walk.others) {
        if (other.globalId == id) return &other;
    }
    const IFC_Axis2Placement relativeTo =
        KeptBuildingPlacement(walk.builder, walk.site, FindKeptBuildingFrame(buildingId));
    if (!relativeTo.IsSet()) return nullptr;
    CXExportBuilder& builder = walk.builder;
    const IFC_LocalPlacement_Hnd placement =
        builder.NewLocalPlacement(IFC_ObjectWithPlacementSelect(walk.site), relativeTo);
    const IFC_Bldg_Hnd building =
        NewBuilding(*builder.GetFile(), IFC_String(std::string_view(id)), builder.OwnerHistory(),
                    xL<xPT>::Empty(), xL<xOP>::Empty(), xL<xP>::Empty(), placement,
                    IFC_ProductShape_Hnd(), IFC_Cost_Hnd(), IFC_ClassificationList_Hnd(),
                    kBuildingType, IFC_Real::kUnset, IFC_Real::kUnset, IFC_Real::kUnset);
    walk.siteObjects->Add(building);
    walk.others.push_back({id, building, xL<IFC_Obj_Hnd>::Empty()});
    return &walk.others.back();
}

// A new storey for table entry k, at its elevation, in the building the file last opened had
// the storeys of that level in.
IFC_BldgStorey_Hnd NewTableStorey(StoreyWalk& walk, tectora::Handle* entries, std::int32_t k,
                                  double elevation) {
    if (!walk.storeyIdsGathered) {
        const IFC_ReorderSuspension keepOrder(*walk.builder.GetFile());
        for (const IFC_BldgStorey_Hnd& held :
             CollectLiveInstances<IFC_BldgStorey_Hnd>(*walk.builder.GetFile())) {
            const IFC_String id = held.GetProjectId();
            if (id.IsSet()) walk.storeyIds.insert(std::string(id.Text()).substr(0, 20));
        }
        walk.storeyIdsGathered = true;
    }
    OtherBuilding* other =
        FindOtherBuilding(walk, FindStoreyBuildingId(elevation / LengthUnitFactor));
    const IFC_BldgStorey_Hnd storey =
        NewStorey(walk.builder, other != nullptr ? other->building : walk.building, elevation,
                  GetStoreyNumber(entries, k), walk.storeyIds);
    (other != nullptr ? other->storeys : walk.newStoreys).Add(storey);
    return storey;
}

// The height in the file's frame (host units) over which the import read the storey's elements:
// the storey's own height, its building's base and its level together.
double StoreyLevel(const IFC_BldgStorey_Hnd& storey, IFC_File& file) {
    // Reading the height leaves the file's order as it was.
    const IFC_ReorderSuspension keepOrder(file);
    const IFC_LocalPlacement_Hnd placement = storey.GetLocalPlacement();
    return placement.IsLive() ? PlacementToLocalTran(placement).Origin().z / LengthUnitFactor
                              : 0.0;
}

// The storeys left unmatched at the elevation (file units) of the host storey being
// exported (those of other buildings, or a second storey of one level): the open made one host
// storey of them and that storey's own, and each keeps the elements read from it.
void GatherLevelStoreys(StoreyWalk& walk, const IFC_BldgStorey_Hnd& storey, double elevation) {
    std::vector<CXExportBuilder::LevelStorey>& levelStoreys = walk.builder.levelStoreys;
    levelStoreys.clear();
    IFC_File& file = *walk.builder.GetFile();
    const TouchRaster raster = CurrentTouchRaster();
    for (const BagStorey& left : walk.unmatched) {
        if (left.storey == storey || left.deletedInOpened ||
            !StandsAtElevation(left, file, elevation, raster)) {
            continue;
        }
        levelStoreys.push_back(
            {left.storey, StoreyLevel(left.storey, file), xL<IFC_Obj_Hnd>::Empty()});
    }
}

// The elevation (file units) of table entry k.
double TableElevation(tectora::Handle* entries, std::int32_t k) {
    return GetStoreyTableLevel(entries, k) * LengthUnitFactor;
}

// Exports the elements of table entry k into the storey matched with it, or into a new one
// when none was.
void ExportTableStorey(StoreyWalk& walk, tectora::Handle* entries, std::int32_t k,
                       IFC_BldgStorey_Hnd storey) {
    const double elevation = TableElevation(entries, k);
    const std::int16_t storeyIndex = GetStoreyTableIndex(entries, k);
    if (!storey.IsSet()) storey = NewTableStorey(walk, entries, k, elevation);
    walk.builder.storeyLevel = StoreyLevel(storey, *walk.builder.GetFile());
    GatherLevelStoreys(walk, storey, elevation);
    for (const CXExportBuilder::LevelStorey& other : walk.builder.levelStoreys) {
        walk.atHostLevels.insert(other.storey.Instance());
    }
    UpdateStoreyIdentity(storey);
    xL<IFC_Obj_Hnd> elements = xL<IFC_Obj_Hnd>::Empty();
    ExportStoreyElements(walk.builder, storeyIndex, storey, elements, walk.filter);
    WriteContainment(walk.builder, storey, elements,
                     kBuildingStoreyContainer);
    for (const CXExportBuilder::LevelStorey& other : walk.builder.levelStoreys) {
        WriteContainment(walk.builder, other.storey, other.products, kBuildingStoreyContainer);
    }
    std::vector<IFC_BldgStorey_Hnd>& writtenAs = walk.writtenAs[storeyIndex];
    writtenAs.push_back(storey);
    for (const CXExportBuilder::LevelStorey& other : walk.builder.levelStoreys) {
        writtenAs.push_back(other.storey);
    }
    walk.builder.levelStoreys.clear();
}

// Whether table entry k, which no storey of the file stands for, is a storey the open did not
// make (its name names none of the file's), on which the host holds no element, and which stands
// either at the level of a storey the file last opened marks deleted (the level the user
// emptied) or at level 0 beside storeys the open made (the host's own storey of a new project,
// which a file whose storeys stand elsewhere, above the sea say, never had). No storey is
// written for it.
bool StandsForNoStorey(StoreyWalk& walk, tectora::Handle* entries, std::int32_t count,
                       std::int32_t k) {
    if (NamedStoreyNumber(entries, k) != 0) return false;
    const double elevation = TableElevation(entries, k);
    IFC_File& file = *walk.builder.GetFile();
    const TouchRaster raster = CurrentTouchRaster();
    const bool atDeletedLevel =
        std::any_of(walk.unmatched.begin(), walk.unmatched.end(), [&](const BagStorey& s) {
            return s.deletedInOpened && StandsAtElevation(s, file, elevation, raster);
        });
    bool hostsOwnAtZero = false;
    if (!atDeletedLevel && GetStoreyTableLevel(entries, k) == 0.0) {
        for (std::int32_t other = 0; other < count && !hostsOwnAtZero; ++other) {
            hostsOwnAtZero = other != k && NamedStoreyNumber(entries, other) != 0;
        }
    }
    return (atDeletedLevel || hostsOwnAtZero) && !HasElementsOn(GetStoreyTableIndex(entries, k));
}

}  // namespace

void ExportBuildings(CXExportBuilder& builder, const IFC_Site_Hnd& site,
                     const IFC_Axis2Placement& relativePlacement, xL<IFC_Obj_Hnd>& siteObjects) {
    FI2File& file = *builder.GetFile();
    xL<IFC_Obj_Hnd> storeys = xL<IFC_Obj_Hnd>::Empty();
    IFC_Bldg_Hnd building = FirstBuilding(file);
    const bool madeNew = !building.IsSet();
    if (!madeNew) {
        if (builder.synchronized) RebuildElementRegistry(CollectRoots(file), building);
    } else {
        // A frame is kept only for a stored identity: the GlobalId may be made after it.
        IFC_Axis2Placement relativeTo = relativePlacement;
        if (!relativeTo.IsSet()) {
            relativeTo = KeptBuildingPlacement(builder, site, FindKeptBuildingFrame());
        }
        if (!relativeTo.IsSet()) relativeTo = IFC_Axis2Placement(builder.GetWorldPlacement());
        const IFC_LocalPlacement_Hnd placement =
            builder.NewLocalPlacement(IFC_ObjectWithPlacementSelect(site), relativeTo);
        building = NewBuilding(file, IdentityOrNew(GetBuildingGlobalId()), builder.OwnerHistory(),
                               xL<xPT>::Empty(), xL<xOP>::Empty(), xL<xP>::Empty(), placement,
                               IFC_ProductShape_Hnd(), IFC_Cost_Hnd(), IFC_ClassificationList_Hnd(),
                               kBuildingType, IFC_Real::kUnset, IFC_Real::kUnset, IFC_Real::kUnset);
        siteObjects.Add(building);
        UpdateBuildingIdentity(building);
    }
    // Beside a building written anew, the storeys of the file's other buildings go into
    // buildings written anew too.
    ExportStoreysOnSite(builder, building, storeys, madeNew ? site : IFC_Site_Hnd(), &siteObjects);
    WriteContainment(builder, building, storeys, kBuildingContainer);
}

void ExportStoreys(CXExportBuilder& builder, const IFC_Bldg_Hnd& building,
                   xL<IFC_Obj_Hnd>& buildingObjects) {
    ExportStoreysOnSite(builder, building, buildingObjects, IFC_Site_Hnd(), nullptr);
}

namespace {

void ExportStoreysOnSite(CXExportBuilder& builder, const IFC_Bldg_Hnd& building,
                         xL<IFC_Obj_Hnd>& buildingObjects, const IFC_Site_Hnd& site,
                         xL<IFC_Obj_Hnd>* siteObjects) {
    CXElementsForSave filter;
    StoreyWalk walk{builder, building, P3Vector::Origin,
                    ImportedStoreys(*builder.GetFile(), building), buildingObjects, filter,
                    {}, false, {}, site, siteObjects, {}, {}};
    tectora::Handle entries = nullptr;
    const std::int32_t count = GetStoreyTable(&entries);
    if (count > 0) {
        walk.buildingOrigin = PlacementToLocalTran(building.GetLocalPlacement()).Origin();
        // Every storey the file keeps is matched and stands at the host's height before any
        // element is compared: an element placed on another storey than the one that lists it
        // moves with the storey it is placed on.
        std::vector<IFC_BldgStorey_Hnd> matched;
        for (std::int32_t k = 0; k < count; ++k) {
            matched.push_back(MatchStorey(walk, &entries, k, TableElevation(&entries, k)));
        }
        for (std::int32_t k = 0; k < count; ++k) {
            MoveSharedLevelStoreys(walk, TableElevation(&entries, k));
        }
        for (std::int32_t k = 0; k < count; ++k) {
            const IFC_BldgStorey_Hnd storey = matched[static_cast<std::size_t>(k)];
            if (!storey.IsSet() && StandsForNoStorey(walk, &entries, count, k)) continue;
            ExportTableStorey(walk, &entries, k, storey);
        }
    }
    std::vector<std::int16_t> tableStoreys;
    for (std::int32_t k = 0; k < count; ++k) {
        tableStoreys.push_back(GetStoreyTableIndex(&entries, k));
    }
    std::sort(tableStoreys.begin(), tableStoreys.end());
    ReportElementsOffStoreys(builder, tableStoreys, filter);
    FreeStoreyTable(&entries);
    ContainInHostStoreys(walk);
    for (const BagStorey& left : walk.unmatched) {
        // Its elements that the host no longer has are marked with the other deleted elements. A
        // storey at a host storey's level stays for that storey unless only the file read
        // again has it.
        if (IsDeletedObject(left.storey) || HoldsHostElements(left.storey)) continue;
        if (walk.atHostLevels.contains(left.storey.Instance())) {
            const IFC_ReorderSuspension keepOrder(*builder.GetFile());
            if (!IsOnlyInTheFileReadAgain(IFC_Root_Hnd(left.storey.Instance()))) continue;
        }
        MarkContentsDeleted(builder, left.storey);
        MarkObjectDeleted(builder, left.storey);
    }
    for (const OtherBuilding& other : walk.others) {
        WriteContainment(builder, other.building, other.storeys, kBuildingContainer);
    }
}

}  // namespace

IFC_BldgStorey_Hnd FindStoreyHandle(tectora::Handle* entries, std::int32_t k) {
    const IFC_Root_Hnd handle = FindElementHandle(kStoreyKind, GetStoreyNumber(entries, k));
    return handle.IsKindOf(IFC_BldgStorey_Hnd::kEntityCode) ? IFC_BldgStorey_Hnd(handle.Instance())
                                                           : IFC_BldgStorey_Hnd();
}
