// ProductStoreyNotes: the storeys of the file's products, noted at open where two storeys share a level.
#include "exchange/drivers/ProductStoreyNotes.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "entities/IFC151Handles.gen.h"
#include "exchange/drivers/LiveInstances.h"
#include "exchange/file/DeletedObjects.h"
#include "exchange/projectdata/CXProjectData.h"
#include "geometry/SameValue.h"
#include "step/values/IFC_AggrIter.h"

namespace {

// The keys of the storeys noted with a building whose host level another noted storey shares; a
// storey noted twice shares its level with none but another storey.
std::unordered_set<CXGlobalIdKey, CXGlobalIdKeyHash> StoreysSharingLevels(
    const CXProjectData& data) {
    std::vector<std::pair<double, CXGlobalIdKey>> levels;
    for (std::int32_t i = 0; i < data.storeyBuildings.Count(); ++i) {
        const CXStoreyBuilding& noted = data.storeyBuildings.GetAt(i);
        levels.emplace_back(noted.level, GlobalIdKeyOf(noted.storeyId.CStr()));
    }
    std::sort(levels.begin(), levels.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::unordered_set<CXGlobalIdKey, CXGlobalIdKeyHash> shared;
    for (std::size_t k = 1; k < levels.size(); ++k) {
        // Each level is that of the host storey the open met: one storey's by the same-value rule.
        const double a = levels[k].first;
        const double b = levels[k - 1].first;
        if (!IsSameValue(a, b, std::max(std::fabs(a), std::fabs(b))) ||
            levels[k].second == levels[k - 1].second) {
            continue;
        }
        shared.insert(levels[k].second);
        shared.insert(levels[k - 1].second);
    }
    return shared;
}

// A design grid is held by no storey: it comes in on the storey its placement is relative to,
// named itself or by its own placement, and is noted with that storey. placing holds the sharing
// storeys and their placements, each with the storey's key.
void NoteGridStoreys(IFC_File& file, CXElementStoreys& notes,
                     const std::unordered_map<const IFC_Instance*, CXGlobalIdKey>& placing) {
    for (const IFC_DesignGrid_Hnd& grid : CollectLiveInstances<IFC_DesignGrid_Hnd>(file)) {
        const IFC_String gridId = grid.GetProjectId();
        const IFC_LocalPlacement_Hnd placement = grid.GetLocalPlacement();
        if (!gridId.IsSet() || !placement.IsLive()) continue;
        const IFC_Hnd relTo = placement.GetPlacementRelTo().Reference();
        if (!relTo.IsLive()) continue;
        const auto found = placing.find(relTo.Instance());
        if (found != placing.end()) notes.Note(GlobalIdKeyOf(gridId.Text()), found->second);
    }
}

}  // namespace

void NoteProductStoreys(IFC_File& file) {
    CXProjectData* data = FindProjectData();
    if (data == nullptr) return;
    CXElementStoreys& notes = data->elementStoreys;
    notes.Clear();
    const std::unordered_set<CXGlobalIdKey, CXGlobalIdKeyHash> shared = StoreysSharingLevels(*data);
    if (shared.empty()) return;
    const IFC_ReorderSuspension keepOrder(file);
    // The sharing storeys the open walks, and the placement of each (a placement two of them
    // share goes with the first).
    std::unordered_map<const IFC_Instance*, CXGlobalIdKey> placing;
    for (const IFC_BldgStorey_Hnd& storey : CollectLiveInstances<IFC_BldgStorey_Hnd>(file)) {
        const IFC_String storeyId = storey.GetProjectId();
        if (!storeyId.IsSet()) continue;
        const CXGlobalIdKey storeyKey = GlobalIdKeyOf(storeyId.Text());
        if (!shared.contains(storeyKey)) continue;
        if (!IsDeletedObject(storey)) {
            placing.emplace(storey.Instance(), storeyKey);
            const IFC_LocalPlacement_Hnd storeyPlacement = storey.GetLocalPlacement();
            if (storeyPlacement.IsLive()) placing.emplace(storeyPlacement.Instance(), storeyKey);
        }
        for (IFC_ISet<IFC_RelContains_Hnd> rels(storey.GetContains()); rels.HasCurrent();
             rels.Next()) {
            IFC_RelContains_Hnd rel;
            rels.Current(rel);
            if (!rel.IsLive()) continue;
            for (IFC_IList<IFC_Obj_Hnd> objects(rel.GetRelatedObjects()); objects.HasCurrent();
                 objects.Next()) {
                IFC_Obj_Hnd object;
                objects.Current(object);
                if (!object.IsLive()) continue;
                const IFC_String productId = object.GetProjectId();
                if (productId.IsSet()) notes.Note(GlobalIdKeyOf(productId.Text()), storeyKey);
            }
        }
    }
    NoteGridStoreys(file, notes, placing);
}

bool FindProductStorey(const char* globalId, CXGlobalIdKey* storey) {
    const CXProjectData* data = FindProjectData();
    return data != nullptr && data->elementStoreys.Find(globalId, storey);
}
