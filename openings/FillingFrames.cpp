// FillingFrames: the frames a save of doors, windows and openings weighs and writes.
#include "openings/FillingFrames.h"

#include <algorithm>
#include <cmath>

#include "geometry/IfcPlacementChain.h"
#include "geometry/LocalPlace.h"
#include "openings/FillingKinds.h"
#include "step/values/Tolerances.h"

namespace filling_export {

LeafFrame LeafFrameInOpening(const CXOpening& filling, std::uint8_t side, bool otherFace,
                             double margin) {
    const double f = filling.lengthFactor;
    const double reveal = otherFace ? std::max(0.0, filling.thicknessAtOpening - filling.reveal)
                                    : filling.reveal;
    LeafFrame frame;
    frame.origin.Set(-margin * f, reveal * f, 0.0);
    if (side != 0) {
        frame.origin.Set((filling.width + margin) * f, (filling.thicknessAtOpening - reveal) * f,
                         0.0);
        frame.xAxis.Set(-1.0, 0.0, 0.0);
    }
    if (std::fabs(filling.placement.arcAngle) > kArcAngleTolerance) {
        frame.origin.x -= filling.width * f / 2.0;
    }
    return frame;
}

LeafFrame LeafFrameInKeptOpening(const CXOpening& filling, const CXExportBuilder& builder,
                                 const LocalTran& keptOpening, const LeafFrame& inHostOpening) {
    const double f = filling.lengthFactor;
    const CXOpeningPlacement& at = filling.placement;
    const LocalPlace wallPlace(builder.wallOrigin, builder.wallAxis, builder.wallReference);
    const LocalPlace openingPlace(at.position * f, at.direction, at.xAxis);
    const LocalTran wall(&wallPlace);
    const LocalTran host(&openingPlace);
    LocalTran kept = keptOpening;
    const P3Vector lowered =
        kept.Origin() - P3Vector(0.0, 0.0, builder.storeyLevel * filling.lengthFactor);
    kept = LocalTran(kept.XRow(), kept.YRow(), kept.ZRow(), lowered);
    LeafFrame inKept;
    if (kept.IsValid() &&
        kept.InverseTransformPoint(wall.TransformPoint(host.TransformPoint(inHostOpening.origin)),
                                   &inKept.origin) &&
        kept.InverseTransformDirection(
            wall.TransformDirection(host.TransformDirection(inHostOpening.xAxis)), &inKept.xAxis) &&
        kept.InverseTransformDirection(
            wall.TransformDirection(host.TransformDirection(inHostOpening.zAxis)), &inKept.zAxis)) {
        return inKept;
    }
    return inHostOpening;
}

LocalTran WorldOfFrameIn(const LocalTran& opening, const LeafFrame& frame) {
    const LocalPlace place(frame.origin, frame.zAxis, frame.xAxis);
    return opening.Combined(&place);
}

IFC_LocalPlacement_Hnd WriteLeafPlacement(CXExportBuilder& builder,
                                          const IFC_OpeningElement_Hnd& opening,
                                          const LeafFrame& frame) {
    const IFC_Axis2Placement3D_Hnd axes =
        builder.NewAxis2Placement3DFromVectors(frame.origin, frame.zAxis, frame.xAxis);
    return builder.NewLocalPlacement(IFC_ObjectWithPlacementSelect(opening),
                                     IFC_Axis2Placement(axes));
}

bool SameFrame(const LocalTran& a, const LocalTran& b, double lengthFactor) {
    const P3Vector pairs[4][2] = {
        {a.XRow(), b.XRow()},
        {a.YRow(), b.YRow()},
        {a.ZRow(), b.ZRow()},
        {a.Origin() * (1.0 / lengthFactor), b.Origin() * (1.0 / lengthFactor)}};
    for (const auto& pair : pairs) {
        if ((pair[0] - pair[1]).Length() > kComputedRoundOff) return false;
    }
    return true;
}

bool IsSameLeafPlace(const LocalTran& host, const LocalTran& read, double lengthFactor) {
    const double f = lengthFactor > 0.0 ? lengthFactor : 1.0;
    const P3Vector hostOrigin = host.Origin() * (1.0 / f);
    const P3Vector readOrigin = read.Origin() * (1.0 / f);
    const double reach = std::max(hostOrigin.Length(), readOrigin.Length());
    return IsSameValue(hostOrigin.x, readOrigin.x, reach) &&
           IsSameValue(hostOrigin.y, readOrigin.y, reach) &&
           IsSameDirection(host.TransformDirection(P3Vector::XAxis),
                           read.TransformDirection(P3Vector::XAxis)) &&
           IsSameDirection(host.TransformDirection(P3Vector::ZAxis),
                           read.TransformDirection(P3Vector::ZAxis));
}

// While it lives, the IfcWall holds the placement the file gave it, when the export gave it

FilePlacementScope::FilePlacementScope(const IFC_Wall_Hnd& wall,
                                       const IFC_LocalPlacement_Hnd& filePlacement)
    : wall_(wall), written_(wall.GetLocalPlacement()), swapped_(filePlacement.IsSet()) {
    if (swapped_) wall_.SetLocalPlacement(filePlacement);
}

void FilePlacementScope::Restore() {
    if (swapped_) wall_.SetLocalPlacement(written_);
    swapped_ = false;
}

void TakeFileFaces(const OpeningWallLine& line, double lengthFactor, FileOpeningFrames* frames) {
    if (CurvedOuterFaceRadius(line, lengthFactor, &frames->outerRadius)) {
        frames->outerRadius /= lengthFactor;
        frames->radius = line.radius / lengthFactor;
        frames->thickness = line.bodyThickness > 0.0 ? line.bodyThickness : line.thickness;
    }
}


double ReadBackThickness(const OpeningWallLine& line, double hostThickness) {
    const bool curved = std::fabs(line.radius) >= kLengthTolerance;
    return curved && line.facesKnown && line.bodyThickness > 0.0 ? line.bodyThickness
                                                                  : hostThickness;
}


bool LeafWithinCurvedWall(const CXOpening& readBack, const FileOpeningFrames& frames) {
    return frames.outerRadius > 0.0 && readBack.reveal > kLengthTolerance &&
           readBack.reveal < frames.thickness - kLengthTolerance;
}

double CurvedFaceShift(const CXOpening& filling, const CXOpening& readBack,
                       const FileOpeningFrames& frames) {
    double hostInner = 0.0, hostOuter = 0.0, hostReference = 0.0;
    if (frames.outerRadius <= 0.0 || std::fabs(frames.radius) <= kLengthTolerance ||
        !filling.placement.FaceRadii(&hostInner, &hostOuter, &hostReference)) {
        return 0.0;
    }
    if (filling.emptyHole != 0) return hostOuter - frames.outerRadius;
    if (!LeafWithinCurvedWall(readBack, frames)) return 0.0;
    const double deeper = filling.reveal - readBack.reveal;
    if (filling.sideFlag != 0) {
        return hostInner - (frames.outerRadius - frames.thickness) + deeper;
    }
    return hostOuter - frames.outerRadius - deeper;
}

namespace {

// Whether the placement stands on the given placement: is that placement itself, which it
// shares, or is placed relative to it.
bool PlacedOn(const IFC_LocalPlacement_Hnd& placement, const IFC_LocalPlacement_Hnd& parent) {
    return parent.IsSet() && placement.IsLive() &&
           (placement.Instance() == parent.Instance() ||
            placement.GetPlacementRelTo().Reference().Instance() == parent.Instance());
}

void IntoWallPlacement(CXExportBuilder& builder, const IFC_Product_Hnd& relativeTo,
                       bool keptPlacement, double lengthFactor, P3Vector* position,
                       P3Vector* direction, P3Vector* xAxis) {
    if (!keptPlacement) return;
    // The opening is placed in the host wall's frame; a wall that kept a placement of its own
    // (its base offset or its body beside the axis held by its shape) gets the opening in that
    // placement's frame, so that it stays where the host has it.
    const LocalPlace hostPlace(builder.wallOrigin, builder.wallAxis, builder.wallReference);
    const LocalTran hostFrame(&hostPlace);
    LocalTran wallFrame = PlacementToLocalTran(relativeTo.GetLocalPlacement());
    const P3Vector lowered =
        wallFrame.Origin() - P3Vector(0.0, 0.0, builder.storeyLevel * lengthFactor);
    wallFrame = LocalTran(wallFrame.XRow(), wallFrame.YRow(), wallFrame.ZRow(), lowered);
    if (!wallFrame.IsValid() || SameFrame(hostFrame, wallFrame, lengthFactor)) return;
    P3Vector local;
    P3Vector localDirection;
    P3Vector localX;
    if (wallFrame.InverseTransformPoint(hostFrame.TransformPoint(*position), &local) &&
        wallFrame.InverseTransformDirection(hostFrame.TransformDirection(*direction),
                                            &localDirection) &&
        wallFrame.InverseTransformDirection(hostFrame.TransformDirection(*xAxis), &localX)) {
        *position = local;
        *direction = localDirection;
        *xAxis = localX;
    }
}

}  // namespace

FileOpeningFrames ReadFileOpeningFrames(FilePlacementScope& filePlaced,
                                        const IFC_OpeningElement_Hnd& opening,
                                        const IFC_LocalPlacement_Hnd& leaf,
                                        const IFC_LocalPlacement_Hnd& filePlacement,
                                        double lengthFactor) {
    FileOpeningFrames frames;
    frames.opening = PlacementToLocalTran(opening.GetLocalPlacement());
    frames.leafPlacement = leaf;
    if (!leaf.IsSet()) {
        frames.leaf = FileOpeningFrames::Leaf::None;
    } else if (leaf.IsLive()) {
        const IFC_Instance* parent = leaf.GetPlacementRelTo().Reference().Instance();
        if (parent == opening.Instance()) frames.leaf = FileOpeningFrames::Leaf::InOpening;
        if (parent != nullptr && parent == opening.GetLocalPlacement().Instance()) {
            frames.leaf = FileOpeningFrames::Leaf::InOpeningPlacement;
        }
    }
    if (leaf.IsLive()) frames.leafFrame = PlacementToLocalTran(leaf);
    filePlaced.Restore();
    frames.openingNow = PlacementToLocalTran(opening.GetLocalPlacement());
    if (leaf.IsLive()) frames.leafNow = PlacementToLocalTran(leaf);
    frames.displaced =
        !SameFrame(frames.opening, frames.openingNow, lengthFactor) ||
        (leaf.IsLive() && !SameFrame(frames.leafFrame, frames.leafNow, lengthFactor));
    if (!frames.displaced &&
        (PlacedOn(opening.GetLocalPlacement(), filePlacement) || PlacedOn(leaf, filePlacement))) {
        frames.displaced = !SameFrame(PlacementToLocalTran(filePlacement),
                                      PlacementToLocalTran(filePlaced.Written()), lengthFactor);
    }
    return frames;
}


OpeningWallLine HostFacedLine(const CXOpening& filling, const CXExportBuilder& builder,
                              const OpeningWallLine& wallLine) {
    OpeningWallLine line = wallLine;
    line.thickness = filling.wallThickness;
    const CXOpeningPlacement& host = filling.placement;
    if (!line.facesKnown || std::fabs(host.arcAngle) >= kArcAngleTolerance ||
        line.filePlacement.IsSet()) {
        return line;
    }
    const double f = filling.lengthFactor;
    line.firstFace = -(host.referenceOffset + host.thickness);
    P3Vector hostDirection(builder.wallReference.x, builder.wallReference.y, 0.0);
    if (hostDirection.Length() < kLengthTolerance) return line;
    hostDirection = hostDirection.Normalized();
    const P3Vector fileDirection(line.direction.x, line.direction.y, 0.0);
    if (Cross(hostDirection, fileDirection).Length() > kDirectionTolerance ||
        Dot(hostDirection, fileDirection) <= 0.0) {
        return line;
    }
    const P3Vector apart(builder.wallOrigin.x - line.start.x, builder.wallOrigin.y - line.start.y,
                         0.0);
    if (std::fabs(Dot(apart, fileDirection)) > kLengthTolerance * f) return line;
    line.start.x += apart.x;
    line.start.y += apart.y;
    return line;
}

OpeningWallLine WrittenLine(const OpeningWallLine& line, const IFC_Product_Hnd& wall) {
    if (!line.filePlacement.IsSet()) return line;
    OpeningWallLine carried = line;
    carried.filePlacement = IFC_LocalPlacement_Hnd();
    if (line.writtenLine) {
        carried.start = line.writtenLine->start;
        carried.direction = line.writtenLine->direction;
        return carried;
    }
    LocalTran file = PlacementToLocalTran(line.filePlacement);
    const LocalTran written = PlacementToLocalTran(wall.GetLocalPlacement());
    P3Vector start, direction;
    if (!file.IsValid() || !written.IsValid() || !file.InverseTransformPoint(line.start, &start) ||
        !file.InverseTransformDirection(line.direction, &direction)) {
        return line;
    }
    carried.start = written.TransformPoint(start);
    carried.direction = written.TransformDirection(direction);
    return carried;
}


namespace {

// The planned frame's origin, Z and X axes in the frame of the product's placement; false when
// that cannot be inverted. A frame in the host wall's frame is taken into the wall's kept
// placement, when it kept one.
bool InProductFrame(CXExportBuilder& builder, const IFC_Product_Hnd& relativeTo,
                    bool keptPlacement, double lengthFactor, PlannedFrame* frame) {
    if (frame->space == PlannedFrame::Space::HostWall) {
        IntoWallPlacement(builder, relativeTo, keptPlacement, lengthFactor, &frame->origin,
                          &frame->zAxis, &frame->xAxis);
        return true;
    }
    LocalTran parent = PlacementToLocalTran(relativeTo.GetLocalPlacement());
    const PlannedFrame world = *frame;
    return parent.IsValid() && parent.InverseTransformPoint(world.origin, &frame->origin) &&
           parent.InverseTransformDirection(world.zAxis, &frame->zAxis) &&
           parent.InverseTransformDirection(world.xAxis, &frame->xAxis);
}

}  // namespace

PlannedFrame PlannedWorldFrame(const LocalTran& world) {
    PlannedFrame frame;
    frame.space = PlannedFrame::Space::World;
    frame.origin = world.Origin();
    frame.zAxis = world.TransformDirection(P3Vector::ZAxis);
    frame.xAxis = world.TransformDirection(P3Vector::XAxis);
    return frame;
}

LocalTran WorldOfPlannedFrame(CXExportBuilder& builder, const IFC_Product_Hnd& relativeTo,
                              bool keptPlacement, double lengthFactor, const PlannedFrame& frame) {
    if (frame.space == PlannedFrame::Space::World) {
        const LocalPlace place(frame.origin, frame.zAxis, frame.xAxis);
        return LocalTran(&place);
    }
    PlannedFrame inWall = frame;
    InProductFrame(builder, relativeTo, keptPlacement, lengthFactor, &inWall);
    const LocalPlace place(inWall.origin, inWall.zAxis, inWall.xAxis);
    return PlacementToLocalTran(relativeTo.GetLocalPlacement()).Combined(&place);
}

IFC_LocalPlacement_Hnd WritePlannedFrame(CXExportBuilder& builder,
                                         const IFC_Product_Hnd& relativeTo, bool keptPlacement,
                                         double lengthFactor, const PlannedFrame& frame) {
    PlannedFrame local = frame;
    if (!InProductFrame(builder, relativeTo, keptPlacement, lengthFactor, &local)) {
        return IFC_LocalPlacement_Hnd();
    }
    const IFC_Axis2Placement3D_Hnd axes =
        builder.NewAxis2Placement3DFromVectors(local.origin, local.zAxis, local.xAxis);
    return builder.NewLocalPlacement(IFC_ObjectWithPlacementSelect(relativeTo),
                                     IFC_Axis2Placement(axes));
}

bool CarriedFrame(const LocalTran& fileFrame, const CXOpeningPlacement& fileLine,
                  const P3Vector& shift, PlannedFrame* carried) {
    const LocalPlace linePlace(fileLine.wallStart, P3Vector::ZAxis, fileLine.wallDirection);
    LocalTran line(&linePlace);
    carried->space = PlannedFrame::Space::HostWall;
    if (!line.InverseTransformPoint(fileFrame.Origin(), &carried->origin) ||
        !line.InverseTransformDirection(fileFrame.TransformDirection(P3Vector::ZAxis),
                                        &carried->zAxis) ||
        !line.InverseTransformDirection(fileFrame.TransformDirection(P3Vector::XAxis),
                                        &carried->xAxis)) {
        return false;
    }
    carried->origin = carried->origin + shift;
    return true;
}

}  // namespace filling_export
