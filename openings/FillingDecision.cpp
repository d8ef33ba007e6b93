// FillingDecision: the rule for a door, window or opening the file holds, and the facts it
// weighs, taken in memory: the file's records read back as the import reads them, in the frames
// the save weighs.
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

// Whether the opening element read back (measured on the wall's line as the import measures
// it) still has the size and place of the host's opening: width, height, left and lower edge,
// and for an empty hole in a straight wall the face it is cut from.
bool SameOpening(const CXOpening& filling, const CXOpening& readBack) {
    const bool faced =
        filling.emptyHole != 0 && std::fabs(filling.placement.arcAngle) < kArcAngleTolerance;
    return !Changed(filling, readBack, filling.width, readBack.width) &&
           !Changed(filling, readBack, filling.height, readBack.height) &&
           !Changed(filling, readBack, filling.position.x, readBack.position.x) &&
           !Changed(filling, readBack, filling.position.z, readBack.position.z) &&
           (!faced || !Differs(filling.placement.position.y, readBack.position.y));
}

// Whether an element read back from frames the save plans is the host's: place, size, reveal
// and side. A check of the construction, not of a change.
bool ReadsAsHost(const CXOpening& filling, const CXOpening& readBack) {
    return !Differs(filling.position.x, readBack.position.x) &&
           !Differs(filling.position.z, readBack.position.z) &&
           !Differs(filling.width, readBack.width) && !Differs(filling.height, readBack.height) &&
           !Differs(filling.reveal, readBack.reveal) && filling.sideFlag == readBack.sideFlag;
}

// The opening and its leaf where a carry along a curved wall takes them (world, file units).
struct CarriedFrames {
    LocalTran opening;
    LocalTran leaf;
};

// The frame moved by offset, unturned.
LocalTran Shifted(const LocalTran& frame, const P3Vector& offset) {
    return LocalTran(frame.XRow(), frame.YRow(), frame.ZRow(), frame.Origin() + offset);
}

// A world frame (file units) in the frame of an opening (world, file units); none when the
// opening's frame cannot be inverted.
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

// A carry across a curved wall planned in the frame of the wall's line (see PlanCarry), slid
// until the element read back stands where the host has it by the rule of the same value (see
// SlideToHostPlace): an opening whose axis misses the arc's centre reads a little along the wall
// once moved along the radius. Left as planned where the read-back is not the host's element.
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

// Where the host has the leaf (world, file units): framed in the host's opening as the save
// frames it, with the side its property set reads it from.
// The host's opening in the world (file units), placed as the save places it.
LocalTran HostOpeningFrame(const CXOpening& filling, CXExportBuilder& builder,
                           const IFC_Product_Hnd& relativeTo, bool keptPlacement) {
    const double f = filling.lengthFactor;
    const CXOpeningPlacement& at = filling.placement;
    return WorldOfPlannedFrame(
        builder, relativeTo, keptPlacement, f,
        PlannedFrame{PlannedFrame::Space::HostWall, at.position * f, at.direction, at.xAxis});
}

// Whether two frames have the same axes within kAlongLineSine a component: the motion from
// one to the other shifts and turns no more than the round-off of a file's axes (or of a frame
// composed along a curved wall) does, not as another writer's axes for a leaf, or a leaf turned
// over, are turned.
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

// The leaf's frame in an opening written anew from the host's values: where the host frames its
// leaf at the hole's edge. The property sets the file gives an unchanged leaf are kept (newSets
// false), and one that opens outward turns its side over and with it the face the reveal is
// measured from: that leaf is framed from the other face, with its side turned back, so that it
// is read where the host holds it.
LeafFrame RewrittenLeafFrame(const CXFilling& filling, const CXFilling& readBack, bool newSets) {
    if (newSets) return LeafFrameInOpening(filling, filling.sideFlag, false, 0.0);
    const bool outward = readBack.pset != nullptr && readBack.pset->OpensOutward();
    const std::uint8_t side = filling.sideFlag != 0 ? 1 : 0;
    return LeafFrameInOpening(filling, static_cast<std::uint8_t>(outward ? 1 - side : side),
                              outward, 0.0);
}

// Whether the body the file gives the leaf goes with a new placement at leaf (world, file units):
// the motion from the file's leaf frame to it only shifts, and it leaves the leaf where it is or
// takes the leaf's opening, as the file has it, to where the host has the opening (read back on
// the wall as written, the left and lower edges within the host's length tolerance). A file
// draws its leaf's body in its opening; where it frames the leaf elsewhere than the host does in
// its hole (a placement it shares with the wall or the opening, one in the storey with the body
// set off by its segment's Position), that motion would set the body beside the opening.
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

// A leaf placed neither in its opening nor in the opening's placement (in the wall, the storey,
// the building) does not follow its opening, kept or carried: it is to stand where the host has
// it. Of an unchanged element, the leaf the file still holds as the host element was read from
// it is left so, wherever the file frames it in its hole. Otherwise, where it stands there
// already by the rule of the same value (the file's frame, or the frame a carry plans), it is
// left so; elsewhere it is planned there (AtFrame). False when the leaf there would not read
// back, in the opening as the save leaves it, as the host's element.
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

}  // namespace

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

// The leaf of an element the host holds as the open made it goes where the open read it
// (opened, world, file units), whatever the other file or the wall did: left where the save
// leaves it already (by the rule of the same value), placed there otherwise, framed there in an
// opening written anew. The file's body goes with its placement; in an opening written anew a
// leaf whose body is written anew (resized, or its body not standing with its opening at that
// frame, BodyGoesWithLeaf) is framed where the host frames it instead. False when the element would
// not read back from there as the host's element: in the opening as the save leaves it (kept or
// carried), or, in an opening written anew from the host's values, where the leaf does not stand
// in the host leaf's plane (StandsInHostLeafPlane).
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
        // A leaf placed apart from its opening (in the wall, the storey, the building), or on
        // the opening's former placement, which the opening written anew leaves as it is, that
        // the file still holds where the open read it does not move with the opening written
        // anew: it is left as the file has it.
        const std::optional<CXLeafPlace> noted = OpenedLeafPlace(filling);
        const bool apart = frames.leaf == FileOpeningFrames::Leaf::Elsewhere ||
                           frames.leaf == FileOpeningFrames::Leaf::InOpeningPlacement;
        if (apart && frames.leafNow.IsValid() && noted &&
            IsAtOpenedPlace(filling, *noted, frames.leafNow)) {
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

HeldOpening ReadHeldOpening(const CXOpening& hole, CXExportBuilder& builder,
                            const IFC_Wall_Hnd& wall, const IFC_OpeningElement_Hnd& opening,
                            const OpeningWallLine& wallLine) {
    OpeningWallLine line = HostFacedLine(hole, builder, wallLine);
    line.thickness = ReadBackThickness(wallLine, hole.wallThickness);
    // The opening is read while its wall stands as the file has it; reading the frames puts
    // the wall's written placement back.
    FilePlacementScope filePlaced(wall, wallLine.filePlacement);
    HeldOpening held{CXOpening(opening, IFC_LocalPlacement_Hnd(), line, 0.0, 0.0, hole.lengthFactor,
                               hole.angleFactor),
                     ReadFileOpeningFrames(filePlaced, opening, IFC_LocalPlacement_Hnd(),
                                           wallLine.filePlacement, hole.lengthFactor)};
    TakeFileFaces(line, hole.lengthFactor, &held.frames);
    return held;
}

FillingFacts WeighHeldOpening(const CXOpening& hole, const IFC_OpeningElement_Hnd& opening,
                              const HeldOpening& held, bool spare) {
    FillingFacts facts;
    facts.held = true;
    if (spare) {
        facts.changed = held.frames.displaced;
        facts.movable = true;
        return facts;
    }
    facts.changed = !SameOpening(hole, held.readBack) || held.frames.displaced;
    facts.resized = Changed(hole, held.readBack, hole.width, held.readBack.width) ||
                    Changed(hole, held.readBack, hole.height, held.readBack.height);
    facts.movable = hole.emptyHole != 0 && opening.GetProductShape().IsLive();
    return facts;
}

namespace {

// A carry of an opening the file holds across a curved wall, planned in the frame of the wall's
// line, slid as a door's or window's is (SlideCarryToHostPlace): read back, the hole has the
// host's hole's size and, within the host's tolerance, its place. Left as planned otherwise.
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

}  // namespace

FillingFacts DecideHeldOpening(const CXOpening& hole, CXExportBuilder& builder,
                               const IFC_Wall_Hnd& wall, const IFC_OpeningElement_Hnd& opening,
                               const OpeningWallLine& wallLine, bool spare, FillingDecision* plan,
                               FileOpeningFrames* frames) {
    plan->keptPlacement = wallLine.keptPlacement;
    // The opening a lost door or window left stays where it is unless the wall's new placement
    // carries it away.
    if (spare && !wallLine.filePlacement.IsSet()) {
        FillingFacts facts;
        facts.held = true;
        return facts;
    }
    const HeldOpening held = ReadHeldOpening(hole, builder, wall, opening, wallLine);
    FillingFacts facts = WeighHeldOpening(hole, opening, held, spare);
    if (facts.changed && facts.movable && !facts.resized) {
        facts.motion = PlanCarry(hole, builder, IFC_Product_Hnd(wall.Instance()), held.readBack,
                                 held.frames, wallLine.keptPlacement, plan);
        if (facts.motion == FillingFacts::Motion::Moved && !spare &&
            std::fabs(hole.placement.arcAngle) >= kArcAngleTolerance) {
            SlideHeldCarryToHostPlace(hole, builder, wall, opening, wallLine, held.frames, plan);
        }
    }
    *frames = held.frames;
    return facts;
}

template FillingFacts::Motion PlanCarryWithLeaf<DoorKind>(
    const CXDoor&, CXExportBuilder&, const IFC_Product_Hnd&, const IFC_OpeningElement_Hnd&,
    const IFC_Door_Hnd&, const CXDoor&, const FileOpeningFrames&, bool, const OpeningWallLine&,
    FillingDecision*);
template FillingFacts::Motion PlanCarryWithLeaf<WindowKind>(
    const CXWindow&, CXExportBuilder&, const IFC_Product_Hnd&, const IFC_OpeningElement_Hnd&,
    const IFC_Window_Hnd&, const CXWindow&, const FileOpeningFrames&, bool,
    const OpeningWallLine&, FillingDecision*);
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
