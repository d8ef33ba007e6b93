// ProductStoreyNotes: what the open saw of the file beyond its host elements, noted in one walk:
// its products, the storeys it marks deleted, and its products' storeys where two share a level.
#include "exchange/drivers/ProductStoreyNotes.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "entities/IFC151Handles.gen.h"
#include "exchange/drivers/LiveInstances.h"
#include "exchange/file/DeletedObjects.h"
#include "exchange/projectdata/CXProjectData.h"
#include "exchange/registry/CXElementRegistry.h"
#include "exchange/registry/OpenedProducts.h"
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

// The storeys of the products the walk meets, where two storeys of the file share a host level.
class CXProductStoreyNotes {
public:
    explicit CXProductStoreyNotes(CXProjectData& data)
        : notes_(data.elementStoreys), shared_(StoreysSharingLevels(data)) {
        notes_.Clear();
    }

    // A sharing storey: each product it contains, and its placement. A design grid: kept for
    // Finish, since the storey it is placed on may come later in the walk.
    void Visit(const IFC_Root_Hnd& root) {
        if (shared_.empty()) return;
        if (root.IsKindOf(IFC_DesignGrid_Hnd::kEntityCode)) {
            grids_.emplace_back(root.Instance());
        } else if (root.IsKindOf(IFC_BldgStorey_Hnd::kEntityCode)) {
            VisitStorey(IFC_BldgStorey_Hnd(root.Instance()));
        }
    }

    // A design grid is held by no storey: it comes in on the storey its placement is relative
    // to, named itself or by its own placement, and is noted with that storey.
    void Finish() {
        for (const IFC_DesignGrid_Hnd& grid : grids_) {
            const IFC_String gridId = grid.GetProjectId();
            const IFC_LocalPlacement_Hnd placement = grid.GetLocalPlacement();
            if (!gridId.IsSet() || !placement.IsLive()) continue;
            const IFC_Hnd relTo = placement.GetPlacementRelTo().Reference();
            if (!relTo.IsLive()) continue;
            const auto found = placing_.find(relTo.Instance());
            if (found != placing_.end()) notes_.Note(GlobalIdKeyOf(gridId.Text()), found->second);
        }
    }

private:
    void VisitStorey(const IFC_BldgStorey_Hnd& storey) {
        const IFC_String storeyId = storey.GetProjectId();
        if (!storeyId.IsSet()) return;
        const CXGlobalIdKey storeyKey = GlobalIdKeyOf(storeyId.Text());
        if (!shared_.contains(storeyKey)) return;
        // A placement two sharing storeys share goes with the first.
        if (!IsDeletedObject(storey)) {
            placing_.emplace(storey.Instance(), storeyKey);
            const IFC_LocalPlacement_Hnd storeyPlacement = storey.GetLocalPlacement();
            if (storeyPlacement.IsLive()) placing_.emplace(storeyPlacement.Instance(), storeyKey);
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
                if (productId.IsSet()) notes_.Note(GlobalIdKeyOf(productId.Text()), storeyKey);
            }
        }
    }

    CXElementStoreys& notes_;
    const std::unordered_set<CXGlobalIdKey, CXGlobalIdKeyHash> shared_;
    // The sharing storeys met, and the placement of each.
    std::unordered_map<const IFC_Instance*, CXGlobalIdKey> placing_;
    std::vector<IFC_DesignGrid_Hnd> grids_;
};

}  // namespace

void NoteWhatTheOpenSaw(IFC_File& file) {
    CXProjectData* data = FindProjectData();
    if (data == nullptr) return;
    const IFC_ReorderSuspension keepOrder(file);
    CXProductStoreyNotes storeys(*data);
    CXOpenedProductNotes products;
    for (const IFC_Root_Hnd& root : CollectRoots(file)) {
        if (!root.IsLive()) continue;
        storeys.Visit(root);
        NoteOpenedRoot(root, products, data->madeProducts);
    }
    storeys.Finish();
    data->openedProducts = std::move(products.opened);
    data->deletedStoreys = std::move(products.deletedStoreys);
}

bool FindProductStorey(const char* globalId, CXGlobalIdKey* storey) {
    const CXProjectData* data = FindProjectData();
    return data != nullptr && data->elementStoreys.Find(globalId, storey);
}
