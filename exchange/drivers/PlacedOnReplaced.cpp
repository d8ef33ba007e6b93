// PlacedOnReplaced: a product placed on another element whose placement a save replaces stands
// where the host has it.
#include "exchange/drivers/PlacedOnReplaced.h"

#include <algorithm>
#include <utility>
#include <vector>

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

// The placement a PlacementRelTo stands for: a product's own, or a placement itself; null else.
IFC_LocalPlacement_Hnd PlacementOf(const IFC_Hnd& reference) {
    if (!reference.IsLive()) return IFC_LocalPlacement_Hnd();
    if (reference.IsKindOf(IFC_Product_Hnd::kEntityCode)) {
        return IFC_Product_Hnd(reference.Instance()).GetLocalPlacement();
    }
    if (reference.IsKindOf(IFC_LocalPlacement_Hnd::kEntityCode)) {
        return IFC_LocalPlacement_Hnd(reference.Instance());
    }
    return IFC_LocalPlacement_Hnd();
}

// A placement relative to the same PlacementRelTo as the product's that puts the product at the
// world frame host; false, and the product's placement as it was, when none can.
bool PlaceAt(CXExportBuilder& builder, const IFC_Product_Hnd& product, const LocalTran& host) {
    const IFC_LocalPlacement_Hnd former = product.GetLocalPlacement();
    const IFC_ObjectWithPlacementSelect relativeTo = former.GetPlacementRelTo();
    const IFC_LocalPlacement_Hnd parentPlacement = PlacementOf(relativeTo.Reference());
    if (!parentPlacement.IsLive() || !PlacementChainEnds(parentPlacement)) return false;
    LocalTran parent = PlacementToLocalTran(parentPlacement);
    P3Vector origin;
    P3Vector axis;
    P3Vector reference;
    if (!parent.InverseTransformPoint(host.Origin(), &origin) ||
        !parent.InverseTransformDirection(host.TransformDirection(P3Vector::ZAxis), &axis) ||
        !parent.InverseTransformDirection(host.TransformDirection(P3Vector::XAxis), &reference)) {
        return false;
    }
    product.SetLocalPlacement(builder.NewLocalPlacement(
        relativeTo,
        IFC_Axis2Placement(builder.NewAxis2Placement3DFromVectors(origin, axis, reference))));
    // A frame no placement of axes can give (a mirrored one) is left as it was.
    if (IsSameFrame(host, PlacementToLocalTran(product.GetLocalPlacement()))) return true;
    product.SetLocalPlacement(former);
    return false;
}

}  // namespace

PlacementsBeforeExport::PlacementsBeforeExport(IFC_File& file) {
    PlacementChainMemo memo;
    for (const IFC_Product_Hnd& product : CollectLiveInstances<IFC_Product_Hnd>(file)) {
        const IFC_LocalPlacement_Hnd placement = product.GetLocalPlacement();
        if (!placement.IsLive() || !PlacementChainEnds(placement)) continue;
        held_.emplace(product.Instance(), Held{placement, PlacementToLocalTran(placement)});
    }
}

int PlacementsBeforeExport::ReplacedDepth(const IFC_LocalPlacement_Hnd& placement) const {
    IFC_Hnd parent = placement.GetPlacementRelTo().Reference();
    int elements = 0;
    bool replaced = false;
    for (int level = 0; level < kMaxPlacementDepth && parent.IsLive(); ++level) {
        if (parent.IsKindOf(IFC_LocalPlacement_Hnd::kEntityCode)) {
            parent = IFC_LocalPlacement_Hnd(parent.Instance()).GetPlacementRelTo().Reference();
            continue;
        }
        // The spatial structure is placed before the elements it holds.
        if (!parent.IsKindOf(IFC_Elem_Hnd::kEntityCode)) break;
        const IFC_LocalPlacement_Hnd now = IFC_Product_Hnd(parent.Instance()).GetLocalPlacement();
        const auto before = held_.find(parent.Instance());
        if (before != held_.end() && before->second.placement.Instance() != now.Instance()) {
            replaced = true;
        }
        ++elements;
        parent = now.IsLive() ? now.GetPlacementRelTo().Reference() : IFC_Hnd();
    }
    return replaced ? elements : -1;
}

int PlacementsBeforeExport::PlaceOnHostFrames(CXExportBuilder& builder) const {
    // Those placed on products come after the products they are placed on, so that each is
    // placed through its parent's final placement.
    std::vector<std::pair<int, IFC_Product_Hnd>> replaced;
    for (const auto& [instance, frame] : builder.hostFrames) {
        const IFC_Product_Hnd product(instance);
        if (!product.IsLive()) continue;
        const IFC_LocalPlacement_Hnd placement = product.GetLocalPlacement();
        if (!placement.IsLive()) continue;
        const int depth = ReplacedDepth(placement);
        if (depth >= 0) replaced.emplace_back(depth, product);
    }
    std::sort(replaced.begin(), replaced.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first
                                  : a.second.Instance()->number_ < b.second.Instance()->number_;
    });
    int placed = 0;
    for (const auto& [depth, product] : replaced) {
        const std::optional<LocalTran>& noted = builder.hostFrames.at(product.Instance());
        const auto before = held_.find(product.Instance());
        if (!noted && before == held_.end()) continue;
        const LocalTran& host = noted ? *noted : before->second.world;
        if (IsSameFrame(host, PlacementToLocalTran(product.GetLocalPlacement()))) continue;
        if (PlaceAt(builder, product, host)) ++placed;
    }
    return placed;
}
