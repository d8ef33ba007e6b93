// PlacedOnReplaced: a product placed on another element whose placement a save replaces keeps
// its place in the world.
#include "exchange/drivers/PlacedOnReplaced.h"

#include <algorithm>

#include "entities/IFC151EntityConstants.gen.h"
#include "exchange/drivers/LiveInstances.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/file/FilePrecision.h"
#include "geometry/IfcPlacementChain.h"

namespace {

// Is it the same frame? The origins by the rule of the same value at the farther one's reach
// (file units), the axes as directions.
bool IsSameFrame(const LocalTran& a, const LocalTran& b) {
    if (!a.IsValid() || !b.IsValid()) return a.IsValid() == b.IsValid();
    const double reach = std::max({1.0, a.Origin().Length(), b.Origin().Length()});
    return IsSamePoint(a.Origin(), b.Origin(), reach) && IsSameDirection(a.XRow(), b.XRow()) &&
           IsSameDirection(a.YRow(), b.YRow()) && IsSameDirection(a.ZRow(), b.ZRow());
}

// Whether the export weighs the product's frame against the products it is placed in itself.
bool IsWeighedByItsHost(const IFC_Product_Hnd& product) {
    return product.IsKindOf(kIfcOpeningElement) || product.IsKindOf(kIfcDoor) ||
           product.IsKindOf(kIfcWindow);
}

}  // namespace

PlacementsBeforeExport::PlacementsBeforeExport(IFC_File& file) {
    for (const IFC_Product_Hnd& product : CollectLiveInstances<IFC_Product_Hnd>(file)) {
        const IFC_LocalPlacement_Hnd placement = product.GetLocalPlacement();
        if (!placement.IsLive()) continue;
        placementOf_.emplace(product.Instance(), placement);
        if (!IsWeighedByItsHost(product)) {
            held_.push_back({product, placement, PlacementToLocalTran(placement)});
        }
    }
}

int PlacementsBeforeExport::KeepPlacedOnReplaced(CXExportBuilder& builder) const {
    int placed = 0;
    for (const Held& held : held_) {
        if (!held.product.IsLive() || !held.placement.IsLive() ||
            held.product.GetLocalPlacement().Instance() != held.placement.Instance()) {
            continue;
        }
        const IFC_Hnd parent = held.placement.GetPlacementRelTo().Reference();
        if (!parent.IsLive() || !parent.IsKindOf(IFC_Elem_Hnd::kEntityCode)) continue;
        const auto former = placementOf_.find(parent.Instance());
        if (former == placementOf_.end() || !former->second.IsLive() ||
            IFC_Product_Hnd(parent.Instance()).GetLocalPlacement().Instance() ==
                former->second.Instance()) {
            continue;
        }
        if (IsSameFrame(held.world, PlacementToLocalTran(held.placement))) continue;
        held.product.SetLocalPlacement(
            builder.NewLocalPlacement(IFC_ObjectWithPlacementSelect(former->second),
                                      held.placement.GetRelativePlacement()));
        ++placed;
    }
    return placed;
}
