// FillingDecision: the rule for a door, window or opening the file holds, and the decision on
// an element of an earlier import that still fills its opening.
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

FillingRoad ChooseRoad(const FillingFacts& facts) {
    using Motion = FillingFacts::Motion;
    if (!facts.held) return FillingRoad::New;
    FillingRoad road = FillingRoad::Rewrite;
    if (!facts.changed || (!facts.resized && facts.movable && facts.motion == Motion::InPlace)) {
        road = FillingRoad::Keep;
    } else if (!facts.resized && facts.movable && facts.motion == Motion::Moved) {
        road = FillingRoad::Carry;
    }
    return facts.leafFits ? road : FillingRoad::Rewrite;
}

std::uint32_t ComparablePartCode(const CXFilling& filling) {
    constexpr std::int32_t kWindowKind = 3;
    if (filling.GetKind() == kWindowKind && filling.pset != nullptr &&
        filling.pset->ShapeFromIfcGeometry()) {
        return kSimpleWindowCode;
    }
    std::uint32_t code = filling.pset != nullptr
                             ? static_cast<std::uint32_t>(filling.pset->LibPartCode)
                             : filling.libPartCode;
    if (code == static_cast<std::uint32_t>(kGeneralDoorCode) || code == kNoDoorPartCode) {
        code = kSimpleDoorCode;
    }
    if (code == static_cast<std::uint32_t>(kGeneralWindowCode) || code == kNoWindowPartCode) {
        code = kSimpleWindowCode;
    }
    return code;
}

namespace {

// The decision of DecideImported; with opened, that of an element the host holds as the open
// made it, whose leaf goes where the open read it (PlanLeafAsOpened): its opening is weighed
// alone, and its leaf, however the file frames it, neither turns nor changes its reveal. None
// when that leaf would not read back as the host's element.
template <class Kind>
std::optional<FillingDecision> WeighImported(
    const typename Kind::Filling& filling, CXExportBuilder& builder,
    const IFC_Product_Hnd& relativeTo, const IFC_OpeningElement_Hnd& opening,
    const typename Kind::Element& element, const typename Kind::Filling& readBack,
    bool keptPlacement, const FileOpeningFrames& fileFrames, const OpeningWallLine* line,
    const LocalTran* opened, bool openingEdited) {
    // A leaf the file places apart from its opening goes where the open read it, not with the
    // opening.
    FileOpeningFrames frames = fileFrames;
    if (opened != nullptr && frames.leaf == FileOpeningFrames::Leaf::Elsewhere) {
        frames.leaf = FileOpeningFrames::Leaf::None;
    }
    FillingDecision decision;
    decision.keptPlacement = keptPlacement;
    FillingFacts facts;
    facts.held = true;
    facts.resized = Changed(filling, readBack, filling.width, readBack.width) ||
                    Changed(filling, readBack, filling.height, readBack.height);
    const bool asRead = opened == nullptr;
    const bool turnedOrOtherPart = (asRead && filling.sideFlag != readBack.sideFlag) ||
                                   ComparablePartCode(filling) != ComparablePartCode(readBack);
    const bool leafChanged =
        turnedOrOtherPart ||
        (asRead && Changed(filling, readBack, filling.reveal, readBack.reveal));
    // Across a curved wall the read-back holds no offset (its position is on the arc), while
    // the placement's holds the opening's point in the wall's frame: only a straight wall's
    // offsets compare. The host cuts from the first face; an opening cut from the second face
    // back across the wall lies in the same place.
    const bool straight = std::fabs(filling.placement.arcAngle) < kArcAngleTolerance;
    const double firstFace = filling.placement.position.y;
    const bool faced = !Differs(firstFace, readBack.position.y) ||
                       (!Differs(firstFace + filling.placement.thickness, readBack.position.y) &&
                        readBack.placement.direction.y < 0.0);
    const bool moved = Changed(filling, readBack, filling.position.x, readBack.position.x) ||
                       Changed(filling, readBack, filling.position.z, readBack.position.z) ||
                       (straight && !faced);
    // A curved wall the file has thicker or thinner moves the face the leaf's reveal counts
    // from: the opening, whose leaf the read-back measures from the file's face, is carried
    // across so that its leaf stands at the host's reveal from the host's face. A leaf within
    // the wall only deeper or shallower in it is carried across the same way.
    const bool faceMoved = !straight && Differs(CurvedFaceShift(filling, readBack, frames), 0.0);
    const bool acrossOnly = !straight && !turnedOrOtherPart &&
                            (!Differs(filling.reveal, readBack.reveal) ||
                             LeafWithinCurvedWall(readBack, frames));
    facts.changed = facts.resized || moved || leafChanged || frames.displaced || faceMoved;
    // What the comparisons do not see the other file changed is written anew.
    const bool editedUnseen = openingEdited && !facts.changed;
    facts.changed = facts.changed || editedUnseen;
    // Only moved, the opening the file holds is carried to the host's place with its leaf.
    // Along a curved wall, where that fails, it is carried with its leaf to where the host has
    // the leaf, at the host's reveal: an opening the other file moved along a chord, whose leaf
    // stands deeper in the wall or out of it, comes back to the arc with it.
    const bool rigid = !leafChanged || acrossOnly;
    const bool withLeaf = !turnedOrOtherPart && !straight && line != nullptr;
    facts.movable = !editedUnseen && (rigid || withLeaf);
    if (facts.changed && !facts.resized && rigid) {
        facts.motion = PlanCarry(filling, builder, relativeTo, readBack, frames, keptPlacement,
                                 &decision);
        if (facts.motion == FillingFacts::Motion::Moved && !straight && line != nullptr) {
            SlideCarryToHostPlace<Kind>(filling, builder, relativeTo, opening, element, frames,
                                        keptPlacement, WrittenLine(*line, relativeTo), &decision);
        }
    }
    // The motion with the leaf takes the leaf the file holds, wherever it is placed: an opening
    // carried so keeps its own shape, and a leaf the open noted is then set where the open read
    // it (PlanLeafAsOpened).
    if (facts.changed && !facts.resized && withLeaf &&
        facts.motion == FillingFacts::Motion::None) {
        facts.motion = PlanCarryWithLeaf<Kind>(filling, builder, relativeTo, opening, element,
                                               readBack, fileFrames, keptPlacement,
                                               WrittenLine(*line, relativeTo), &decision);
    }
    decision.road = ChooseRoad(facts);
    decision.resized = facts.resized;
    if (!asRead) {
        decision.newSets = leafChanged;
        if (!PlanLeafAsOpened<Kind>(filling, builder, relativeTo, opening, element, readBack,
                                    fileFrames, *opened, *line, &decision)) {
            return std::nullopt;
        }
        if (decision.road == FillingRoad::Rewrite) {
            decision.resizeShape =
                OpeningShapeTakesHostSize(opening.GetProductShape(), filling.placement,
                                          filling.outline.Count(), filling.lengthFactor);
        }
        return decision;
    }
    if (decision.road != FillingRoad::Rewrite && line != nullptr) {
        facts.leafFits =
            PlanLeafWhereHostHasIt<Kind>(filling, builder, relativeTo, opening, element, readBack,
                                         frames, keptPlacement, !facts.changed, *line, &decision);
        decision.road = ChooseRoad(facts);
    }
    // Of a leaf only placed elsewhere (along the wall, up, deeper in it) the file's body is kept.
    // The import reads the leaf from its placement, so the file's leaf frame is its placement's
    // and the motion from it to the leaf frame the save writes, applied to that placement, gives
    // that frame: the placement written. Where both frames have the same axes the motion only
    // shifts the body; a leaf turned (another writer's axes, one turned over) is not carried.
    const bool keepable = !facts.resized && !turnedOrOtherPart && frames.leafFrame.IsValid();
    if (decision.road != FillingRoad::Rewrite) {
        decision.leafKeepsBody =
            keepable && decision.leaf == FillingDecision::Leaf::AtFrame &&
            SameAxes(WorldOfPlannedFrame(builder, relativeTo, keptPlacement, filling.lengthFactor,
                                         decision.leafFrame),
                     frames.leafFrame);
        return decision;
    }
    // The kept shape may hold part of the opening's place in its own solid, and the leaf is
    // placed in the opening: the opening's placement and shape and the leaf's placement are
    // written anew together, in the frame of the host's opening. The kept property sets of an
    // unchanged leaf still turn the side of a leaf that opens outward over, and with it the face
    // the reveal is measured from: the leaf is written from the other face, with its side
    // turned back, so that it is read where the host holds it.
    decision.leaf = FillingDecision::Leaf::InOpening;
    decision.newSets = leafChanged;
    decision.resizeShape =
        OpeningShapeTakesHostSize(opening.GetProductShape(), filling.placement,
                                  filling.outline.Count(), filling.lengthFactor);
    decision.leafInOpening = RewrittenLeafFrame(filling, readBack, leafChanged);
    decision.leafKeepsBody =
        keepable &&
        BodyGoesWithLeaf<Kind>(
            filling, relativeTo, opening, element, frames, line,
            WorldOfFrameIn(HostOpeningFrame(filling, builder, relativeTo, keptPlacement),
                           decision.leafInOpening));
    return decision;
}

}  // namespace

template <class Kind>
FillingDecision DecideImported(const typename Kind::Filling& filling, CXExportBuilder& builder,
                               const IFC_Product_Hnd& relativeTo,
                               const IFC_OpeningElement_Hnd& opening,
                               const typename Kind::Element& element,
                               const typename Kind::Filling& readBack, bool keptPlacement,
                               const FileOpeningFrames& frames, const OpeningWallLine* line,
                               bool openingEdited) {
    // A leaf the open noted of an element the host holds as the open made it goes where the
    // open read it, in a straight wall or a curved one, where it reads back there as the host's
    // element.
    if (line != nullptr && frames.leaf != FileOpeningFrames::Leaf::None &&
        frames.leafFrame.IsValid()) {
        if (const std::optional<LocalTran> opened = AsOpenedLeafFrame(filling)) {
            if (std::optional<FillingDecision> decision =
                    WeighImported<Kind>(filling, builder, relativeTo, opening, element, readBack,
                                        keptPlacement, frames, line, &*opened, openingEdited)) {
                return *decision;
            }
        }
    }
    return *WeighImported<Kind>(filling, builder, relativeTo, opening, element, readBack,
                                keptPlacement, frames, line, nullptr, openingEdited);
}

template <class Kind>
FillingDecision DecideWrittenAsHost(const typename Kind::Filling& filling,
                                    const typename Kind::Filling& readBack, bool keptPlacement) {
    FillingDecision decision;
    decision.keptPlacement = keptPlacement;
    decision.road = FillingRoad::Rewrite;
    decision.resized = true;
    decision.leaf = FillingDecision::Leaf::InOpening;
    decision.leafInOpening = RewrittenLeafFrame(filling, readBack, false);
    return decision;
}

template <class Kind>
void FrameLeafAnewAsHost(const typename Kind::Filling& filling, CXExportBuilder& builder,
                         const IFC_Product_Hnd& relativeTo, const typename Kind::Filling& readBack,
                         FillingDecision* decision) {
    decision->leafKeepsBody = false;
    if (decision->road == FillingRoad::Rewrite) {
        decision->leaf = FillingDecision::Leaf::InOpening;
        decision->leafInOpening = RewrittenLeafFrame(filling, readBack, decision->newSets);
        return;
    }
    decision->leaf = FillingDecision::Leaf::AtFrame;
    decision->leafFrame = PlannedWorldFrame(
        HostLeafFrame<Kind>(filling, builder, relativeTo, readBack, decision->keptPlacement));
    decision->leafAtHostFrame = true;
}

template void FrameLeafAnewAsHost<DoorKind>(const CXDoor&, CXExportBuilder&,
                                           const IFC_Product_Hnd&, const CXDoor&,
                                           FillingDecision*);
template void FrameLeafAnewAsHost<WindowKind>(const CXWindow&, CXExportBuilder&,
                                             const IFC_Product_Hnd&, const CXWindow&,
                                             FillingDecision*);
template FillingDecision DecideWrittenAsHost<DoorKind>(const CXDoor&, const CXDoor&, bool);
template FillingDecision DecideWrittenAsHost<WindowKind>(const CXWindow&, const CXWindow&, bool);
template FillingDecision DecideImported<DoorKind>(const CXDoor&, CXExportBuilder&,
                                                  const IFC_Product_Hnd&,
                                                  const IFC_OpeningElement_Hnd&,
                                                  const IFC_Door_Hnd&, const CXDoor&, bool,
                                                  const FileOpeningFrames&,
                                                  const OpeningWallLine*, bool);
template FillingDecision DecideImported<WindowKind>(const CXWindow&, CXExportBuilder&,
                                                    const IFC_Product_Hnd&,
                                                    const IFC_OpeningElement_Hnd&,
                                                    const IFC_Window_Hnd&, const CXWindow&, bool,
                                                    const FileOpeningFrames&,
                                                    const OpeningWallLine*, bool);

}  // namespace filling_export
