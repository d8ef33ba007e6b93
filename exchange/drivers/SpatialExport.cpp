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
#include "exchange/drivers/MadeInstances.h"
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
// A provisional storey is linked later, once it is kept.
IFC_BldgStorey_Hnd NewStorey(CXExportBuilder& builder, const IFC_Bldg_Hnd& building,
                             double elevation, std::uint32_t storeyNumber,
                             std::unordered_set<std::string>& heldIds, bool provisional) {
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
    if (!provisional) AddElementLink(storeyNumber, kStoreyKind, storey);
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
                                  double elevation, bool provisional) {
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
                  GetStoreyNumber(entries, k), walk.storeyIds, provisional);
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

// The placements made since the mark that place themselves on the storey: relative to the
// storey or to the storey's own placement.
std::vector<IFC_LocalPlacement_Hnd> PlacementsOnStorey(IFC_File& file, const MadeMark& before,
                                                       const IFC_BldgStorey_Hnd& storey) {
    std::vector<IFC_Instance*> made;
    before.AppendMadeSince(file, made);
    const IFC_Instance* own = storey.GetLocalPlacement().Instance();
    std::vector<IFC_LocalPlacement_Hnd> placements;
    for (IFC_Instance* instance : made) {
        const IFC_Hnd handle(instance);
        if (instance == own || !handle.IsKindOf(IFC_LocalPlacement_Hnd::kEntityCode)) continue;
        const IFC_LocalPlacement_Hnd placement(instance);
        const IFC_Instance* relTo = placement.GetPlacementRelTo().Reference().Instance();
        if (relTo != nullptr && (relTo == storey.Instance() || relTo == own)) {
            placements.push_back(placement);
        }
    }
    return placements;
}

// Places each placement made on a provisional storey where the storey's own placement is placed
// (the building), its frame moved by the storey's location: the storey's frame is turned as the
// building's, so the world frame stays. False, nothing changed, when a frame is not a 3D one or
// a placement is not that of a product the file holds elsewhere (heldElsewhere): a grid the grid
// command made there, say, stands on the storey.
bool PlaceOffStorey(CXExportBuilder& builder, const IFC_BldgStorey_Hnd& storey,
                    const std::vector<IFC_LocalPlacement_Hnd>& placements,
                    const std::unordered_set<const IFC_Instance*>& heldElsewhere) {
    const IFC_LocalPlacement_Hnd own = storey.GetLocalPlacement();
    const IFC_Hnd storeyFrame = own.GetRelativePlacement().Reference();
    if (!storeyFrame.IsKindOf(IFC_Axis2Placement3D_Hnd::kEntityCode)) return false;
    const auto location = [](const IFC_Axis2Placement3D_Hnd& frame, double xyz[3]) {
        const xL<IFC_Real> coordinates = frame.GetLocation().GetCoordinates();
        if (coordinates.Count() < 3) return false;
        for (std::int32_t c = 0; c < 3; ++c) {
            IFC_Real value;
            coordinates.GetAt(value, c);
            xyz[c] = value.value;
        }
        return true;
    };
    double shift[3];
    if (!location(IFC_Axis2Placement3D_Hnd(storeyFrame.Instance()), shift)) return false;
    for (const IFC_LocalPlacement_Hnd& placement : placements) {
        if (!heldElsewhere.contains(placement.Instance())) return false;
        const IFC_Hnd frame = placement.GetRelativePlacement().Reference();
        double xyz[3];
        if (!frame.IsKindOf(IFC_Axis2Placement3D_Hnd::kEntityCode) ||
            !location(IFC_Axis2Placement3D_Hnd(frame.Instance()), xyz)) {
            return false;
        }
    }
    const bool moved = shift[0] != 0.0 || shift[1] != 0.0 || shift[2] != 0.0;
    for (const IFC_LocalPlacement_Hnd& placement : placements) {
        placement.SetPlacementRelTo(own.GetPlacementRelTo());
        if (!moved) continue;
        const IFC_Axis2Placement3D_Hnd frame(placement.GetRelativePlacement().Reference().Instance());
        double xyz[3];
        location(frame, xyz);
        // A new frame: the one the placement had may be shared.
        placement.SetRelativePlacement(IFC_Axis2Placement(builder.NewAxis2Placement3D(
            builder.NewPoint(xyz[0] + shift[0], xyz[1] + shift[1], xyz[2] + shift[2]),
            frame.GetAxis(), frame.GetRefDirection())));
    }
    return true;
}

// Takes a provisional storey back out of the model: the storey goes, and what was made since
// the mark taken before it (its placement, the export's owner history it asked for first) goes
// with the records nothing written refers to; it leaves the building's list of new storeys, and
// the identities recorded for it since `identities` (the count of stored storey identities before
// it was made) are forgotten.
void DropProvisionalStorey(StoreyWalk& walk, const IFC_BldgStorey_Hnd& storey,
                           const MadeMark& before, std::int32_t identities) {
    const auto without = [&storey](xL<IFC_Obj_Hnd>& list) {
        xL<IFC_Obj_Hnd> kept = xL<IFC_Obj_Hnd>::Empty();
        for (IFC_IList<IFC_Obj_Hnd> walkList(list); walkList.HasCurrent(); walkList.Next()) {
            IFC_Obj_Hnd member;
            walkList.Current(member);
            if (member.Instance() != storey.Instance()) kept.Add(member);
        }
        list = kept;
    };
    without(walk.newStoreys);
    for (OtherBuilding& other : walk.others) without(other.storeys);
    IFC_Hnd(storey).MarkDeleted();
    before.AppendMadeSince(*walk.builder.GetFile(), walk.builder.failedWrites);
    if (CXProjectData* data = FindProjectData()) {
        CXBuildingStoreyData dropped;
        while (data->storeys.Count() > identities && data->storeys.Pop(&dropped)) {
        }
    }
}

// Exports the elements of table entry k into the storey matched with it, or into a new one
// when none was. A provisional new storey (one the open did not make, for the host's own storey
// at level 0 or one at a level the user emptied) is kept only when an element is written into
// it or placed on it: one whose product the file holds elsewhere, in the site or the building,
// and keeps there, needs none.
void ExportTableStorey(StoreyWalk& walk, tectora::Handle* entries, std::int32_t k,
                       IFC_BldgStorey_Hnd storey, bool provisional = false) {
    const double elevation = TableElevation(entries, k);
    const std::int16_t storeyIndex = GetStoreyTableIndex(entries, k);
    IFC_File& file = *walk.builder.GetFile();
    const CXProjectData* data = FindProjectData();
    const std::int32_t identities = data != nullptr ? data->storeys.Count() : 0;
    const std::size_t otherBuildings = walk.others.size();
    const MadeMark before = MadeMark::Of(file);
    provisional = provisional && !storey.IsSet();
    if (!storey.IsSet()) storey = NewTableStorey(walk, entries, k, elevation, provisional);
    // A storey that made a building of its own is kept with it.
    if (walk.others.size() != otherBuildings) {
        if (provisional) AddElementLink(GetStoreyNumber(entries, k), kStoreyKind, storey);
        provisional = false;
    }
    walk.builder.storeyLevel = StoreyLevel(storey, file);
    GatherLevelStoreys(walk, storey, elevation);
    for (const CXExportBuilder::LevelStorey& other : walk.builder.levelStoreys) {
        walk.atHostLevels.insert(other.storey.Instance());
    }
    UpdateStoreyIdentity(storey);
    xL<IFC_Obj_Hnd> elements = xL<IFC_Obj_Hnd>::Empty();
    ExportStoreyElements(walk.builder, storeyIndex, storey, elements, walk.filter);
    // What the export placed on a provisional storey without writing it into it (a product the
    // file holds in the site or the building, written where the host has it) is placed where the
    // storey's own placement is.
    const bool kept = !provisional || elements.Count() > 0 ||
                      !PlaceOffStorey(walk.builder, storey, PlacementsOnStorey(file, before, storey),
                                      PlacementsHeldElsewhere(storeyIndex));
    std::vector<IFC_BldgStorey_Hnd>& writtenAs = walk.writtenAs[storeyIndex];
    if (kept) {
        if (provisional) AddElementLink(GetStoreyNumber(entries, k), kStoreyKind, storey);
        WriteContainment(walk.builder, storey, elements, kBuildingStoreyContainer);
        writtenAs.push_back(storey);
    } else {
        DropProvisionalStorey(walk, storey, before, identities);
    }
    for (const CXExportBuilder::LevelStorey& other : walk.builder.levelStoreys) {
        WriteContainment(walk.builder, other.storey, other.products, kBuildingStoreyContainer);
    }
    for (const CXExportBuilder::LevelStorey& other : walk.builder.levelStoreys) {
        writtenAs.push_back(other.storey);
    }
    if (writtenAs.empty()) walk.writtenAs.erase(storeyIndex);
    walk.builder.levelStoreys.clear();
}

// Whether table entry k, which no storey of the file stands for, is a storey the open did not
// make (its name names none of the file's) which stands either at the level of a storey the file
// last opened marks deleted (the level the user emptied) or at level 0 beside storeys the open
// made (the host's own storey of a new project, which a file whose storeys stand elsewhere, above
// the sea say, never had). A storey is written for it only for an element the file does not hold
// elsewhere: one the user made on it, a grid the grid command put there.
bool StandsForNoFileStorey(StoreyWalk& walk, tectora::Handle* entries, std::int32_t count,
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
    return atDeletedLevel || hostsOwnAtZero;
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
        const std::vector<IFC_BldgStorey_Hnd> matched = MatchStoreys(walk, &entries, count);
        for (std::int32_t k = 0; k < count; ++k) {
            MoveSharedLevelStoreys(walk, TableElevation(&entries, k));
        }
        for (std::int32_t k = 0; k < count; ++k) {
            const IFC_BldgStorey_Hnd storey = matched[static_cast<std::size_t>(k)];
            const bool noFileStorey =
                !storey.IsSet() && StandsForNoFileStorey(walk, &entries, count, k);
            // Without an element on it, no storey is written for it at all.
            if (noFileStorey && !HasElementsOn(GetStoreyTableIndex(&entries, k))) continue;
            ExportTableStorey(walk, &entries, k, storey, noFileStorey);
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
