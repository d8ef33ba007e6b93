// StoreyContainment: each element's product written into the storey the host has the element
// on, among the storeys one host storey was written as.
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
#include "exchange/file/FilePrecision.h"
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
#include "step/values/IFC_AggrIter.h"
#include "step/values/IFC_Primitives.h"

namespace storey_export {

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

namespace {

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
constexpr std::int32_t kContainedTypes[] = {
    WallTypeId(), ColumnTypeId(), BeamTypeId(), WindowTypeId(), DoorTypeId(), ObjectTypeId(),
    LampTypeId(), SlabTypeId(),   RoofTypeId(), MeshTypeId(),   ZoneTypeId()};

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
    const auto written = walk.writtenAs.find(static_cast<std::int16_t>(GetRecordFloor(records, 0)));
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

}  // namespace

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

std::unordered_set<const IFC_Instance*> PlacementsHeldElsewhere(std::int16_t storeyIndex) {
    std::unordered_set<const IFC_Instance*> placements;
    ElemRecords records = AllocRecords(1);
    if (records == nullptr) return placements;
    for (std::int32_t type : kContainedTypes) {
        std::int32_t count = 0;
        if (!GetElementCount(type, &count)) continue;
        for (std::int32_t index = 1; index <= count; ++index) {
            if (!ReadElementRecord(records, type, index) ||
                static_cast<std::int16_t>(GetRecordFloor(records, 0)) != storeyIndex) {
                continue;
            }
            const IFC_Root_Hnd linked = FindLinkHandle(type, GetRecordElemId(records, 0));
            if (!linked.IsLive() || !linked.IsKindOf(IFC_Obj_Hnd::kEntityCode)) continue;
            const IFC_Obj_Hnd object(linked.Instance());
            const IFC_Obj_Hnd container = ContainerOf(object);
            if (IsDeletedObject(object) || !container.IsLive() ||
                container.IsKindOf(IFC_BldgStorey_Hnd::kEntityCode)) {
                continue;
            }
            if (object.IsKindOf(IFC_Product_Hnd::kEntityCode)) {
                placements.insert(IFC_Product_Hnd(object.Instance()).GetLocalPlacement().Instance());
            } else if (object.IsKindOf(IFC_Proxy_Hnd::kEntityCode)) {
                placements.insert(IFC_Proxy_Hnd(object.Instance()).GetLocalPlacement().Instance());
            }
        }
    }
    FreeRecords(&records);
    placements.erase(nullptr);
    return placements;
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

}  // namespace storey_export

using storey_export::ContainerOf;
using storey_export::HasIdKey;
using storey_export::NotedLevelStorey;

namespace {

// The storey of builder.levelStoreys that the building contains; null when the building is the
// exported storey's own or holds none of them.
CXExportBuilder::LevelStorey* LevelStoreyInBuilding(CXExportBuilder& builder,
                                                    const IFC_Obj_Hnd& building,
                                                    const IFC_BldgStorey_Hnd& exported) {
    if (!building.IsLive() || building == ContainerOf(exported)) return nullptr;
    for (CXExportBuilder::LevelStorey& other : builder.levelStoreys) {
        if (ContainerOf(other.storey) == building) return &other;
    }
    return nullptr;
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
    // A product the file holds no more (a reload into another file that lost it) was read in the
    // building of the storey the open noted it in, at another level (a mesh): written anew, it
    // goes into that building's storey at this level.
    if (!registered.IsLive() && noted != CXGlobalIdKey{} && builder.GetFile() != nullptr) {
        char storeyId[kGlobalIdLength + 1] = {};
        std::copy(noted.begin(), noted.end(), storeyId);
        const IFC_Root_Hnd storey = builder.globalIds.Find(*builder.GetFile(), storeyId);
        if (storey.IsKindOf(IFC_BldgStorey_Hnd::kEntityCode)) {
            return LevelStoreyInBuilding(builder, ContainerOf(IFC_Obj_Hnd(storey.Instance())),
                                         exported);
        }
    }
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
    return LevelStoreyInBuilding(builder, ContainerOf(container), exported);
}
