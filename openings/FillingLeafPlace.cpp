// FillingLeafPlace: where a save puts the leaf of a door or window the file holds, planned in
// memory against where the host has it and where the open read it.
#include "openings/FillingDecision.h"

#include <algorithm>
#include <cmath>

#include "exchange/shapes/ShapeItems.h"
#include "geometry/IfcPlacementChain.h"
#include "geometry/LocalPlace.h"
#include "geometry/ProductShapes.h"
#include "geometry/SameValue.h"
#include "openings/FillingExport.h"
#include "openings/FillingKinds.h"
#include "openings/OpenedLeaf.h"
#include "step/values/Tolerances.h"
#include "openings/FillingDecisionSteps.h"

namespace filling_export {

bool SameOpening(const CXOpening& filling, const CXOpening& readBack) {
    const bool faced =
        filling.emptyHole != 0 && std::fabs(filling.placement.arcAngle) < kArcAngleTolerance;
    return !Changed(filling, readBack, filling.width, readBack.width) &&
           !Changed(filling, readBack, filling.height, readBack.height) &&
           !Changed(filling, readBack, filling.position.x, readBack.position.x) &&
           !Changed(filling, readBack, filling.position.z, readBack.position.z) &&
           (!faced || !Differs(filling.placement.position.y, readBack.position.y));
}

bool ReadsAsHost(const CXOpening& filling, const CXOpening& readBack) {
    return !Differs(filling.position.x, readBack.position.x) &&
           !Differs(filling.position.z, readBack.position.z) &&
           !Differs(filling.width, readBack.width) && !Differs(filling.height, readBack.height) &&
           !Differs(filling.reveal, readBack.reveal) && filling.sideFlag == readBack.sideFlag;
}

LocalTran Shifted(const LocalTran& frame, const P3Vector& offset) {
    return LocalTran(frame.XRow(), frame.YRow(), frame.ZRow(), frame.Origin() + offset);
}

std::optional<LeafFrame> FrameIn(const LocalTran& opening, const LocalTran& frame) {
    LocalTran from = opening;
    LeafFrame in;
    if (!from.InverseTransformPoint(frame.Origin(), &in.origin) ||
        !from.InverseTransformDirection(frame.TransformDirection(P3Vector::XAxis), &in.xAxis) ||
        !from.InverseTransformDirection(frame.TransformDirection(P3Vector::ZAxis), &in.zAxis)) {
        return std::nullopt;
    }
    return in;
}

LocalTran HostOpeningFrame(const CXOpening& filling, CXExportBuilder& builder,
                           const IFC_Product_Hnd& relativeTo, bool keptPlacement) {
    const double f = filling.lengthFactor;
    const CXOpeningPlacement& at = filling.placement;
    return WorldOfPlannedFrame(
        builder, relativeTo, keptPlacement, f,
        PlannedFrame{PlannedFrame::Space::HostWall, at.position * f, at.direction, at.xAxis});
}

bool SameAxes(const LocalTran& a, const LocalTran& b) {
    const auto near = [](const P3Vector& u, const P3Vector& v) {
        return (u - v).Length() <= kAlongLineSine;
    };
    return near(a.TransformDirection(P3Vector::XAxis), b.TransformDirection(P3Vector::XAxis)) &&
           near(a.TransformDirection(P3Vector::ZAxis), b.TransformDirection(P3Vector::ZAxis));
}

template <class Kind>
LocalTran HostLeafFrame(const typename Kind::Filling& filling, CXExportBuilder& builder,
                        const IFC_Product_Hnd& relativeTo, const typename Kind::Filling& readBack,
                        bool keptPlacement) {
    const bool outward = readBack.pset != nullptr && readBack.pset->OpensOutward();
    const std::uint8_t side = filling.sideFlag != 0 ? 1 : 0;
    // A filling its set makes narrower than its hole stands in the hole's middle, its leaf
    // framed at the hole's edge, where the file frames it.
    const double margin = LeafEdgeInHole<Kind>(filling, readBack);
    const LeafFrame inOpening = LeafFrameInOpening(
        filling, static_cast<std::uint8_t>(outward ? 1 - side : side), outward, margin);
    return WorldOfFrameIn(HostOpeningFrame(filling, builder, relativeTo, keptPlacement), inOpening);
}

LeafFrame RewrittenLeafFrame(const CXFilling& filling, const CXFilling& readBack, bool newSets) {
    if (newSets) return LeafFrameInOpening(filling, filling.sideFlag, false, 0.0);
    const bool outward = readBack.pset != nullptr && readBack.pset->OpensOutward();
    const std::uint8_t side = filling.sideFlag != 0 ? 1 : 0;
    return LeafFrameInOpening(filling, static_cast<std::uint8_t>(outward ? 1 - side : side),
                              outward, 0.0);
}

template <class Kind>
bool BodyGoesWithLeaf(const typename Kind::Filling& filling, const IFC_Product_Hnd& relativeTo,
                      const IFC_OpeningElement_Hnd& opening, const typename Kind::Element& element,
                      const FileOpeningFrames& frames, const OpeningWallLine* line,
                      const LocalTran& leaf) {
    if (!frames.leafFrame.IsValid() || !leaf.IsValid() || !SameAxes(leaf, frames.leafFrame)) {
        return false;
    }
    const double f = filling.lengthFactor;
    const P3Vector shift = leaf.Origin() - frames.leafFrame.Origin();
    if (!Differs(shift.Length() / f, 0.0)) return true;
    if (line == nullptr || !frames.opening.IsValid()) return false;
    OpeningWallLine placed = WrittenLine(*line, relativeTo);
    placed.openingFrame = Shifted(frames.opening, shift);
    placed.leafFrame = leaf;
    const CXOpening moved = ReadBack<Kind>(filling, opening, element, placed);
    return !Differs(filling.position.x, moved.position.x) &&
           !Differs(filling.position.z, moved.position.z) && !Differs(filling.width, moved.width) &&
           !Differs(filling.height, moved.height);
}

template <class Kind>
bool PlanLeafWhereHostHasIt(const typename Kind::Filling& filling, CXExportBuilder& builder,
                            const IFC_Product_Hnd& relativeTo,
                            const IFC_OpeningElement_Hnd& opening,
                            const typename Kind::Element& element,
                            const typename Kind::Filling& readBack, const FileOpeningFrames& frames,
                            bool keptPlacement, bool unchanged, const OpeningWallLine& line,
                            FillingDecision* decision) {
    using Leaf = FillingDecision::Leaf;
    if (frames.leaf != FileOpeningFrames::Leaf::Elsewhere || !frames.leafNow.IsValid()) {
        return true;
    }
    if (unchanged && IsLeafAsOpened(filling, frames.leafNow)) return true;
    const double f = filling.lengthFactor;
    const LocalTran hostLeaf =
        HostLeafFrame<Kind>(filling, builder, relativeTo, readBack, keptPlacement);
    const bool carried = decision->road == FillingRoad::Carry;
    const LocalTran planned =
        carried && decision->leaf == Leaf::AtFrame
            ? WorldOfPlannedFrame(builder, relativeTo, keptPlacement, f, decision->leafFrame)
            : frames.leafNow;
    if (IsSameLeafPlace(hostLeaf, planned, f)) return true;
    if (IsSameLeafPlace(hostLeaf, frames.leafNow, f)) {
        decision->leaf = Leaf::Stays;
        return true;
    }
    OpeningWallLine placed = WrittenLine(line, relativeTo);
    placed.openingFrame =
        carried ? WorldOfPlannedFrame(builder, relativeTo, keptPlacement, f, decision->opening)
                : frames.openingNow;
    placed.leafFrame = hostLeaf;
    if (!ReadsAsHost(filling, ReadBack<Kind>(filling, opening, element, placed))) return false;
    decision->leaf = Leaf::AtFrame;
    decision->leafFrame = PlannedWorldFrame(hostLeaf);
    decision->leafAtHostFrame = true;
    return true;
}

namespace {

// Whether the shape holds a representation other than an outline box: a body.
bool HasBody(const IFC_ProductShape_Hnd& shape) {
    bool body = false;
    WalkShapeItems(shape, [&](const IFC_ShapeRep_Hnd& representation,
                              const IFC_GeometricRepItem_Hnd&, bool) {
        body = body || representation.GetRepresentationType() != kBoundingBoxRepresentation;
        return body ? ItemWalk::kStop : ItemWalk::kNextRepresentation;
    });
    return body;
}

}  // namespace

bool StaysApartFromOpening(const CXFilling& filling, const FileOpeningFrames& frames) {
    const bool apart = frames.leaf == FileOpeningFrames::Leaf::Elsewhere ||
                       frames.leaf == FileOpeningFrames::Leaf::InOpeningPlacement;
    const std::optional<CXLeafPlace> noted = OpenedLeafPlace(filling);
    return apart && frames.leafNow.IsValid() && noted &&
           IsAtOpenedPlace(filling, *noted, frames.leafNow);
}

template <class Kind>
bool PlanLeafAsOpened(const typename Kind::Filling& filling, CXExportBuilder& builder,
                      const IFC_Product_Hnd& relativeTo, const IFC_OpeningElement_Hnd& opening,
                      const typename Kind::Element& element, const typename Kind::Filling& readBack,
                      const FileOpeningFrames& frames, const LocalTran& opened,
                      const OpeningWallLine& line, FillingDecision* decision) {
    using Leaf = FillingDecision::Leaf;
    const double f = filling.lengthFactor;
    const bool keptPlacement = decision->keptPlacement;
    const bool rewrite = decision->road == FillingRoad::Rewrite;
    const bool carried = decision->road == FillingRoad::Carry;
    const LocalTran openingFrame =
        rewrite   ? HostOpeningFrame(filling, builder, relativeTo, keptPlacement)
        : carried ? WorldOfPlannedFrame(builder, relativeTo, keptPlacement, f, decision->opening)
                  : frames.openingNow;
    const bool sameAxes = SameAxes(opened, frames.leafFrame);
    if (rewrite) {
        // The opening written anew is the host's, not the file's shape at the host's frame: the
        // leaf is weighed against the host's own leaf in it.
        const LocalTran hostLeaf =
            HostLeafFrame<Kind>(filling, builder, relativeTo, readBack, keptPlacement);
        if (!StandsInHostLeafPlane(filling, hostLeaf, opened)) return false;
        if (StaysApartFromOpening(filling, frames)) {
            decision->leaf = Leaf::Stays;
            return true;
        }
        // The file's body goes with the frame the open read the leaf in where it stands there
        // with its opening; a body written anew is the host's, framed where the host frames its
        // leaf, as a save writing the element anew frames it.
        decision->leaf = Leaf::InOpening;
        decision->leafKeepsBody =
            !decision->resized &&
            BodyGoesWithLeaf<Kind>(filling, relativeTo, opening, element, frames, &line, opened);
        if (!decision->leafKeepsBody) {
            decision->leafInOpening = RewrittenLeafFrame(filling, readBack, decision->newSets);
            return true;
        }
        const std::optional<LeafFrame> inOpening = FrameIn(openingFrame, opened);
        if (!inOpening) return false;
        decision->leafInOpening = *inOpening;
        return true;
    }
    OpeningWallLine placed = WrittenLine(line, relativeTo);
    placed.openingFrame = openingFrame;
    // A leaf that shares its opening's placement has its body drawn in the frame the opening's
    // shape is drawn in: the frame the open noted says nothing of where that body stands, which
    // the other file may have moved with the opening's shape. A carried opening takes such a
    // leaf along, body and all, where it reads there as the host's element.
    if (carried && frames.leafPlacement.IsSet() &&
        frames.leafPlacement == opening.GetLocalPlacement() && HasBody(element.GetProductShape())) {
        if (const std::optional<LeafFrame> inFile = FrameIn(frames.opening, frames.leafFrame)) {
            const LocalTran rigid = WorldOfFrameIn(openingFrame, *inFile);
            placed.leafFrame = rigid;
            if (ReadsAsHost(filling, ReadBack<Kind>(filling, opening, element, placed))) {
                decision->leaf = Leaf::AtFrame;
                decision->leafFrame = PlannedWorldFrame(rigid);
                decision->leafAtHostFrame = false;
                decision->leafKeepsBody = !decision->resized;
                return true;
            }
        }
    }
    // A bodiless leaf that shares its opening's placement, where the file still holds it where
    // the open read it, keeps that placement: the opening's body is carried within it, where
    // the element then reads back as the host's, so that both stand as the opened file had them.
    // Given a placement of its own, the opening would no longer frame the leaf as it did.
    if (carried && frames.leafPlacement.IsSet() &&
        frames.leafPlacement == opening.GetLocalPlacement() &&
        !HasBody(element.GetProductShape()) && StaysApartFromOpening(filling, frames) &&
        SameAxes(openingFrame, frames.openingNow)) {
        LocalTran now = frames.openingNow;
        P3Vector shift;
        if (now.InverseTransformDirection(openingFrame.Origin() - now.Origin(), &shift)) {
            const ReplacedSegmentPositions replaced = ShiftOpeningBody(builder, opening, shift);
            const bool reads =
                !replaced.empty() &&
                ReadsAsHost(filling, ReadBack<Kind>(filling, opening, element,
                                                    WrittenLine(line, relativeTo)));
            PutBackOpeningBody(builder, replaced);
            if (reads) {
                decision->leaf = Leaf::Stays;
                decision->bodyInPlacement = true;
                decision->bodyShift = shift;
                return true;
            }
        }
    }
    placed.leafFrame = opened;
    if (!ReadsAsHost(filling, ReadBack<Kind>(filling, opening, element, placed))) return false;
    // Where the save leaves the leaf so far: a leaf in the opening, or reparented to it, goes
    // with a carried opening.
    LocalTran left = frames.leafNow;
    if (carried && decision->leaf == Leaf::AtFrame) {
        left = WorldOfPlannedFrame(builder, relativeTo, keptPlacement, f, decision->leafFrame);
    } else if (carried && frames.leaf != FileOpeningFrames::Leaf::Elsewhere) {
        const std::optional<LeafFrame> inFile = FrameIn(frames.opening, frames.leafFrame);
        if (!inFile) return false;
        left = WorldOfFrameIn(openingFrame, *inFile);
    }
    const std::optional<CXLeafPlace> noted = OpenedLeafPlace(filling);
    if (noted && IsAtOpenedPlace(filling, *noted, left)) return true;
    decision->leaf = Leaf::AtFrame;
    decision->leafFrame = PlannedWorldFrame(opened);
    decision->leafAtHostFrame = false;
    decision->leafKeepsBody = !decision->resized && sameAxes;
    return true;
}

template LocalTran HostLeafFrame<DoorKind>(const DoorKind::Filling& filling,
                                           CXExportBuilder& builder,
                                           const IFC_Product_Hnd& relativeTo,
                                           const DoorKind::Filling& readBack, bool keptPlacement);
template LocalTran HostLeafFrame<WindowKind>(const WindowKind::Filling& filling,
                                             CXExportBuilder& builder,
                                             const IFC_Product_Hnd& relativeTo,
                                             const WindowKind::Filling& readBack,
                                             bool keptPlacement);
template bool BodyGoesWithLeaf<DoorKind>(const DoorKind::Filling& filling,
                                         const IFC_Product_Hnd& relativeTo,
                                         const IFC_OpeningElement_Hnd& opening,
                                         const DoorKind::Element& element,
                                         const FileOpeningFrames& frames,
                                         const OpeningWallLine* line, const LocalTran& leaf);
template bool BodyGoesWithLeaf<WindowKind>(const WindowKind::Filling& filling,
                                           const IFC_Product_Hnd& relativeTo,
                                           const IFC_OpeningElement_Hnd& opening,
                                           const WindowKind::Element& element,
                                           const FileOpeningFrames& frames,
                                           const OpeningWallLine* line, const LocalTran& leaf);
template bool PlanLeafWhereHostHasIt<DoorKind>(
    const DoorKind::Filling& filling, CXExportBuilder& builder, const IFC_Product_Hnd& relativeTo,
    const IFC_OpeningElement_Hnd& opening, const DoorKind::Element& element,
    const DoorKind::Filling& readBack, const FileOpeningFrames& frames, bool keptPlacement,
    bool unchanged, const OpeningWallLine& line, FillingDecision* decision);
template bool PlanLeafWhereHostHasIt<WindowKind>(
    const WindowKind::Filling& filling, CXExportBuilder& builder, const IFC_Product_Hnd& relativeTo,
    const IFC_OpeningElement_Hnd& opening, const WindowKind::Element& element,
    const WindowKind::Filling& readBack, const FileOpeningFrames& frames, bool keptPlacement,
    bool unchanged, const OpeningWallLine& line, FillingDecision* decision);
template bool PlanLeafAsOpened<DoorKind>(const DoorKind::Filling& filling, CXExportBuilder& builder,
                                         const IFC_Product_Hnd& relativeTo,
                                         const IFC_OpeningElement_Hnd& opening,
                                         const DoorKind::Element& element,
                                         const DoorKind::Filling& readBack,
                                         const FileOpeningFrames& frames, const LocalTran& opened,
                                         const OpeningWallLine& line, FillingDecision* decision);
template bool PlanLeafAsOpened<WindowKind>(
    const WindowKind::Filling& filling, CXExportBuilder& builder, const IFC_Product_Hnd& relativeTo,
    const IFC_OpeningElement_Hnd& opening, const WindowKind::Element& element,
    const WindowKind::Filling& readBack, const FileOpeningFrames& frames, const LocalTran& opened,
    const OpeningWallLine& line, FillingDecision* decision);

}  // namespace filling_export
