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

#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/CXElemRecord.h"
#include "exchange/elements/CXStoreyElements.h"
#include "addon/elements/ElementUserData.h"
#include "addon/elements/Storeys.h"
#include "addon/text/CXReportLog.h"
#include "addon/text/IFCXString.h"
#include "addon/ui/OptionUnitFactors.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/registry/CXElementRegistry.h"
#include "exchange/projectdata/CXProjectData.h"
#include "exchange/elements/CXElementsForSave.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/file/ContainmentWalk.h"
#include "exchange/export/ElementDigestNotes.h"
#include "exchange/export/ExportRelations.h"
#include "exchange/file/FI2File.h"
#include "exchange/file/FilePrecision.h"
#include "exchange/file/FileRaster.h"
#include "exchange/identity/GlobalId.h"
#include "exchange/identity/GlobalIdKey.h"
#include "exchange/projectdata/ProjectIdentities.h"
#include "exchange/import/SpatialImport.h"
#include "exchange/identity/UserData.h"
#include "exchange/drivers/LiveInstances.h"
#include "exchange/drivers/ProductStoreyNotes.h"
#include "geometry/IfcPlacementChain.h"
#include "geometry/LocalTran.h"
#include "step/values/IFC_AggrIter.h"
#include "step/values/IFC_Primitives.h"

namespace {

constexpr std::uint32_t kBuildingType = 1;       // .BUILDING.
constexpr std::uint32_t kBuildingStoreyType = 1;  // .BUILDINGSTOREY.
// Warnings of list 132.
constexpr std::int16_t kElevationWarning = 7;
constexpr std::int16_t kZDirectionWarning = 35;
constexpr std::int16_t kNot3DWarning = 36;

// A storey read before, with the origin of its own building's placement, which its elevation
// is measured from. A storey the file last opened marks deleted (deletedInOpened) stands for no
// host storey: it is never matched, and leaves with what it holds.
struct BagStorey {
    IFC_BldgStorey_Hnd storey;
    P3Vector buildingOrigin;
    bool deletedInOpened = false;
};
using StoreyBag = std::vector<BagStorey>;

void ExportStoreysOnSite(CXExportBuilder& builder, const IFC_Bldg_Hnd& building,
                         xL<IFC_Obj_Hnd>& buildingObjects, const IFC_Site_Hnd& site,
                         xL<IFC_Obj_Hnd>* siteObjects);

// Whether the host storey's elevation (file units) is the storey's, made from numbers up to
// `reach` (file units): a level taken through the host's units and back is the same by the
// same-value rule.
bool IsSameHeight(double a, double b, double reach) {
    return IsSameFileLength(a, b, std::max({std::fabs(a), std::fabs(b), reach}),
                            LengthUnitFactor);
}

// Whether a frame (origin in file units) at `reach` (file units) from the origin of the frame
// it was measured in is the world's own, by the same-value rule.
bool IsWorldFrame(const P3Vector& origin, const P3Vector& axis, const P3Vector& refDirection,
                  double reach) {
    const double factor = LengthUnitFactor > 0.0 ? LengthUnitFactor : 1.0;
    return IsSamePoint(origin * (1.0 / factor), P3Vector::Origin, reach / factor) &&
           IsSameDirection(axis, P3Vector::ZAxis) &&
           IsSameDirection(refDirection, P3Vector::XAxis);
}

// A new GlobalId where the project data gave none.
IFC_String IdentityOrNew(const IFC_String& stored) {
    return stored.IsSet() ? stored : NewGlobalId();
}

void ReportStoreyWarning(std::int16_t warning, const IFC_BldgStorey_Hnd& storey) {
    IFCXString format;
    format.AppendWarning(warning);
    gReportLog.Printf(format.CStr(), static_cast<int>(storey.GetNumber()));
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

// Whether the file last opened marks the storey of that GlobalId deleted.
bool IsDeletedInFileOpened(const IFC_BldgStorey_Hnd& storey) {
    const CXProjectData* data = FindProjectData();
    const IFC_String id = storey.GetProjectId();
    return data != nullptr && id.IsSet() && data->deletedStoreys.Contains(id.Text());
}

// The building's storeys, each once, leaving out those an earlier export marked deleted (such
// a storey is never taken again for a host storey) unless the file last opened marks it deleted
// too: that one stays in the bag, never taken, to tell the level it stood at.
void AddContainedStoreys(const IFC_Bldg_Hnd& building, StoreyBag& storeys) {
    const P3Vector origin = PlacementToLocalTran(building.GetLocalPlacement()).Origin();
    ForEachContainedObject(
        building, [&storeys, &origin](const IFC_RelContains_Hnd&, const IFC_Obj_Hnd& object) {
            if (!object.IsKindOf(IFC_BldgStorey_Hnd::kEntityCode)) return;
            const IFC_BldgStorey_Hnd storey(object.Instance());
            const bool deletedInOpened = IsDeletedInFileOpened(storey);
            if (IsDeletedObject(object) && !deletedInOpened) return;
            for (const BagStorey& listed : storeys) {
                if (listed.storey == storey) return;
            }
            storeys.push_back({storey, origin, deletedInOpened});
        });
}

// The storeys an import made host storeys of: those of the given building first, then those of
// every other building that the model's projects and sites contain (and that is not deleted),
// in the order of the containment. A storey of another building that the host still has is
// exported where it is, never copied into the given building.
StoreyBag ImportedStoreys(IFC_File& file, const IFC_Bldg_Hnd& building) {
    StoreyBag storeys;
    if (!building.IsLive()) return storeys;
    AddContainedStoreys(building, storeys);
    // Looking for other buildings does not move the instances: the file keeps its order.
    const IFC_ReorderSuspension keepOrder(file);
    std::vector<IFC_Bldg_Hnd> others;
    const auto addBuilding = [&](const IFC_RelContains_Hnd&, const IFC_Obj_Hnd& object) {
        if (!object.IsKindOf(IFC_Bldg_Hnd::kEntityCode) || IsDeletedObject(object)) return;
        const IFC_Bldg_Hnd other(object.Instance());
        if (other == building) return;
        for (const IFC_Bldg_Hnd& listed : others) {
            if (listed == other) return;
        }
        others.push_back(other);
    };
    for (const IFC_Project_Hnd& project : CollectLiveInstances<IFC_Project_Hnd>(file)) {
        ForEachContainedObject(project, addBuilding);
    }
    for (const IFC_Site_Hnd& site : CollectLiveInstances<IFC_Site_Hnd>(file)) {
        if (!IsDeletedObject(site)) ForEachContainedObject(site, addBuilding);
    }
    for (const IFC_Bldg_Hnd& other : others) AddContainedStoreys(other, storeys);
    return storeys;
}

// Takes the first storey of the bag that the test accepts out of it, with its building's
// origin; a null storey when none does. A storey the file last opened marks deleted is never
// taken.
template <class Test>
BagStorey TakeStorey(StoreyBag& bag, Test&& test) {
    for (auto it = bag.begin(); it != bag.end(); ++it) {
        if (it->deletedInOpened || !test(*it)) continue;
        const BagStorey taken = *it;
        bag.erase(it);
        return taken;
    }
    return BagStorey{};
}

// The elevation (file units) the import gave a storey read before: the height of its placement
// over its building's, which its Elevation only names when the two agree.
double ImportedElevation(const BagStorey& bagged, IFC_File& file) {
    const double elevation = bagged.storey.GetElevation();
    // Reading the height leaves the file's order as it was.
    const IFC_ReorderSuspension keepOrder(file);
    const IFC_LocalPlacement_Hnd placement = bagged.storey.GetLocalPlacement();
    if (!placement.IsLive()) return elevation;
    const double height = PlacementToLocalTran(placement).Origin().z - bagged.buildingOrigin.z;
    return ElevationNamesHeight(elevation / LengthUnitFactor, height / LengthUnitFactor)
               ? elevation
               : height;
}

// Whether the storey stands at the elevation (file units): the elevation the import gave it and
// that one touch at the held file's raster, measured in host units at their height.
bool StandsAtElevation(const BagStorey& bagged, IFC_File& file, double elevation,
                       const TouchRaster& raster) {
    const double factor = LengthUnitFactor > 0.0 ? LengthUnitFactor : 1.0;
    const double imported = ImportedElevation(bagged, file);
    const double reach = std::max(std::fabs(imported), std::fabs(elevation)) / factor;
    return std::fabs(imported - elevation) / factor < raster.At(reach);
}

// The instance number inside an entry named "Ifc_Storey{#n}"; 0 for any other name.
std::uint32_t NamedStoreyNumber(tectora::Handle* entries, std::int32_t k) {
    char name[kStoreyNameSize];
    if (GetStoreyTableName(entries, k, name, static_cast<std::int32_t>(sizeof name)) <= 0)
        return 0;
    long number = 0;
    if (std::sscanf(name, kStoreyNameFormat, &number) != 1 || number <= 0) return 0;
    return static_cast<std::uint32_t>(number);
}

// Moves the Location of the storey's frame up by delta as a new point, so that a point the
// frame shares with other instances stays where it is.
void RaiseLocation(CXExportBuilder& builder, const IFC_Axis2Placement3D_Hnd& frame, double delta) {
    const xL<IFC_Real> coordinates = frame.GetLocation().GetCoordinates();
    if (coordinates.Count() < 3) return;
    IFC_Real xyz[3];
    for (std::int32_t c = 0; c < 3; ++c) coordinates.GetAt(xyz[c], c);
    frame.SetLocation(builder.NewPoint(xyz[0].value, xyz[1].value, xyz[2].value + delta));
}

// An existing storey brought to the host storey's elevation (file units); buildingOrigin is the
// origin of the building's placement.
void MoveStorey(CXExportBuilder& builder, const IFC_BldgStorey_Hnd& storey,
                const P3Vector& buildingOrigin, double elevation) {
    // A circular (or too deep) placement chain says nothing of where the storey is: moving it
    // by what the chain gives would write a new location on every save. It stays as it is; the
    // open reported the chain.
    if (!PlacementChainEnds(storey.GetLocalPlacement())) return;
    const LocalTran place = PlacementToLocalTran(storey.GetLocalPlacement());
    double current = storey.GetElevation();
    const double height = place.Origin().z - buildingOrigin.z;
    if (!ElevationNamesHeight(current / LengthUnitFactor, height / LengthUnitFactor)) {
        current = height;
        IFCXString format;
        format.AppendWarning(kElevationWarning);
        gReportLog.Printf(format.CStr(), static_cast<int>(storey.GetNumber()), current);
    }
    if (IsSameHeight(current, elevation,
                     std::max(place.Origin().Length(), buildingOrigin.Length()))) {
        return;
    }
    const P3Vector localZ = place.TransformDirection(P3Vector::ZAxis);
    if (!IsSameDirection(localZ, P3Vector::ZAxis)) {
        ReportStoreyWarning(kZDirectionWarning, storey);
    }
    const IFC_Hnd frame = storey.GetLocalPlacement().GetRelativePlacement().Reference();
    if (frame.IsKindOf(IFC_Axis2Placement3D_Hnd::kEntityCode)) {
        RaiseLocation(builder, IFC_Axis2Placement3D_Hnd(frame.Instance()), elevation - current);
    } else {
        ReportStoreyWarning(kNot3DWarning, storey);
    }
    // The elevation follows the location that was moved, whatever the stored value said.
    storey.SetElevation(elevation);
    storey.SetCalcTotalHeight(IFC_Real::kUnset);
    storey.SetCalcTotalArea(IFC_Real::kUnset);
    storey.SetCalcTotalVolume(IFC_Real::kUnset);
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

// Whether the storey contains an object that stands for an element the host still has: a
// storey the import merged into the host storey of its level keeps such elements.
bool HoldsHostElements(const IFC_BldgStorey_Hnd& storey) {
    bool held = false;
    ForEachContainedObject(storey, [&held](const IFC_RelContains_Hnd&, const IFC_Obj_Hnd& object) {
        if (held || !object.IsLive() || IsDeletedObject(object)) return;
        std::int32_t type = 0;
        std::uint32_t key = 0;
        held = FindElementKeyAnyType(IFC_Root_Hnd(object.Instance()), &type, &key) &&
               ElementExists(type, key);
    });
    return held;
}

// A building written anew beside the first for the storeys the file last opened had in it.
struct OtherBuilding {
    std::string globalId;
    IFC_Bldg_Hnd building;
    xL<IFC_Obj_Hnd> storeys;
};

// What one host storey's export works with.
struct StoreyWalk {
    CXExportBuilder& builder;
    const IFC_Bldg_Hnd& building;
    P3Vector buildingOrigin;
    StoreyBag unmatched;
    xL<IFC_Obj_Hnd>& newStoreys;
    CXElementsForSave& filter;
    // The GlobalIds (20 characters) of the file's storeys, gathered at the first new storey.
    std::unordered_set<std::string> storeyIds;
    bool storeyIdsGathered = false;
    // The unmatched storeys at the level of a host storey: the host storey stands for them too,
    // so they stay, though the elements read from them may all be gone.
    std::unordered_set<const IFC_Instance*> atHostLevels;
    // The site of a building written anew, which other buildings written anew join (with their
    // instances listed in siteObjects); unset when the building was read before.
    IFC_Site_Hnd site;
    xL<IFC_Obj_Hnd>* siteObjects = nullptr;
    std::vector<OtherBuilding> others;
    // The storeys each host storey (by index) was written as: the storey matched with it first,
    // then the other storeys at its level that keep the elements read from them.
    std::unordered_map<std::int16_t, std::vector<IFC_BldgStorey_Hnd>> writtenAs;
};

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

// The unmatched storey that the name of a host storey stands for, by the instance number the
// name holds: the one with the GlobalId the open read under that number (a file written since
// may have given the number to another storey, or numbered its storeys anew), else the one of
// that number unless the open read its GlobalId under another number.
BagStorey TakeNamedStorey(StoreyBag& bag, std::uint32_t number) {
    const IFC_String openedId = FindOpenedStoreyGlobalId(number);
    if (openedId.IsSet()) {
        const CXGlobalIdKey opened = GlobalIdKeyOf(openedId.Text());
        const BagStorey taken = TakeStorey(bag, [&opened](const BagStorey& s) {
            const IFC_String id = s.storey.GetProjectId();
            return id.IsSet() && GlobalIdKeyOf(id.Text()) == opened;
        });
        if (taken.storey.IsSet()) return taken;
    }
    return TakeStorey(bag, [number](const BagStorey& s) {
        if (s.storey.GetNumber() != number) return false;
        const std::uint32_t opened = FindOpenedStoreyNumber(s.storey.GetProjectId());
        return opened == 0 || opened == number;
    });
}

// The storey of the file that table entry k keeps, brought to its elevation: the registered
// one, the unmatched one its name stands for, the first unmatched one at its elevation as the
// import read it; null when none is.
IFC_BldgStorey_Hnd MatchStorey(StoreyWalk& walk, tectora::Handle* entries, std::int32_t k,
                               double elevation) {
    BagStorey found{FindStoreyHandle(entries, k), walk.buildingOrigin};
    // A storey the file last opened marks deleted stands for no host storey, registered or not.
    if (found.storey.IsSet() && IsDeletedInFileOpened(found.storey)) found = BagStorey{};
    if (found.storey.IsSet()) {
        const IFC_BldgStorey_Hnd registered = found.storey;
        const BagStorey taken = TakeStorey(
            walk.unmatched, [&registered](const BagStorey& s) { return s.storey == registered; });
        if (taken.storey.IsSet()) found = taken;
    } else if (const std::uint32_t number = NamedStoreyNumber(entries, k); number != 0) {
        found = TakeNamedStorey(walk.unmatched, number);
    }
    if (!found.storey.IsSet()) {
        IFC_File& file = *walk.builder.GetFile();
        const TouchRaster raster = CurrentTouchRaster();
        found = TakeStorey(walk.unmatched, [elevation, &file, &raster](const BagStorey& s) {
            return StandsAtElevation(s, file, elevation, raster);
        });
    }
    if (found.storey.IsSet()) {
        MoveStorey(walk.builder, found.storey, found.buildingOrigin, elevation);
    }
    return found.storey;
}

// Brings to the host storey's elevation (file units) the unmatched storeys the open made that
// host storey of together (storeys of two buildings at one level, which the file may since have
// moved apart): each stays at the host storey's level and keeps the elements read from it.
void MoveSharedLevelStoreys(StoreyWalk& walk, double elevation) {
    const std::vector<CXGlobalIdKey> noted = FindSharedLevelStoreys(elevation / LengthUnitFactor);
    if (noted.empty()) return;
    const std::unordered_set<CXGlobalIdKey, CXGlobalIdKeyHash> keys(noted.begin(), noted.end());
    for (const BagStorey& left : walk.unmatched) {
        const IFC_String id = left.storey.GetProjectId();
        if (id.IsSet() && keys.contains(GlobalIdKeyOf(id.Text()))) {
            MoveStorey(walk.builder, left.storey, left.buildingOrigin, elevation);
        }
    }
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

// The spatial element holding the object: the relating object of its first live containment;
// null when none holds it.
IFC_Obj_Hnd ContainerOf(const IFC_Obj_Hnd& object) {
    if (!object.IsLive()) return IFC_Obj_Hnd();
    for (IFC_ISet<IFC_RelContains_Hnd> rels(object.GetIsContainedBy()); rels.HasCurrent();
         rels.Next()) {
        IFC_RelContains_Hnd rel;
        rels.Current(rel);
        if (!rel.IsLive()) continue;
        const IFC_Obj_Hnd container = rel.GetRelatingObject();
        if (container.IsLive()) return container;
    }
    return IFC_Obj_Hnd();
}

// Whether the storey has the GlobalId key.
bool HasIdKey(const IFC_BldgStorey_Hnd& storey, const CXGlobalIdKey& key) {
    const IFC_String storeyId = storey.GetProjectId();
    return storeyId.IsSet() && GlobalIdKeyOf(storeyId.Text()) == key;
}

// The storey of builder.levelStoreys the open noted the product of record i in; null when none
// is noted there. noted tells whether the open noted one at all.
CXExportBuilder::LevelStorey* NotedLevelStorey(CXExportBuilder& builder, ElemRecords records,
                                               std::int32_t i, CXGlobalIdKey* noted) {
    char globalId[kGlobalIdLength + 1] = {};
    *noted = CXGlobalIdKey{};
    if (!RecordGlobalId(records, i, globalId) || !FindProductStorey(globalId, noted)) {
        return nullptr;
    }
    for (CXExportBuilder::LevelStorey& other : builder.levelStoreys) {
        if (HasIdKey(other.storey, *noted)) return &other;
    }
    return nullptr;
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

// Takes the object out of the containment relation; a relation left without objects goes.
void RemoveFromContainment(const IFC_RelContains_Hnd& rel, const IFC_Obj_Hnd& object) {
    xL<IFC_Obj_Hnd> kept = xL<IFC_Obj_Hnd>::Empty();
    for (IFC_IList<IFC_Obj_Hnd> walk(rel.GetRelatedObjects()); walk.HasCurrent(); walk.Next()) {
        IFC_Obj_Hnd member;
        walk.Current(member);
        if (member != object) kept.Add(member);
    }
    if (kept.Count() == 0) {
        IFC_Hnd(rel).MarkDeleted();
    } else {
        rel.SetRelatedObjects(kept);
    }
}

// The host element types whose products a storey contains.
constexpr std::int32_t kContainedTypes[] = {WallTypeId(),   ColumnTypeId(), BeamTypeId(),
                                            WindowTypeId(), DoorTypeId(),   ObjectTypeId(),
                                            LampTypeId(),   SlabTypeId(),   RoofTypeId(),
                                            MeshTypeId(),   ZoneTypeId()};

// A product listed in a storey other than the ones its host element's storey was written as, with
// the one of those it goes into.
struct MisplacedProduct {
    IFC_Obj_Hnd object;
    std::vector<IFC_RelContains_Hnd> elsewhere;
    bool inOwn = false;
    IFC_BldgStorey_Hnd own;
};

// The storey of those a host storey was written as that the open noted the product in: its
// element stands in that storey's building, whichever storey the file lists it in now. Null when
// none of them is noted.
IFC_BldgStorey_Hnd NotedWrittenStorey(const std::vector<IFC_BldgStorey_Hnd>& written,
                                      const IFC_Obj_Hnd& object) {
    CXGlobalIdKey noted{};
    const IFC_String productId = object.GetProjectId();
    if (!productId.IsSet() || !FindProductStorey(productId.Text(), &noted)) {
        return IFC_BldgStorey_Hnd();
    }
    for (const IFC_BldgStorey_Hnd& candidate : written) {
        if (HasIdKey(candidate, noted)) return candidate;
    }
    return IFC_BldgStorey_Hnd();
}

// Notes the product the element of record 0 keeps when the file lists it in another storey than
// the ones its host storey was written as (one the twin moved it to, in its own building or in
// another). A product no storey lists stays where it is. The product's placement is kept: its
// export compared it with the host's element over the storey the host has it on.
void FindMisplacedProduct(StoreyWalk& walk, ElemRecords records,
                          std::vector<MisplacedProduct>& misplaced) {
    const auto written =
        walk.writtenAs.find(static_cast<std::int16_t>(GetRecordFloor(records, 0)));
    if (written == walk.writtenAs.end() || !walk.filter.Accepts(records, 0)) return;
    const IFC_Root_Hnd product =
        FindElementHandle(GetRecordType(records, 0), GetRecordElemId(records, 0));
    if (!product.IsLive()) return;
    const IFC_Obj_Hnd object(product.Instance());
    if (IsDeletedObject(object)) return;
    const IFC_BldgStorey_Hnd noted = NotedWrittenStorey(written->second, object);
    bool inOwn = false;
    std::vector<IFC_RelContains_Hnd> elsewhere;
    for (IFC_ISet<IFC_RelContains_Hnd> rels(object.GetIsContainedBy()); rels.HasCurrent();
         rels.Next()) {
        IFC_RelContains_Hnd rel;
        rels.Current(rel);
        if (!rel.IsLive()) continue;
        const IFC_Obj_Hnd holder = rel.GetRelatingObject();
        if (!holder.IsKindOf(IFC_BldgStorey_Hnd::kEntityCode)) continue;
        if (noted.IsSet() ? holder == noted
                          : std::find(written->second.begin(), written->second.end(), holder) !=
                                written->second.end()) {
            inOwn = true;
        } else {
            elsewhere.push_back(rel);
        }
    }
    if (elsewhere.empty()) return;
    if (noted.IsSet()) {
        misplaced.push_back({object, std::move(elsewhere), inOwn, noted});
        return;
    }
    // A storey of the host storey in the building that lists the product keeps it in that
    // building's frame (a mesh is held over its building's base); else the host storey's own.
    const IFC_Obj_Hnd listing = ContainerOf(elsewhere.front().GetRelatingObject());
    const IFC_BldgStorey_Hnd* into = &written->second.front();
    for (const IFC_BldgStorey_Hnd& candidate : written->second) {
        if (listing.IsLive() && ContainerOf(candidate) == listing) {
            into = &candidate;
            break;
        }
    }
    misplaced.push_back({object, std::move(elsewhere), inOwn, *into});
}

// Whether the host has an element of a contained type on the storey of that index.
bool HasElementsOn(std::int16_t storeyIndex) {
    ElemRecords records = AllocRecords(1);
    if (records == nullptr) return true;
    bool found = false;
    for (std::int32_t type : kContainedTypes) {
        std::int32_t count = 0;
        if (!GetElementCount(type, &count)) continue;
        for (std::int32_t index = 1; index <= count && !found; ++index) {
            found = ReadElementRecord(records, type, index) &&
                    static_cast<std::int16_t>(GetRecordFloor(records, 0)) == storeyIndex;
        }
    }
    FreeRecords(&records);
    return found;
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

// After the storeys' export: every element's product in the one storey the host has it on.
void ContainInHostStoreys(StoreyWalk& walk) {
    if (walk.writtenAs.empty()) return;
    std::vector<MisplacedProduct> misplaced;
    {
        // Looking for misplaced products leaves the file's order as it was.
        const IFC_ReorderSuspension keepOrder(*walk.builder.GetFile());
        ElemRecords records = AllocRecords(1);
        if (records == nullptr) return;
        for (std::int32_t type : kContainedTypes) {
            std::int32_t count = 0;
            if (!GetElementCount(type, &count)) continue;
            for (std::int32_t index = 1; index <= count; ++index) {
                if (ReadElementRecord(records, type, index)) {
                    FindMisplacedProduct(walk, records, misplaced);
                }
            }
        }
        FreeRecords(&records);
    }
    std::unordered_map<const IFC_Instance*, xL<IFC_Obj_Hnd>> moved;
    for (const MisplacedProduct& product : misplaced) {
        for (const IFC_RelContains_Hnd& rel : product.elsewhere) {
            RemoveFromContainment(rel, product.object);
        }
        if (product.inOwn) continue;
        xL<IFC_Obj_Hnd>& into = moved[product.own.Instance()];
        if (!into.IsSet()) into = xL<IFC_Obj_Hnd>::Empty();
        into.Add(product.object);
    }
    for (const auto& [index, storeys] : walk.writtenAs) {
        for (const IFC_BldgStorey_Hnd& storey : storeys) {
            const auto found = moved.find(storey.Instance());
            if (found == moved.end()) continue;
            WriteContainment(walk.builder, storey, found->second, kBuildingStoreyContainer);
            moved.erase(found);
        }
    }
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

CXExportBuilder::LevelStorey* OwnLevelStorey(CXExportBuilder& builder, ElemRecords records,
                                             std::int32_t i, const IFC_BldgStorey_Hnd& exported) {
    if (builder.levelStoreys.empty()) return nullptr;
    // The storey the open noted the product in holds it, whichever storey at the level the file
    // lists it in now: its element stands in that storey's building.
    CXGlobalIdKey noted{};
    if (CXExportBuilder::LevelStorey* own = NotedLevelStorey(builder, records, i, &noted)) {
        return own;
    }
    if (noted != CXGlobalIdKey{} && HasIdKey(exported, noted)) return nullptr;
    const std::uint32_t key = GetRecordElemId(records, i);
    IFC_Root_Hnd registered = FindElementHandle(GetRecordType(records, i), key);
    if (!registered.IsLive()) registered = FindElementHandle(ObjectTypeId(), key);
    if (!registered.IsKindOf(IFC_Obj_Hnd::kEntityCode)) return nullptr;
    const IFC_Obj_Hnd object(registered.Instance());
    for (IFC_ISet<IFC_RelContains_Hnd> rels(object.GetIsContainedBy()); rels.HasCurrent();
         rels.Next()) {
        IFC_RelContains_Hnd rel;
        rels.Current(rel);
        const IFC_Obj_Hnd holder = rel.GetRelatingObject();
        for (CXExportBuilder::LevelStorey& other : builder.levelStoreys) {
            if (holder == other.storey) return &other;
        }
    }
    const IFC_Obj_Hnd container = ContainerOf(object);
    // An element the host holds on this storey though the file has it on a storey of another
    // level (a mesh, held over the base of its building) was read in its own building's frame:
    // it stays in that building, in its storey at this level.
    if (!container.IsKindOf(IFC_BldgStorey_Hnd::kEntityCode)) return nullptr;
    const IFC_Obj_Hnd building = ContainerOf(container);
    if (!building.IsLive() || building == ContainerOf(exported)) return nullptr;
    for (CXExportBuilder::LevelStorey& other : builder.levelStoreys) {
        if (ContainerOf(other.storey) == building) return &other;
    }
    return nullptr;
}

IFC_BldgStorey_Hnd FindStoreyHandle(tectora::Handle* entries, std::int32_t k) {
    const IFC_Root_Hnd handle = FindElementHandle(kStoreyKind, GetStoreyNumber(entries, k));
    return handle.IsKindOf(IFC_BldgStorey_Hnd::kEntityCode) ? IFC_BldgStorey_Hnd(handle.Instance())
                                                           : IFC_BldgStorey_Hnd();
}
