// FillingCarry: the rigid motion that takes an opening the file holds, with its leaf, to where
// the host has it, straight or along a curved wall.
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

namespace {

// The plan of an opening carried to openingFrame with what fills it: a leaf placed relative to
// the opening stays so; one placed relative to the opening's former placement gets the same
// relative placement in the opening; any other goes to leafFrame.
void PlanCarriedOpening(const FileOpeningFrames& frames, const PlannedFrame& openingFrame,
                        const PlannedFrame& leafFrame, FillingDecision* plan) {
    using Leaf = FileOpeningFrames::Leaf;
    plan->opening = openingFrame;
    plan->leaf = FillingDecision::Leaf::Stays;
    plan->leafAtHostFrame = false;
    if (frames.leaf == Leaf::InOpeningPlacement) {
        plan->leaf = FillingDecision::Leaf::Reparented;
        plan->reparented = frames.leafPlacement;
    } else if (frames.leaf == Leaf::Elsewhere) {
        plan->leaf = FillingDecision::Leaf::AtFrame;
        plan->leafFrame = leafFrame;
    }
}

// Whether a frame given in the world can be placed relative to the product: its placement's
// frame can be inverted.
bool PlaceableInProduct(const IFC_Product_Hnd& relativeTo) {
    LocalTran parent = PlacementToLocalTran(relativeTo.GetLocalPlacement());
    P3Vector origin;
    P3Vector axis;
    return parent.IsValid() && parent.InverseTransformPoint(P3Vector(), &origin) &&
           parent.InverseTransformDirection(P3Vector::ZAxis, &axis) &&
           parent.InverseTransformDirection(P3Vector::XAxis, &axis);
}

// The opening and its leaf where a carry along a curved wall takes them (world, file units).
struct CarriedFrames {
    LocalTran opening;
    LocalTran leaf;
};

// The level direction (world) along a curved wall's reference arc where it has run arcLength
// (file units) from the wall's start, the way the arc length grows.
P3Vector AlongArc(const OpeningWallLine& line, double arcLength) {
    const P3Vector start = P3Vector(line.direction.x, line.direction.y, 0.0).Normalized();
    const double angle = arcLength / std::fabs(line.radius);
    const double turn = line.radius > 0.0 ? 1.0 : -1.0;
    return start * std::cos(angle) + Cross(P3Vector::ZAxis, start) * (turn * std::sin(angle));
}

// Slides a carried opening and its leaf along the curved wall of line (the wall's line as
// written) and up until the element readAt reads back from them stands where the host has it,
// by the rule of the same value. False when what is read back is not the host's (asHost, a check
// of the construction), or a few slides do not bring it there.
template <class ReadAt, class AsHost>
bool SlideUntilPlaced(const CXOpening& filling, const OpeningWallLine& line, ReadAt readAt,
                      AsHost asHost, CarriedFrames* carried) {
    constexpr int kSlides = 3;
    const double f = filling.lengthFactor;
    for (int slide = 0;; ++slide) {
        OpeningWallLine movedLine = line;
        movedLine.openingFrame = carried->opening;
        movedLine.leafFrame = carried->leaf;
        const auto readBack = readAt(movedLine);
        if (!asHost(readBack)) return false;
        const double along = filling.position.x - readBack.position.x;
        const double up = filling.position.z - readBack.position.z;
        if (!Changed(filling, readBack, filling.position.x, readBack.position.x) &&
            !Changed(filling, readBack, filling.position.z, readBack.position.z)) {
            return true;
        }
        if (slide == kSlides) return false;
        // The import measures the place where the opening's axis crosses the reference arc.
        const double crossing = (readBack.position.x + readBack.width / 2.0) * f;
        const P3Vector offset = AlongArc(line, crossing) * (along * f) + P3Vector::ZAxis * (up * f);
        carried->opening = Shifted(carried->opening, offset);
        carried->leaf = Shifted(carried->leaf, offset);
    }
}

// The same for a door or window, read back as the import reads it and checked as the host's
// element (place, size, reveal and side): a file may frame its leaf off its opening's edge,
// where the host frames it at the edge, and the element stands where its opening does.
template <class Kind>
bool SlideToHostPlace(const typename Kind::Filling& filling, const IFC_OpeningElement_Hnd& opening,
                      const typename Kind::Element& element, const OpeningWallLine& line,
                      CarriedFrames* carried) {
    return SlideUntilPlaced(
        filling, line,
        [&](const OpeningWallLine& at) { return ReadBack<Kind>(filling, opening, element, at); },
        [&](const CXOpening& readBack) { return ReadsAsHost(filling, readBack); }, carried);
}

}  // namespace

template <class Kind>
void SlideCarryToHostPlace(const typename Kind::Filling& filling, CXExportBuilder& builder,
                           const IFC_Product_Hnd& relativeTo, const IFC_OpeningElement_Hnd& opening,
                           const typename Kind::Element& element, const FileOpeningFrames& frames,
                           bool keptPlacement, const OpeningWallLine& line,
                           FillingDecision* decision) {
    const double f = filling.lengthFactor;
    CarriedFrames carried{
        WorldOfPlannedFrame(builder, relativeTo, keptPlacement, f, decision->opening), {}};
    if (decision->leaf == FillingDecision::Leaf::AtFrame) {
        carried.leaf =
            WorldOfPlannedFrame(builder, relativeTo, keptPlacement, f, decision->leafFrame);
    } else {
        // The leaf keeps its frame in the opening as the file has it.
        const std::optional<LeafFrame> inOpening = FrameIn(frames.opening, frames.leafFrame);
        if (!inOpening) return;
        carried.leaf = WorldOfFrameIn(carried.opening, *inOpening);
    }
    if (!SlideToHostPlace<Kind>(filling, opening, element, line, &carried)) return;
    PlanCarriedOpening(frames, PlannedWorldFrame(carried.opening), PlannedWorldFrame(carried.leaf),
                       decision);
}

FillingFacts::Motion PlanCarry(const CXOpening& filling, CXExportBuilder& builder,
                               const IFC_Product_Hnd& relativeTo, const CXOpening& readBack,
                               const FileOpeningFrames& frames, bool keptPlacement,
                               FillingDecision* plan) {
    using Leaf = FileOpeningFrames::Leaf;
    using Motion = FillingFacts::Motion;
    if (!frames.opening.IsValid()) return Motion::None;
    if (frames.leaf == Leaf::Elsewhere && !frames.leafFrame.IsValid()) return Motion::None;
    const double f = filling.lengthFactor;
    const double along = filling.position.x - readBack.position.x;
    P3Vector shift(0.0, 0.0, (filling.position.z - readBack.position.z) * f);
    // Read back elsewhere than the host has it by the rule of the same value, the opening does
    // not stay where it is, however little it moves.
    const bool placed = !Changed(filling, readBack, filling.position.x, readBack.position.x) &&
                        !Changed(filling, readBack, filling.position.z, readBack.position.z);
    if (std::fabs(filling.placement.arcAngle) >= kArcAngleTolerance) {
        // Along a curved wall an opening does not slide: it is written anew. Across it, the
        // face its leaf's reveal counts from, the outer one or for a turned leaf the inner one,
        // moves along the radius through the opening's middle to where the host has that face.
        // Not moved across, but read back less than the host's tolerance from the host's place,
        // it is moved the rest of the way along the arc, where the import measures its place.
        if (Differs(along, 0.0)) return Motion::None;
        const double outward = CurvedFaceShift(filling, readBack, frames);
        const double radius = readBack.placement.radius;
        if (outward != 0.0) {
            const double angle =
                (readBack.position.x + readBack.width / 2.0) / std::fabs(frames.radius);
            const double turn = frames.radius > 0.0 ? 1.0 : -1.0;
            shift.x = outward * f * std::sin(angle);
            shift.y = -outward * f * turn * std::cos(angle);
        } else if (!placed && std::fabs(radius) >= kLengthTolerance) {
            const double angle = (readBack.position.x + readBack.width / 2.0) / std::fabs(radius);
            const double turn = radius > 0.0 ? 1.0 : -1.0;
            shift.x = along * f * std::cos(angle);
            shift.y = along * f * turn * std::sin(angle);
        }
    } else {
        // Across a straight wall the two lines may lie apart: the face the opening enters,
        // which the read-back gives on the file's line, is where the host has that face.
        const CXOpeningPlacement& host = filling.placement;
        const bool fromSecondFace = readBack.placement.direction.y < 0.0;
        // An empty hole keeps the face the host cuts it from.
        if (filling.emptyHole != 0 && (host.segmentAxis.y < 0.0) != fromSecondFace) {
            return Motion::None;
        }
        const double firstFace = -(host.referenceOffset + host.thickness);
        const double across =
            firstFace + (fromSecondFace ? host.thickness : 0.0) - readBack.position.y;
        shift.x = along * f;
        shift.y = across * f;
    }
    PlannedFrame opening;
    PlannedFrame leaf;
    if (!CarriedFrame(frames.opening, readBack.placement, shift, &opening)) return Motion::None;
    if (frames.leaf == Leaf::Elsewhere &&
        !CarriedFrame(frames.leafFrame, readBack.placement, shift, &leaf)) {
        return Motion::None;
    }
    // Where the opening and a leaf carried with it already stand, nothing is written.
    const bool openingStays = SameFrame(
        WorldOfPlannedFrame(builder, relativeTo, keptPlacement, f, opening), frames.openingNow, f);
    const bool leafStays =
        frames.leaf != Leaf::Elsewhere ||
        SameFrame(WorldOfPlannedFrame(builder, relativeTo, keptPlacement, f, leaf),
                  frames.leafNow, f);
    if (placed && openingStays && leafStays) return Motion::InPlace;
    PlanCarriedOpening(frames, opening, leaf, plan);
    return Motion::Moved;
}

template <class Kind>
FillingFacts::Motion PlanCarryWithLeaf(const typename Kind::Filling& filling,
                                       CXExportBuilder& builder, const IFC_Product_Hnd& relativeTo,
                                       const IFC_OpeningElement_Hnd& opening,
                                       const typename Kind::Element& element,
                                       const typename Kind::Filling& readBack,
                                       const FileOpeningFrames& frames, bool keptPlacement,
                                       const OpeningWallLine& line, FillingDecision* plan) {
    using Leaf = FileOpeningFrames::Leaf;
    using Motion = FillingFacts::Motion;
    if (frames.leaf == Leaf::None || !frames.opening.IsValid() || !frames.leafFrame.IsValid()) {
        return Motion::None;
    }
    const CXOpeningPlacement& at = filling.placement;
    const LocalTran hostLeaf =
        HostLeafFrame<Kind>(filling, builder, relativeTo, readBack, keptPlacement);
    // The motion turns the leaf at most by the arc's angle over the slide: a leaf the host
    // frames turned otherwise (from its other end, or upside down) than the file does gives no
    // motion of the opening.
    P3Vector centre;
    if (!at.ArcCentre(&centre)) return Motion::None;
    const double rho = (centre - at.arcStart).Length();
    if (rho < kLengthTolerance) return Motion::None;
    const P3Vector fileX = frames.leafFrame.TransformDirection(P3Vector::XAxis);
    const P3Vector hostX = hostLeaf.TransformDirection(P3Vector::XAxis);
    const P3Vector fileZ = frames.leafFrame.TransformDirection(P3Vector::ZAxis);
    const P3Vector hostZ = hostLeaf.TransformDirection(P3Vector::ZAxis);
    const double turn = std::atan2(Cross(fileX, hostX).Length(), Dot(fileX, hostX));
    const double slide = std::fabs(filling.position.x - readBack.position.x);
    if ((fileZ - hostZ).Length() > kDirectionTolerance || turn > slide / rho + kCarriedTurnSlack)
        return Motion::None;
    // The opening's frame in the file's leaf frame, placed at the host's leaf.
    LocalTran fileLeaf = frames.leafFrame;
    P3Vector origin, zAxis, xAxis;
    if (!fileLeaf.InverseTransformPoint(frames.opening.Origin(), &origin) ||
        !fileLeaf.InverseTransformDirection(frames.opening.TransformDirection(P3Vector::ZAxis),
                                            &zAxis) ||
        !fileLeaf.InverseTransformDirection(frames.opening.TransformDirection(P3Vector::XAxis),
                                            &xAxis)) {
        return Motion::None;
    }
    const LocalPlace openingInLeaf(origin, zAxis, xAxis);
    if (!PlaceableInProduct(relativeTo)) return Motion::None;
    // Turned from the host's leaf no more than the host's allowance for directions, the opening
    // keeps the file's axes: it and its leaf are moved unturned, the leaf onto the host's.
    // Otherwise, or where that does not land, the motion turns them as the host's leaf is turned
    // from the file's. Either is then slid to where the host has the element.
    if (turn <= kDirectionTolerance) {
        const P3Vector toHost = hostLeaf.Origin() - frames.leafFrame.Origin();
        CarriedFrames kept{Shifted(frames.opening, toHost), Shifted(frames.leafFrame, toHost)};
        if (SlideToHostPlace<Kind>(filling, opening, element, line, &kept)) {
            PlanCarriedOpening(frames, PlannedWorldFrame(kept.opening),
                               PlannedWorldFrame(kept.leaf), plan);
            return Motion::Moved;
        }
    }
    CarriedFrames turned{hostLeaf.Combined(&openingInLeaf), hostLeaf};
    if (!SlideToHostPlace<Kind>(filling, opening, element, line, &turned)) return Motion::None;
    PlanCarriedOpening(frames, PlannedWorldFrame(turned.opening), PlannedWorldFrame(turned.leaf),
                       plan);
    return Motion::Moved;
}

void SlideHeldCarryToHostPlace(const CXOpening& hole, CXExportBuilder& builder,
                               const IFC_Wall_Hnd& wall, const IFC_OpeningElement_Hnd& opening,
                               const OpeningWallLine& wallLine, const FileOpeningFrames& frames,
                               FillingDecision* plan) {
    const double f = hole.lengthFactor;
    const IFC_Product_Hnd product(wall.Instance());
    OpeningWallLine line = HostFacedLine(hole, builder, wallLine);
    line.thickness = ReadBackThickness(wallLine, hole.wallThickness);
    line = WrittenLine(line, product);
    CarriedFrames carried{
        WorldOfPlannedFrame(builder, product, plan->keptPlacement, f, plan->opening), LocalTran()};
    const auto readAt = [&](const OpeningWallLine& at) {
        return CXOpening(opening, IFC_LocalPlacement_Hnd(), at, 0.0, 0.0, f, hole.angleFactor);
    };
    const auto asHost = [&](const CXOpening& readBack) {
        return !Differs(hole.position.x, readBack.position.x) &&
               !Differs(hole.position.z, readBack.position.z) &&
               !Differs(hole.width, readBack.width) && !Differs(hole.height, readBack.height);
    };
    if (!SlideUntilPlaced(hole, line, readAt, asHost, &carried)) return;
    PlanCarriedOpening(frames, PlannedWorldFrame(carried.opening), PlannedWorldFrame(carried.leaf),
                       plan);
}

template FillingFacts::Motion PlanCarryWithLeaf<DoorKind>(
    const CXDoor&, CXExportBuilder&, const IFC_Product_Hnd&, const IFC_OpeningElement_Hnd&,
    const IFC_Door_Hnd&, const CXDoor&, const FileOpeningFrames&, bool, const OpeningWallLine&,
    FillingDecision*);
template FillingFacts::Motion PlanCarryWithLeaf<WindowKind>(
    const CXWindow&, CXExportBuilder&, const IFC_Product_Hnd&, const IFC_OpeningElement_Hnd&,
    const IFC_Window_Hnd&, const CXWindow&, const FileOpeningFrames&, bool,
    const OpeningWallLine&, FillingDecision*);

template void SlideCarryToHostPlace<DoorKind>(
    const DoorKind::Filling& filling, CXExportBuilder& builder, const IFC_Product_Hnd& relativeTo,
    const IFC_OpeningElement_Hnd& opening, const DoorKind::Element& element,
    const FileOpeningFrames& frames, bool keptPlacement, const OpeningWallLine& line,
    FillingDecision* decision);
template void SlideCarryToHostPlace<WindowKind>(
    const WindowKind::Filling& filling, CXExportBuilder& builder, const IFC_Product_Hnd& relativeTo,
    const IFC_OpeningElement_Hnd& opening, const WindowKind::Element& element,
    const FileOpeningFrames& frames, bool keptPlacement, const OpeningWallLine& line,
    FillingDecision* decision);

}  // namespace filling_export
