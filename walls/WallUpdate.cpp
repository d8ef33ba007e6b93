// WallUpdate: the comparison of a host wall with the wall read from its IfcWall, and the one
// decision of what a save writes of that IfcWall.
#include "walls/WallUpdate.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "addon/elements/ElementViews.h"
#include "brep/CManSolBRep.h"
#include "exchange/file/FilePrecision.h"
#include "exchange/materials/CMaterialLayers.h"
#include "geometry/IfcPlacementChain.h"
#include "geometry/LocalPlace.h"
#include "geometry/LocalTran.h"
#include "geometry/SameValue.h"
#include "step/values/Tolerances.h"
#include "walls/CXWall.h"
#include "walls/OpenedWallLines.h"
#include "walls/WallPieceMeasures.h"

namespace {

// The only geometry item of the wall's only shape representation; null otherwise.
const CWallGeomRep* SoleGeometry(const CXWall& wall) {
    if (wall.shapeRepCount != 1 || wall.shapeReps[0].geomRepCount != 1) return nullptr;
    return &wall.shapeReps[0].geomReps[0];
}

bool Near(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

// One step of the raster the held file rounds its points on (host units; `factor` file units
// per host unit), where every layer of the wall's set lies on it but for the rounding of the
// file's last decimal: layers each rounded onto it sum to the body's thickness but for up to
// that step. 0 otherwise.
double LayerRoundingStep(const CXWall& read, double factor) {
    const double step = CurrentPointStep();
    if (step == 0.0) return 0.0;
    const IFC_MaterialLayerSetUsage_Hnd usage = read.wall.GetLayerInformation();
    if (!usage.IsLive() ||
        !LayersLieOnRaster(usage.GetForLayerSet(), step, CurrentPointRounding())) {
        return 0.0;
    }
    return step / factor;
}

// The largest magnitude the pieces of the two walls are made from (host units): the farthest
// end, bottom or top of any piece.
double WallReach(const CXWall& a, const CXWall& b) {
    double reach = 0.0;
    for (const CXWall* wall : {&a, &b}) {
        const CWallGeomRep* geometry = SoleGeometry(*wall);
        if (geometry == nullptr) continue;
        for (std::int32_t k = 0; k < geometry->paramCount; ++k) {
            const WallParams& piece = geometry->params[k];
            reach = std::max({reach, std::fabs(piece.BeginX), std::fabs(piece.BeginY),
                              std::fabs(piece.EndX), std::fabs(piece.EndY),
                              std::fabs(piece.BottomZ) + std::fabs(piece.Height)});
        }
    }
    return reach;
}

// The same piece by the rule of the same value: height, thickness, length and arc angle (an
// angle made from ends at reach over the piece's length).
bool SamePiece(const WallParams& a, const WallParams& b, double reach) {
    const double length = std::sqrt(SquaredAxisLength(a));
    const double lever = reach / std::max(length, kLengthTolerance);
    return IsSameValue(a.Height, b.Height, reach) && IsSameValue(a.Thickness, b.Thickness, reach) &&
           IsSameValue(length, std::sqrt(SquaredAxisLength(b)), reach) &&
           IsSameAngle(a.ArcAngle, b.ArcAngle, lever);
}

// The eight values of a cut record that the wall's shape keeps: plane, strip direction and ends.
// The strip of an unlimited cut holds nothing, whatever its ends say.
bool SameCut(const CXCutRecord& a, const CXCutRecord& b, double reach) {
    const bool unlimited = a.IsUnlimited() && b.IsUnlimited();
    const double left[] = {a.planeA, a.planeB, a.planeC, a.planeD, a.nx, a.ny, a.xBegin, a.xEnd};
    const double right[] = {b.planeA, b.planeB, b.planeC, b.planeD, b.nx, b.ny, b.xBegin, b.xEnd};
    const std::size_t count = unlimited ? 6 : std::size(left);
    for (std::size_t k = 0; k < count; ++k) {
        if (!IsSameValue(left[k], right[k], reach)) return false;
    }
    return true;
}

bool SameCuts(const CXWall& a, const CXWall& b, double reach) {
    CXCutRecord mine;
    CXCutRecord theirs;
    const std::int32_t count = a.GetCutRecord(-1, mine);
    if (count != b.GetCutRecord(-1, theirs)) return false;
    for (std::int32_t k = 0; k < count; ++k) {
        a.GetCutRecord(k, mine);
        b.GetCutRecord(k, theirs);
        if (!SameCut(mine, theirs, reach)) return false;
    }
    return true;
}

// The bottom loops of the two B-reps: the same points in the same order.
bool SamePolygon(const CXWall& a, const CXWall& b, double reach) {
    if (a.brep == nullptr || b.brep == nullptr) return a.brep == b.brep;
    const std::int32_t limit = a.brep->vertices.Count();
    for (std::int32_t k = 0; k <= limit; ++k) {
        double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
        const std::int32_t mine = a.brep->GetBottomLoopPoint(k, &ax, &ay);
        if (mine != b.brep->GetBottomLoopPoint(k, &bx, &by)) return false;
        if (mine < 0) return true;
        if (!IsSameValue(ax, bx, reach) || !IsSameValue(ay, by, reach)) return false;
    }
    return true;
}

// The farthest coordinate of the points.
double PointsReach(const PagedArray<P3Vector>& points) {
    double reach = 0.0;
    for (std::int32_t i = 0; i < points.Count(); ++i) {
        const P3Vector& p = points.GetAt(i);
        reach = std::max({reach, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    }
    return reach;
}

// Whether every point of a is, by the rule of the same value, a point of b.
bool PointsFound(const PagedArray<P3Vector>& a, const PagedArray<P3Vector>& b, double reach) {
    for (std::int32_t i = 0; i < a.Count(); ++i) {
        bool found = false;
        for (std::int32_t k = 0; k < b.Count() && !found; ++k) {
            found = IsSamePoint(a.GetAt(i), b.GetAt(k), reach);
        }
        if (!found) return false;
    }
    return true;
}

// Whether the solid of host wall i, which the host gives in the storey, and the faceted solid of
// the IfcWall, placed and taken down to the storey at storeyLevel (host units), stand in the same
// place: each one's every vertex on one of the other's.
bool SameSolid(ElemRecords records, std::int32_t i, const CXWall& read, double lengthFactor,
               double storeyLevel) {
    if (read.brep == nullptr || read.brep->valid == 0) return false;
    Matrix3x4 identity;
    identity.SetIdentity();
    const CManSolBRep solid(records, i, lengthFactor, identity, false);
    if (solid.valid == 0 || solid.vertices.Count() == 0) return false;
    const LocalPlace place(read.brep->origin, read.brep->axis, read.brep->refDirection);
    const LocalTran t(&place);
    PagedArray<P3Vector> placed;
    for (std::int32_t k = 0; k < read.brep->vertices.Count(); ++k) {
        P3Vector point = t.TransformPoint(read.brep->vertices.GetAt(k));
        point.z -= storeyLevel;
        placed.Append(point);
    }
    const double reach = std::max(PointsReach(solid.vertices), PointsReach(placed));
    return PointsFound(solid.vertices, placed, reach) && PointsFound(placed, solid.vertices, reach);
}

// The IfcWall's placement, taken down to the storey, as a frame within the given wall frame
// (file units): the frame of the wall read from the IfcWall (origin at the start of its
// reference line at its bottom, X along the line, Z up) or the host wall's. A shape written for
// the wall frame stands in the placement once taken into that frame. None when a frame is
// missing or cannot be inverted.
std::optional<LocalTran> PlacementInWallFrame(std::optional<LocalTran> wallFrame,
                                              const IFC_Wall_Hnd& wallHnd, double storeyLevel,
                                              double lengthFactor) {
    const LocalTran placement = PlacementToLocalTran(wallHnd.GetLocalPlacement());
    if (!wallFrame || !placement.IsValid()) return std::nullopt;
    const P3Vector lowered = placement.Origin() - P3Vector(0.0, 0.0, storeyLevel * lengthFactor);
    P3Vector origin;
    P3Vector axis;
    P3Vector reference;
    if (!wallFrame->InverseTransformPoint(lowered, &origin) ||
        !wallFrame->InverseTransformDirection(placement.TransformDirection(P3Vector::ZAxis),
                                              &axis) ||
        !wallFrame->InverseTransformDirection(placement.TransformDirection(P3Vector::XAxis),
                                              &reference)) {
        return std::nullopt;
    }
    const LocalPlace place(origin, axis, reference);
    return LocalTran(&place);
}

// Whether the wall is a single piece of some length, whose frame a placement can be measured
// in; straight when asked.
bool HasPieceFrame(const CXWall& wall, bool straight) {
    const CWallGeomRep* geometry = SoleGeometry(wall);
    return geometry != nullptr && geometry->paramCount == 1 &&
           (!straight || std::fabs(geometry->params[0].ArcAngle) <= kIdentityTolerance) &&
           std::sqrt(SquaredAxisLength(geometry->params[0])) > kLengthTolerance;
}

// Whether the wall is a single straight piece of some length, whose frame a placement can be
// measured in, wherever the wall stands.
bool HasStraightFrame(const CXWall& wall) { return HasPieceFrame(wall, true); }

// Whether the host wall of another thickness stands where the wall read from the file does but
// for its line, which lies elsewhere across it: same bottom, same direction, its start moved
// across the wall only. The file's placement then still stands where the wall is: thickening a
// wall moves its line, not the wall.
bool MovedAcrossOnly(const CXWall& host, const CXWall& read) {
    const CWallGeomRep* mine = SoleGeometry(host);
    const CWallGeomRep* theirs = SoleGeometry(read);
    if (mine == nullptr || theirs == nullptr || mine->paramCount != 1 || theirs->paramCount != 1) {
        return false;
    }
    const WallParams& a = mine->params[0];
    const WallParams& b = theirs->params[0];
    const double reach = WallReach(host, read);
    if (IsSameValue(a.Thickness, b.Thickness, reach)) return false;
    if (!IsSameValue(a.BottomZ, b.BottomZ, reach)) return false;
    const std::optional<LocalTran> hostFrame = host.WallFrame();
    const std::optional<LocalTran> readFrame = read.WallFrame();
    if (!hostFrame || !readFrame) return false;
    const P3Vector along = hostFrame->TransformDirection(P3Vector::XAxis);
    const P3Vector theirAlong = readFrame->TransformDirection(P3Vector::XAxis);
    const double lever = reach / std::max(std::sqrt(SquaredAxisLength(a)), kLengthTolerance);
    if (!IsSameDirection(along, theirAlong, lever)) return false;
    const P3Vector shift = (readFrame->Origin() - hostFrame->Origin()) * (1.0 / host.lengthFactor);
    return IsSameValue(Dot(shift, along), 0.0, reach);
}

// Whether the reference line of a straight wall read from a profile at across position a
// (file units) is the one read from the host's own profile, shiftedAcross (file units) to the
// left of it: the same kind and reference offset, and the line that far over. A profile near
// a bound between two readings does not count: the rounding of the written text could tip it.
bool ReadsShiftedLine(double hostAcross, double a, double thickness, std::int32_t layerSense,
                      double shiftedAcross) {
    double hostShift = 0.0, hostOffset = 0.0;
    const std::int32_t kind =
        ClassifyReferenceLine(hostAcross, thickness, layerSense, &hostShift, &hostOffset);
    for (const double nudge : {0.0, -kTipMargin, kTipMargin}) {
        double shift = 0.0, offset = 0.0;
        if (ClassifyReferenceLine(a + nudge, thickness, layerSense, &shift, &offset) != kind ||
            !Near(offset, hostOffset, 2.0 * kTipMargin)) {
            return false;
        }
        if (nudge == 0.0 && !Near(shift, hostShift + shiftedAcross, kComputedRoundOff))
            return false;
    }
    return true;
}

// Whether a frame within the wall frame (file units) has the wall frame's axes: X along the
// wall, Z up, only shifted.
bool IsShiftedWallFrame(const LocalTran& placementInWall) {
    const P3Vector xAxis = placementInWall.TransformDirection(P3Vector::XAxis);
    const P3Vector zAxis = placementInWall.TransformDirection(P3Vector::ZAxis);
    const double mine[] = {xAxis.x, xAxis.y, xAxis.z, zAxis.x, zAxis.y, zAxis.z};
    const double wallFrame[] = {1.0, 0.0, 0.0, 0.0, 0.0, 1.0};
    for (std::size_t k = 0; k < std::size(mine); ++k) {
        if (!Near(mine[k], wallFrame[k], kComputedRoundOff)) return false;
    }
    return true;
}

// Whether a frame within the wall frame (file units) is the wall frame itself: origin (host
// units) and axes within kComputedRoundOff.
bool IsWallFrame(const LocalTran& placementInWall, double lengthFactor) {
    const P3Vector origin = placementInWall.Origin() * (1.0 / lengthFactor);
    return IsShiftedWallFrame(placementInWall) && Near(origin.x, 0.0, kComputedRoundOff) &&
           Near(origin.y, 0.0, kComputedRoundOff) && Near(origin.z, 0.0, kComputedRoundOff);
}

// Whether a new shape of the straight host wall can be written for a placement that lies at
// placementInWall within its frame (file units): the placement only shifted from the frame (a
// base offset or a line beside the placement that the file's shape held), and the profile
// shifted against it reads back the same reference line. Its gables were read in the frame of
// that placement and are written back in it.
bool ShapeFitsPlacement(const CXWall& wall, const LocalTran& placementInWall) {
    if (wall.brep != nullptr || !HasStraightFrame(wall) || !IsShiftedWallFrame(placementInWall)) {
        return false;
    }
    const double f = wall.lengthFactor;
    const double hostAcross = wall.shapeReps[0].profileOffset * f;
    const double across = placementInWall.Origin().y;
    // A placement only raised, lowered or moved along the wall leaves the profile across as
    // the host writes it, read as the host's own.
    if (Near(across / f, 0.0, kComputedRoundOff)) return true;
    return ReadsShiftedLine(hostAcross, hostAcross + across,
                            SoleGeometry(wall)->params[0].Thickness * f,
                            wall.shapeReps[0].layerSense, -across);
}

// Whether a new shape of the curved host wall can be written for a placement that lies at
// placementInWall within its frame (file units): the placement only turned about the vertical
// through the wall's start and lowered or raised from it (a base offset the file's shape held,
// which the profile takes up). A revolved solid shifted along or across would turn about
// another axis: it is written for the wall's frame.
bool RevolvedShapeFitsPlacement(const CXWall& wall, const LocalTran& placementInWall) {
    const P3Vector origin = placementInWall.Origin() * (1.0 / wall.lengthFactor);
    const P3Vector zAxis = placementInWall.TransformDirection(P3Vector::ZAxis);
    return wall.brep == nullptr && HasPieceFrame(wall, false) && !HasStraightFrame(wall) &&
           Near(zAxis.x, 0.0, kComputedRoundOff) && Near(zAxis.y, 0.0, kComputedRoundOff) &&
           Near(zAxis.z, 1.0, kComputedRoundOff) && Near(origin.x, 0.0, kComputedRoundOff) &&
           Near(origin.y, 0.0, kComputedRoundOff);
}

// The IfcWall's placement within the given wall frame, and whether a new shape of the wall can
// be written for it there: straight (measured) or curved.
FilePlacementInFrame MeasureInFrame(const CXWall& wall, std::optional<LocalTran> wallFrame,
                                    const IFC_Wall_Hnd& wallHnd, double storeyLevel,
                                    double lengthFactor, bool straight) {
    FilePlacementInFrame found;
    found.placement = PlacementInWallFrame(wallFrame, wallHnd, storeyLevel, lengthFactor);
    if (!found.placement) return found;
    // The wall's own frame fits whatever its profile: the shape is the one the host writes.
    found.atFrame = IsWallFrame(*found.placement, wall.lengthFactor);
    found.fits = straight ? ShapeFitsPlacement(wall, *found.placement)
                          : RevolvedShapeFitsPlacement(wall, *found.placement);
    return found;
}

// While it lives, the single piece of host wall i stands where the open made it of its IfcWall
// alone: its end taken back as far as the joins of the file's connections moved it, where the
// host wall still lies on the line those joins left it. The wall is then compared with what the
// open made of the file's own digits, not with what the joins made of it. A wall whose start
// the joins moved is not: the host measures its doors and windows from that start, and a wall
// kept where the file has it would carry them off by as much.
class OpenedPieceScope {
public:
    OpenedPieceScope(CXWall& wall, ElemRecords records, std::int32_t i) {
        const std::optional<OpenedWallLine> line = JoinedOpenedLine(GetRecordElemId(records, i));
        if (!line || wall.brep != nullptr || SoleGeometry(wall) == nullptr ||
            SoleGeometry(wall)->paramCount != 1) {
            return;
        }
        double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
        if (!GetWallRefLine(records, i, &x1, &y1, &x2, &y2)) return;
        const P3Vector begin(x1, y1, 0.0);
        const P3Vector end(x2, y2, 0.0);
        const double reach = std::max({begin.Length(), end.Length(), line->fileBegin.Length(),
                                       line->fileEnd.Length()});
        if (line->joinedBegin.x != line->fileBegin.x || line->joinedBegin.y != line->fileBegin.y ||
            !IsSamePoint(begin, line->joinedBegin, reach) ||
            !IsSamePoint(end, line->joinedEnd, reach)) {
            return;
        }
        piece_ = &wall.shapeReps[0].geomReps[0].params[0];
        saved_ = *piece_;
        piece_->EndX += line->fileEnd.x - line->joinedEnd.x;
        piece_->EndY += line->fileEnd.y - line->joinedEnd.y;
    }
    OpenedPieceScope(const OpenedPieceScope&) = delete;
    OpenedPieceScope& operator=(const OpenedPieceScope&) = delete;
    ~OpenedPieceScope() {
        if (piece_ != nullptr) *piece_ = saved_;
    }

private:
    WallParams* piece_ = nullptr;
    WallParams saved_{};
};

}  // namespace

WallComparison CompareWallWithFile(CXWall& wall, const CXWall& read, const IFC_Wall_Hnd& wallHnd,
                                   ElemRecords records, std::int32_t i, double storeyLevel) {
    WallComparison found;
    found.sameMaterial = wall.SameMaterial(read);
    if (wall.brep != nullptr) {
        found.sameShape = SameSolid(records, i, read, wall.lengthFactor, storeyLevel);
        found.samePlacement = found.sameShape;
        return found;
    }
    {
        const OpenedPieceScope opened(wall, records, i);
        found.sameShape = wall.SameShape(read);
        found.samePlacement = wall.SamePlacement(read);
    }
    // A kept shape of a curved wall, a revolved solid written for the file's own frame, goes
    // with its placement: a curved wall keeps or carries a placement only turned about the
    // vertical through its start and raised or lowered from its frame.
    const bool straight = HasStraightFrame(read);
    if (!straight && !HasPieceFrame(read, false)) return found;
    found.movedAcrossOnly = straight && MovedAcrossOnly(wall, read);
    found.inHostFrame =
        MeasureInFrame(wall, wall.WallFrame(), wallHnd, storeyLevel, wall.lengthFactor, straight);
    found.inFileFrame =
        MeasureInFrame(wall, read.WallFrame(), wallHnd, storeyLevel, read.lengthFactor, straight);
    return found;
}

WallUpdate DecideWallUpdate(const WallComparison& found) {
    // Where the wall stands as it did, the file's placement is measured in the host wall's
    // frame; where it moved, in the frame of the wall the file held, to be carried.
    const bool stays = found.samePlacement || found.movedAcrossOnly;
    const FilePlacementInFrame& file = stays ? found.inHostFrame : found.inFileFrame;
    const bool fits = file.placement && (file.atFrame || file.fits);
    const bool writePlacement = !stays || (!found.sameShape && !fits);
    WallUpdate update;
    update.shape = !found.sameShape || (!stays && !fits);
    update.usage = !found.sameMaterial;
    if (fits && !file.atFrame && (update.shape || writePlacement)) update.frame = file.placement;
    update.placement = !writePlacement ? WallPlacementChoice::kKeep
                       : update.frame  ? WallPlacementChoice::kCarry
                                       : WallPlacementChoice::kOwn;
    return update;
}

bool CXWall::SameShape(const CXWall& other) const {
    if (WallShapeKind != other.WallShapeKind) return false;
    const CWallGeomRep* mine = SoleGeometry(*this);
    const CWallGeomRep* theirs = SoleGeometry(other);
    if (mine == nullptr || theirs == nullptr || mine->paramCount != theirs->paramCount) {
        return false;
    }
    const double reach = WallReach(*this, other);
    for (std::int32_t k = 0; k < mine->paramCount; ++k) {
        if (!SamePiece(mine->params[k], theirs->params[k], reach)) return false;
    }
    if (!SameCuts(*this, other, reach)) return false;
    // A trapezoid's end thickness and a polygon's corners live in the footprint alone.
    const bool footprint = WallShapeKind == 3 || WallShapeKind == 4;
    return !footprint || SamePolygon(*this, other, reach);
}

bool CXWall::SameMaterial(const CXWall& other) const {
    if (shapeRepCount != 1 || other.shapeRepCount != 1) return false;
    if (shapeReps[0].compositeIndex != other.shapeReps[0].compositeIndex) return false;
    // A wall the file gives no material has no thickness of one to compare: the host's fill
    // is the one its import chose.
    if (!other.shapeReps[0].layerUsageRead) return true;
    // The host wall's thickness is what the open made of the file's body. Where the file's
    // layers give that body's thickness but for the rounding of the file's values (its last
    // digit, or one step of its raster where the layers lie on it), the host's is compared with
    // the body's; else with the layers'.
    const double reach = WallReach(*this, other);
    const double layers = other.shapeReps[0].profileThickness;
    const CWallGeomRep* read = SoleGeometry(other);
    const double factor = lengthFactor > 0.0 ? lengthFactor : 1.0;
    const double rounding =
        std::max(CurrentFileResolution().length / factor, LayerRoundingStep(other, factor));
    const bool layersAreBody =
        read != nullptr && read->paramCount > 0 &&
        std::fabs(read->params[0].Thickness - layers) <= rounding + SameValueTolerance(reach);
    return IsSameValue(shapeReps[0].profileThickness,
                       layersAreBody ? read->params[0].Thickness : layers, reach);
}

bool CXWall::SamePlacement(const CXWall& other) const {
    const CWallGeomRep* mine = SoleGeometry(*this);
    const CWallGeomRep* theirs = SoleGeometry(other);
    if (mine == nullptr || theirs == nullptr || mine->paramCount != theirs->paramCount) {
        return false;
    }
    const double reach = WallReach(*this, other);
    for (std::int32_t k = 0; k < mine->paramCount; ++k) {
        const WallParams& a = mine->params[k];
        const WallParams& b = theirs->params[k];
        const double left[] = {a.EndX - a.BeginX, a.EndY - a.BeginY, a.BeginX, a.BeginY, a.BottomZ};
        const double right[] = {b.EndX - b.BeginX, b.EndY - b.BeginY, b.BeginX, b.BeginY,
                                b.BottomZ};
        for (std::size_t n = 0; n < std::size(left); ++n) {
            if (!IsSameValue(left[n], right[n], reach)) return false;
        }
    }
    return true;
}
