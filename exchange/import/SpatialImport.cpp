// SpatialImport: the import walks of buildings and storeys.
#include "exchange/import/SpatialImport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/Storeys.h"
#include "addon/host/HostRequests.h"
#include "addon/text/CXReportLog.h"
#include "addon/text/IFCXString.h"
#include "addon/ui/OptionUnitFactors.h"
#include "exchange/file/ContainmentWalk.h"
#include "exchange/identity/UserData.h"
#include "exchange/import/CXProgress.h"
#include "exchange/import/ImportDispatcher.h"
#include "exchange/materials/CMaterialLayers.h"
#include "exchange/projectdata/ProjectIdentities.h"
#include "exchange/registry/CXElementRegistry.h"
#include "geometry/IfcPlacementChain.h"
#include "step/values/IFC_AggrIter.h"
#include "step/values/Tolerances.h"

namespace {

// Warnings of list 132 and texts of list 135.
constexpr std::int16_t kBaseContainerWarning = 10;
constexpr std::int16_t kElevationOverriddenWarning = 11;
constexpr std::int16_t kConversionTitle = 10;
constexpr std::int16_t kLevelText = 12;

// The Z of the origin of the product's placement, in host units.
double PlacementHeight(const IFC_Product_Hnd& product) {
    return PlacementToLocalTran(product.GetLocalPlacement()).Origin().z / LengthUnitFactor;
}

// The base height of a storey without a known building: the Z of its containing products (the
// last one counted wins), with a warning unless exactly one was counted and report is set.
double ContainerBaseHeight(const IFC_BldgStorey_Hnd& storey, bool report) {
    double base = 0.0;
    int count = 0;
    for (IFC_ISet<IFC_RelContains_Hnd> rels(storey.GetIsContainedBy()); rels.HasCurrent();
         rels.Next()) {
        IFC_RelContains_Hnd rel;
        rels.Current(rel);
        const IFC_Obj_Hnd container = rel.GetRelatingObject();
        if (!container.IsKindOf(IFC_Product_Hnd::kEntityCode)) continue;
        base = PlacementHeight(IFC_Product_Hnd(container.Instance()));
        ++count;
    }
    if (count != 1 && report) {
        IFCXString format;
        format.AppendWarning(kBaseContainerWarning);
        gReportLog.Printf(format.CStr(), static_cast<int>(storey.GetNumber()), count);
    }
    return base;
}

// The height the storey's level is measured from, in host units: its building's placement, or
// without a building its containing product's (warning as ContainerBaseHeight does when report
// is set).
double StoreyBaseHeight(const IFC_Bldg_Hnd& building, const IFC_BldgStorey_Hnd& storey,
                        bool report = true) {
    return building.IsLive() ? PlacementHeight(building) : ContainerBaseHeight(storey, report);
}

// The storey's level over base (host units): its Z over base, or its Elevation when the two
// agree, with a warning where they differ when report is set. A placement chain that loops
// gives no height (the chain reading reports it), so such a storey keeps its Elevation.
double ImportedStoreyLevel(double base, const IFC_BldgStorey_Hnd& storey, bool report) {
    const double height = PlacementHeight(storey) - base;
    const double elevation = storey.GetElevation() / LengthUnitFactor;
    if (!PlacementChainEnds(storey.GetLocalPlacement()) || ElevationNamesHeight(elevation, height)) {
        return elevation;
    }
    if (report) {
        IFCXString format;
        format.AppendWarning(kElevationOverriddenWarning);
        gReportLog.Printf(format.CStr(), static_cast<int>(storey.GetNumber()), elevation, height);
    }
    return height;
}

// Record i becomes the storey record of the storey's level over base (host units).
void FillStoreyRecord(double base, const IFC_BldgStorey_Hnd& storey, ElemRecords records,
                      std::int32_t i) {
    SetStoreyRecord(records, i, ImportedStoreyLevel(base, storey, true),
                    static_cast<std::int32_t>(storey.GetNumber()));
}

// Containers deeper than this below the project are not searched for a storey.
constexpr int kMaxContainerDepth = 8;

// A storey found with the building it was read in (null when none contains it).
struct PlacedStorey {
    IFC_BldgStorey_Hnd storey;
    IFC_Bldg_Hnd building;
};

// The storey among those the container holds, through its sites and buildings, whose own
// placement is the given one; with the building that contains it.
PlacedStorey FindStoreyOfPlacement(const IFC_Obj_Hnd& container, const IFC_Bldg_Hnd& building,
                                   const IFC_Instance* placement, int depth) {
    PlacedStorey found;
    if (depth > kMaxContainerDepth || !container.IsLive()) return found;
    ForEachContainedObject(container, [&](const IFC_RelContains_Hnd&, const IFC_Obj_Hnd& object) {
        if (found.storey.IsSet() || !object.IsLive() || IsDeletedObject(object)) return;
        if (object.IsKindOf(IFC_BldgStorey_Hnd::kEntityCode)) {
            const IFC_BldgStorey_Hnd storey(object.Instance());
            if (storey.GetLocalPlacement().Instance() == placement) found = {storey, building};
        } else if (object.IsKindOf(IFC_Bldg_Hnd::kEntityCode)) {
            found = FindStoreyOfPlacement(object, IFC_Bldg_Hnd(object.Instance()), placement,
                                          depth + 1);
        } else if (object.IsKindOf(IFC_Site_Hnd::kEntityCode)) {
            found = FindStoreyOfPlacement(object, building, placement, depth + 1);
        }
    });
    return found;
}

// The building that contains the storey; null when none does.
IFC_Bldg_Hnd BuildingOf(const IFC_BldgStorey_Hnd& storey) {
    for (IFC_ISet<IFC_RelContains_Hnd> rels(storey.GetIsContainedBy()); rels.HasCurrent();
         rels.Next()) {
        IFC_RelContains_Hnd rel;
        rels.Current(rel);
        const IFC_Obj_Hnd container = rel.GetRelatingObject();
        if (container.IsKindOf(IFC_Bldg_Hnd::kEntityCode)) {
            return IFC_Bldg_Hnd(container.Instance());
        }
    }
    return IFC_Bldg_Hnd();
}

// The storey the placement is relative to: its PlacementRelTo names the storey itself, or the
// storey's own placement among the storeys of the context's project and building.
PlacedStorey PlacementStorey(const CXImportContext& context,
                             const IFC_LocalPlacement_Hnd& placement) {
    if (!placement.IsLive()) return {};
    const IFC_Hnd relTo = placement.GetPlacementRelTo().Reference();
    if (!relTo.IsLive()) return {};
    if (relTo.IsKindOf(IFC_BldgStorey_Hnd::kEntityCode)) {
        const IFC_BldgStorey_Hnd storey(relTo.Instance());
        return {storey, BuildingOf(storey)};
    }
    if (!relTo.IsKindOf(IFC_LocalPlacement_Hnd::kEntityCode)) return {};
    PlacedStorey found =
        FindStoreyOfPlacement(context.project, IFC_Bldg_Hnd(), relTo.Instance(), 0);
    if (!found.storey.IsSet()) {
        found = FindStoreyOfPlacement(context.building, context.building, relTo.Instance(), 0);
    }
    return found;
}

// The layer set of a wall, floor or roof slab, where the element has one.
IFC_MaterialLayerSet_Hnd ElementLayerSet(const IFC_Obj_Hnd& object) {
    IFC_MaterialLayerSetUsage_Hnd usage;
    if (object.IsKindOf(IFC_Wall_Hnd::kEntityCode)) {
        usage = IFC_Wall_Hnd(object.Instance()).GetLayerInformation();
    } else if (object.IsKindOf(IFC_Floor_Hnd::kEntityCode)) {
        usage = IFC_Floor_Hnd(object.Instance()).GetLayerInformation();
    } else if (object.IsKindOf(IFC_RoofSlab_Hnd::kEntityCode)) {
        usage = IFC_RoofSlab_Hnd(object.Instance()).GetLayerInformation();
    }
    return usage.IsLive() ? usage.GetForLayerSet() : IFC_MaterialLayerSet_Hnd();
}

// An element the file marks deleted is not made, but the project that deleted it still held
// the composite (or fill) of its layers: the walk makes that one where the element's own import
// would have, so the composites of the other elements keep the indices the first open gave them.
void KeepDeletedElementLayers(const IFC_Obj_Hnd& object) {
    const IFC_MaterialLayerSet_Hnd layerSet = ElementLayerSet(object);
    if (layerSet.IsLive()) CMaterialLayers{layerSet};
}

// Walks the storey's containment relations into the dispatcher, showing the progress.
void DispatchStoreyContents(CXImportContext& context, CXProgress& progress) {
    for (IFC_ISet<IFC_RelContains_Hnd> rels(context.storey.GetContains()); rels.HasCurrent();
         rels.Next()) {
        IFC_RelContains_Hnd rel;
        rels.Current(rel);
        const xL<IFC_Obj_Hnd> objects = rel.GetRelatedObjects();
        std::uint16_t index = 0;
        GetCurrentStorey(&index, nullptr);
        IFCXString format;
        format.AppendInfo(kLevelText);
        char text[64];
        std::snprintf(text, sizeof text, format.CStr(), static_cast<int>(index));
        progress.StartItem(text, static_cast<std::int32_t>(objects.Count()));
        std::int32_t count = 0;
        for (IFC_IList<IFC_Obj_Hnd> walk(objects); walk.HasCurrent(); walk.Next(), ++count) {
            progress.Step(count);
            IFC_Obj_Hnd object;
            walk.Current(object);
            if (!object.IsLive()) continue;
            if (IsDeletedObject(object)) {
                KeepDeletedElementLayers(object);
                continue;
            }
            DispatchImportObject(object, context);
        }
    }
}

// Creates the host storey of the context's storey, its level measured from base, and records the
// storey's identity under the level of the host storey it became (its own Elevation when none
// was made).
void CreateHostStorey(const CXImportContext& context, double base) {
    ElemRecords records = AllocRecords(1);
    AttachUserData(context.storey, kStoreyKind, context.storey.GetNumber());
    bool recorded = false;
    if (records != nullptr) {
        FillStoreyRecord(base, context.storey, records, 0);
        if (CreateRecordElement(records, 0) == 0) {
            RegisterElement(records, 0, context.storey);
            double level = 0.0;
            if (GetCurrentStorey(nullptr, &level)) {
                UpdateStoreyIdentity(context.storey, level);
                NoteStoreyBuilding(context.storey, level, context.building);
                recorded = true;
            }
        }
        FreeRecordMemo(records, 0);
        FreeRecords(&records);
    }
    if (!recorded) UpdateStoreyIdentity(context.storey);
}

// The live, not deleted storeys among the building's objects, from the lowest level up (those
// of one level, or without one, in the order listed). The import takes them in that order
// wherever the file lists them, so that what the open makes first (the layers it creates, the
// order of the elements) does not hang on the order of the file's records.
std::vector<IFC_BldgStorey_Hnd> StoreysFromTheLowest(const IFC_Bldg_Hnd& building,
                                                     const std::vector<IFC_Obj_Hnd>& objects) {
    std::vector<std::pair<double, IFC_BldgStorey_Hnd>> levels;
    for (const IFC_Obj_Hnd& object : objects) {
        if (IsDeletedObject(object) || !object.IsKindOf(IFC_BldgStorey_Hnd::kEntityCode)) continue;
        const IFC_BldgStorey_Hnd storey(object.Instance());
        const double level =
            ImportedStoreyLevel(StoreyBaseHeight(building, storey, false), storey, false);
        levels.emplace_back(std::isfinite(level) ? level : HUGE_VAL, storey);
    }
    std::stable_sort(levels.begin(), levels.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<IFC_BldgStorey_Hnd> storeys;
    for (const auto& [level, storey] : levels) storeys.push_back(storey);
    return storeys;
}

// The level (host units) of the host storey a product the building holds beside its storeys
// stands on: of the building's storey levels (sorted), the highest at or below the height of the
// product's placement over base, the lowest when the product stands below them all, level 0
// when the building has no storey or the product no placement whose height can be read. The
// choice rests on heights alone, not on the order the file lists the building's objects in.
double BuildingProductLevel(const IFC_Obj_Hnd& object, double base,
                            const std::vector<double>& levels) {
    if (levels.empty()) return 0.0;
    IFC_LocalPlacement_Hnd placement;
    if (object.IsKindOf(IFC_Product_Hnd::kEntityCode)) {
        placement = IFC_Product_Hnd(object.Instance()).GetLocalPlacement();
    } else if (object.IsKindOf(IFC_Proxy_Hnd::kEntityCode)) {
        placement = IFC_Proxy_Hnd(object.Instance()).GetLocalPlacement();
    }
    if (!placement.IsLive() || !PlacementChainEnds(placement)) return 0.0;
    const double height =
        PlacementToLocalTran(placement).Origin().z / LengthUnitFactor - base;
    if (!std::isfinite(height)) return 0.0;
    double level = levels.front();
    for (const double candidate : levels) {
        if (candidate <= height + kIdentityTolerance) level = candidate;
    }
    return level;
}

}  // namespace

void ImportContainment(CXImportContext& context) {
    const IFC_Bldg_Hnd building = context.building;
    AttachUserData(building, kBuildingKind, building.GetNumber());
    UpdateBuildingIdentity(building);
    const double base = building.IsLive() ? PlacementHeight(building) : GetStoreyFrameBase();
    const StoreyFrameScope frame(base);
    std::vector<IFC_Obj_Hnd> objects;
    ForEachContainedObject(building,
                           [&objects](const IFC_RelContains_Hnd&, const IFC_Obj_Hnd& object) {
                               if (object.IsLive()) objects.push_back(object);
                           });
    // The storeys first, from the lowest level up, then what the building holds beside them, each
    // on the storey under it: neither hangs on where the file lists the storeys.
    const std::vector<IFC_BldgStorey_Hnd> storeys = StoreysFromTheLowest(building, objects);
    std::vector<double> levels;
    for (const IFC_BldgStorey_Hnd& storey : storeys) {
        context.storey = storey;
        ImportStorey(context);
        const double level = OpenedStoreyLevel(building, storey);
        if (std::isfinite(level)) levels.push_back(level);
    }
    std::sort(levels.begin(), levels.end());
    for (const IFC_Obj_Hnd& object : objects) {
        if (IsDeletedObject(object)) {
            KeepDeletedElementLayers(object);
        } else if (!object.IsKindOf(IFC_BldgStorey_Hnd::kEntityCode)) {
            MakeStoreyAtLevelCurrent(BuildingProductLevel(object, base, levels), base);
            DispatchImportObject(object, context);
        }
    }
}

void ImportStorey(CXImportContext& context) {
    // Reading changes no placement: each chain of the storey's elements is resolved from the file
    // once, and what was kept goes when the storey is done.
    const PlacementChainMemo placementChains;
    const double base = StoreyBaseHeight(context.building, context.storey);
    const StoreyFrameScope frame(base);
    CreateHostStorey(context, base);
    CXProgress progress;
    if (IsMainHost()) {
        IFCXString title;
        title.AppendInfo(kConversionTitle);
        progress.Open(title.CStr());
    }
    DispatchStoreyContents(context, progress);
}

bool ElevationNamesHeight(double elevation, double height) {
    return std::fabs(height - elevation) <= kIdentityTolerance;
}

double OpenedStoreyLevel(const IFC_Bldg_Hnd& building, const IFC_BldgStorey_Hnd& storey) {
    return ImportedStoreyLevel(StoreyBaseHeight(building, storey, false), storey, false);
}

std::int32_t PrepareStoreyRecord(const IFC_Bldg_Hnd& building, const IFC_BldgStorey_Hnd& storey,
                                 ElemRecords records, std::int32_t i) {
    FillStoreyRecord(StoreyBaseHeight(building, storey), storey, records, i);
    return 0;
}

bool MakePlacementStoreyCurrent(const CXImportContext& context,
                                const IFC_LocalPlacement_Hnd& placement) {
    const PlacedStorey placed = PlacementStorey(context, placement);
    if (!placed.storey.IsSet() || IsDeletedObject(placed.storey)) return false;
    const double base = StoreyBaseHeight(placed.building, placed.storey, false);
    return MakeStoreyAtLevelCurrent(ImportedStoreyLevel(base, placed.storey, false), base);
}
