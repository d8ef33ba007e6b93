// StoreyMatching: the storeys of the file matched with the host's storey table, each brought to
// the level of the host storey it stands for.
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

namespace storey_export {

namespace {

// Warnings of list 132.
constexpr std::int16_t kElevationWarning = 7;
constexpr std::int16_t kZDirectionWarning = 35;
constexpr std::int16_t kNot3DWarning = 36;

// Whether the host storey's elevation (file units) is the storey's, made from numbers up to
// `reach` (file units): a level taken through the host's units and back is the same by the
// same-value rule.
bool IsSameHeight(double a, double b, double reach) {
    return IsSameFileLength(a, b, std::max({std::fabs(a), std::fabs(b), reach}), LengthUnitFactor);
}

void ReportStoreyWarning(std::int16_t warning, const IFC_BldgStorey_Hnd& storey) {
    IFCXString format;
    format.AppendWarning(warning);
    gReportLog.Printf(format.CStr(), static_cast<int>(storey.GetNumber()));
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

}  // namespace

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

namespace {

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
    return ElevationNamesHeight(elevation / LengthUnitFactor, height / LengthUnitFactor) ? elevation
                                                                                         : height;
}

}  // namespace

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
    if (GetStoreyTableName(entries, k, name, static_cast<std::int32_t>(sizeof name)) <= 0) return 0;
    long number = 0;
    if (std::sscanf(name, kStoreyNameFormat, &number) != 1 || number <= 0) return 0;
    return static_cast<std::uint32_t>(number);
}

namespace {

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

}  // namespace

namespace {

// The storey of the file that table entry k keeps by the identity the host holds for it: the
// registered one, else the unmatched one its name stands for; a null storey when neither is.
BagStorey ClaimByIdentity(StoreyWalk& walk, tectora::Handle* entries, std::int32_t k) {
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
    return found;
}

}  // namespace

// The storey of the file each table entry keeps, brought to its entry's elevation: first every
// entry claims the storey of the identity the host holds for it (the registered one, the
// unmatched one its name stands for), then each entry still without one takes the first
// unmatched storey at its elevation as the import read it. A storey that carries a host
// storey's identity is never taken by another host storey at its height (the host's own storey
// at level 0 beside a storey the file has raised off it). Null for an entry none is found for.
std::vector<IFC_BldgStorey_Hnd> MatchStoreys(StoreyWalk& walk, tectora::Handle* entries,
                                             std::int32_t count) {
    std::vector<BagStorey> found(static_cast<std::size_t>(std::max(count, 0)));
    for (std::int32_t k = 0; k < count; ++k) {
        found[static_cast<std::size_t>(k)] = ClaimByIdentity(walk, entries, k);
    }
    IFC_File& file = *walk.builder.GetFile();
    const TouchRaster raster = CurrentTouchRaster();
    for (std::int32_t k = 0; k < count; ++k) {
        BagStorey& claimed = found[static_cast<std::size_t>(k)];
        if (claimed.storey.IsSet()) continue;
        const double elevation = GetStoreyTableLevel(entries, k) * LengthUnitFactor;
        claimed = TakeStorey(walk.unmatched, [elevation, &file, &raster](const BagStorey& s) {
            return StandsAtElevation(s, file, elevation, raster);
        });
    }
    std::vector<IFC_BldgStorey_Hnd> matched;
    for (std::int32_t k = 0; k < count; ++k) {
        const BagStorey& claimed = found[static_cast<std::size_t>(k)];
        if (claimed.storey.IsSet()) {
            MoveStorey(walk.builder, claimed.storey, claimed.buildingOrigin,
                       GetStoreyTableLevel(entries, k) * LengthUnitFactor);
        }
        matched.push_back(claimed.storey);
    }
    return matched;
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

}  // namespace storey_export
