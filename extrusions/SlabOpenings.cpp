// SlabOpenings: the openings of the file that a floor or roof slab written anew keeps, one for
// each hole the host still has where the file cuts it.
#include "extrusions/SlabOpenings.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "addon/ui/OptionUnitFactors.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/export/ExportRelations.h"
#include "exchange/file/DeletedObjects.h"
#include "exchange/identity/GlobalId.h"
#include "exchange/shapes/ProductShapeBuild.h"
#include "exchange/shapes/ShapeItems.h"
#include "extrusions/CAttDrExSeg.h"
#include "extrusions/ProductExport.h"
#include "geometry/PolygonArcs.h"
#include "step/values/IFC_AggrIter.h"
#include "step/values/Tolerances.h"

namespace {

constexpr std::uint32_t kOpeningType = 1;  // IfcOpeningTypeEnum OPENING

// An opening's contour in the frame of the host's slab: its points from the first (the
// closing one included) and its arcs, indices counted from 0 at the first point; the depth of
// its extrusion and whether that runs along the slab's.
struct OpeningContour {
    std::vector<P3Vector> points;
    std::vector<CXPolyArc> arcs;
    double depth = 0.0;
    bool alongSlab = false;
};

// The single segment of the opening's solids; false when its shape holds no extruded solid,
// more than one, or one of another number of segments: the open reads no single hole there.
bool FindSingleOpeningSegment(const IFC_OpeningElement_Hnd& opening,
                              IFC_AttDrivenExtrudedSegment_Hnd* segment) {
    std::int32_t found = 0;
    const bool walked = WalkShapeItems(
        opening.GetProductShape(),
        [&](const IFC_ShapeRep_Hnd&, const IFC_GeometricRepItem_Hnd& item, bool) {
            if (!item.IsKindOf(kIfcAttDrivenExtrudedSolid)) return ItemWalk::kNextItem;
            const xL<IFC_AttDrivenExtrudedSegment_Hnd> list =
                IFC_AttDrivenExtrudedSolid_Hnd(item.Instance()).GetSegments();
            if (list.Count() != 1 || ++found > 1) return ItemWalk::kStop;
            IFC_IList<IFC_AttDrivenExtrudedSegment_Hnd> first(list);
            first.Current(*segment);
            return ItemWalk::kNextItem;
        });
    return walked && found == 1;
}

// The opening's contour read as the open reads a hole (in project coordinates, turned
// clockwise), lowered to the storey and taken into the slab's frame. False when the opening
// gives no single closed contour or the slab's frame has no inverse.
bool ReadOpeningContour(const IFC_OpeningElement_Hnd& opening, const CAttDrExSeg& slab,
                        double storeyLevel, OpeningContour* contour) {
    IFC_AttDrivenExtrudedSegment_Hnd segment;
    if (!opening.IsLive() || !FindSingleOpeningSegment(opening, &segment)) return false;
    CAttDrExSeg hole(segment, opening.GetLocalPlacement(), slab.lengthUnitFactor,
                     slab.angleUnitFactor, true);
    if (hole.contourEnds.Count() != 2) return false;
    const std::int32_t end = hole.contourEnds.GetAt(1);
    if (end < 4 || end != hole.points.Count() - 1) return false;
    // Oriented as a hole: an empty outline before it leaves the contour the second one.
    PagedArray<std::int32_t> asHole;
    asHole.Append(0);
    asHole.Append(0);
    asHole.Append(end);
    OrientContours(hole.points, asHole, hole.arcs);

    LocalTran slabFrame = FrameTransform(slab.elementFrame);
    const P3Vector storey(0.0, 0.0, storeyLevel);
    contour->points.clear();
    for (std::int32_t k = 1; k <= end; ++k) {
        P3Vector local;
        if (!slabFrame.InverseTransformPoint(hole.points.GetAt(k) - storey, &local)) return false;
        contour->points.push_back(local);
    }
    contour->arcs.clear();
    for (std::int32_t k = 0; k < hole.arcs.Count(); ++k) {
        const CXPolyArc& arc = hole.arcs.GetAt(k);
        contour->arcs.push_back({arc.first - 1, arc.last - 1, arc.angleRad});
    }
    std::sort(contour->arcs.begin(), contour->arcs.end(),
              [](const CXPolyArc& a, const CXPolyArc& b) { return a.first < b.first; });
    const P3Vector holeAlong =
        FrameTransform(hole.elementFrame).TransformDirection(hole.segmentFrame.axis);
    const P3Vector slabAlong = slabFrame.TransformDirection(slab.segmentFrame.axis);
    contour->alongSlab = ArePointsEqual(holeAlong, slabAlong);
    contour->depth = hole.thickness;
    return true;
}

// The host's holes of a slab model: contour k's points first .. last and its arcs, in the
// order of their first points.
class HostHoles {
public:
    explicit HostHoles(const CAttDrExSeg& model) : model_(model) {
        for (std::int32_t k = 0; k < model.arcs.Count(); ++k) arcs_.push_back(model.arcs.GetAt(k));
        std::stable_sort(arcs_.begin(), arcs_.end(),
                         [](const CXPolyArc& a, const CXPolyArc& b) { return a.first < b.first; });
        for (std::int32_t hole = 0; hole < Count(); ++hole) {
            byX_.push_back({model.points.GetAt(First(hole)).x, hole});
        }
        std::sort(byX_.begin(), byX_.end());
    }

    std::int32_t Count() const { return std::max(0, model_.contourEnds.Count() - 2); }

    // The unclaimed hole the contour cuts, found among those whose first point lies as far
    // along x as the contour's; -1 when there is none.
    std::int32_t FindHole(const OpeningContour& contour, const std::vector<bool>& claimed) const {
        if (contour.points.empty() || !contour.alongSlab) return -1;
        const double tol = model_.tolerance;
        const double x = contour.points.front().x;
        auto it = std::lower_bound(byX_.begin(), byX_.end(),
                                   std::pair<double, std::int32_t>(x - tol, -1));
        for (; it != byX_.end() && it->first <= x + tol; ++it) {
            const std::int32_t hole = it->second;
            if (!claimed[static_cast<std::size_t>(hole)] && Cuts(contour, hole)) return hole;
        }
        return -1;
    }

private:
    std::int32_t First(std::int32_t hole) const { return model_.contourEnds.GetAt(hole + 1) + 1; }
    std::int32_t Last(std::int32_t hole) const { return model_.contourEnds.GetAt(hole + 2); }

    // Point for point the hole's contour in plan, from the slab's lower face through its
    // thickness, and arc for arc its arcs.
    bool Cuts(const OpeningContour& contour, std::int32_t hole) const {
        const std::int32_t first = First(hole);
        const std::int32_t last = Last(hole);
        if (last - first + 1 != static_cast<std::int32_t>(contour.points.size())) return false;
        const double tol = model_.tolerance;
        for (std::int32_t k = first; k <= last; ++k) {
            const P3Vector& h = model_.points.GetAt(k);
            const P3Vector& p = contour.points[static_cast<std::size_t>(k - first)];
            if (std::fabs(p.x - h.x) > tol || std::fabs(p.y - h.y) > tol || p.z > h.z + tol ||
                p.z + contour.depth < h.z + model_.thickness - tol) {
                return false;
            }
        }
        auto arc = std::lower_bound(arcs_.begin(), arcs_.end(), first,
                                    [](const CXPolyArc& a, std::int32_t f) { return a.first < f; });
        for (const CXPolyArc& own : contour.arcs) {
            if (arc == arcs_.end() || arc->first != own.first + first ||
                arc->last != own.last + first ||
                std::fabs(arc->angleRad - own.angleRad) > kArcAngleTolerance) {
                return false;
            }
            ++arc;
        }
        return arc == arcs_.end() || arc->first > last;
    }

    const CAttDrExSeg& model_;
    std::vector<CXPolyArc> arcs_;
    std::vector<std::pair<double, std::int32_t>> byX_;
};

}  // namespace

std::vector<CXKeptOpening> KeepFormerOpenings(CXExportBuilder& builder,
                                              const IFC_BuildingElement_Hnd& element,
                                              const CAttDrExSeg& model, double storeyLevel) {
    const HostHoles holes(model);
    std::vector<CXKeptOpening> kept(static_cast<std::size_t>(holes.Count()));
    std::vector<bool> claimed(kept.size(), false);
    std::vector<IFC_RelVoidsElem_Hnd> relations;
    for (IFC_ISet<IFC_RelVoidsElem_Hnd> it(element.GetHasOpenings()); it.HasCurrent(); it.Next()) {
        IFC_RelVoidsElem_Hnd relation;
        it.Current(relation);
        if (relation.IsLive()) relations.push_back(relation);
    }
    OpeningContour contour;
    std::vector<std::size_t> astray;
    for (std::size_t order = 0; order < relations.size(); ++order) {
        const IFC_RelVoidsElem_Hnd& relation = relations[order];
        const IFC_OpeningElement_Hnd opening = relation.GetRelatedOpeningElement();
        const std::int32_t hole = ReadOpeningContour(opening, model, storeyLevel, &contour)
                                      ? holes.FindHole(contour, claimed)
                                      : -1;
        if (hole >= 0) {
            claimed[static_cast<std::size_t>(hole)] = true;
            kept[static_cast<std::size_t>(hole)] = {relation, static_cast<std::int32_t>(order)};
        } else if (opening.IsLive() && !IsDeletedObject(IFC_Obj_Hnd(opening.Instance()))) {
            astray.push_back(order);
        } else {
            IFC_Hnd(relation).MarkDeleted();
        }
    }
    // An opening that cuts none of the host's holes (one the file moved, or one that hung on a
    // placement the element left) stands for the first hole left over, in the order the open met
    // both: it keeps its identity and takes the hole's shape where the host has it.
    std::size_t next = 0;
    for (std::size_t hole = 0; hole < kept.size() && next < astray.size(); ++hole) {
        if (claimed[hole]) continue;
        const std::size_t order = astray[next];
        claimed[hole] = true;
        kept[hole] = {relations[order], static_cast<std::int32_t>(order), true};
        ++next;
    }
    // The host wins over the file: only the openings written or kept now void the element.
    for (; next < astray.size(); ++next) {
        const IFC_RelVoidsElem_Hnd& relation = relations[astray[next]];
        MarkObjectDeleted(builder, IFC_Obj_Hnd(relation.GetRelatedOpeningElement().Instance()));
        IFC_Hnd(relation).MarkDeleted();
    }
    return kept;
}

void WriteSlabOpenings(CXExportBuilder& builder, const IFC_BuildingElement_Hnd& element,
                       const IFC_LocalPlacement_Hnd& placement, const CAttDrExSeg& model,
                       const std::vector<CXKeptOpening>& kept, const P3Vector& corner,
                       const P3Vector& size) {
    const auto newRelation = [&](const IFC_OpeningElement_Hnd& opening) {
        builder.NewRelVoidsElement(NewGlobalId(), builder.OwnerHistory(), xL<xP>::Empty(),
                                   IFC_Bool::kTrue, IFC_Bool::kFalse, element, opening);
    };
    // The open meets an element's openings latest first, and the file's before any written now:
    // written last to first, the holes come back in the order the host has them. The kept
    // relations that the open meets in the host's order stay only while no hole after them was
    // written anew.
    const auto holeShape = [&](std::size_t n) {
        xL<IFC_AttDrivenExtrudedSegment_Hnd> segments =
            xL<IFC_AttDrivenExtrudedSegment_Hnd>::Empty();
        segments.Add(model.WriteSlabHole(builder, static_cast<std::int32_t>(n)));
        return BuildExtrudedSolidShape(builder, "Opening", segments, corner * LengthUnitFactor,
                                       size);
    };
    bool written = false;
    std::int32_t lastOrder = INT_MAX;
    for (std::size_t n = static_cast<std::size_t>(model.SlabHoleCount()); n-- > 0;) {
        const CXKeptOpening former = n < kept.size() ? kept[n] : CXKeptOpening();
        if (former.relation.IsLive() && former.reshaped) {
            const IFC_OpeningElement_Hnd opening = former.relation.GetRelatedOpeningElement();
            opening.SetOwnerHistory(builder.OwnerHistory());
            opening.SetLocalPlacement(placement);
            opening.SetProductShape(holeShape(n));
        }
        if (former.relation.IsLive()) {
            if (!written && former.order < lastOrder) {
                lastOrder = former.order;
                continue;
            }
            const IFC_OpeningElement_Hnd opening = former.relation.GetRelatedOpeningElement();
            IFC_Hnd(former.relation).MarkDeleted();
            newRelation(opening);
            written = true;
            continue;
        }
        newRelation(builder.NewOpeningElement(NewGlobalId(), builder.OwnerHistory(),
                                              xL<xPT>::Empty(), xL<xOP>::Empty(), xL<xP>::Empty(),
                                              placement, holeShape(n), IFC_Cost_Hnd(),
                                              IFC_ClassificationList_Hnd(), kOpeningType));
        written = true;
    }
}
