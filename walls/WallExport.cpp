// WallExport: a host wall written as an IfcWall with its layer-set usage, round-trip values,
// connections, doors and windows, or the IfcWall it was read from brought up to date.
#include "walls/WallExport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "addon/elements/Attributes.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/ui/CXOptions.h"
#include "addon/ui/OptionUnitFactors.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/CXElementRegistry.h"
#include "exchange/CXExportBuilder.h"
#include "exchange/ElementParams.h"
#include "exchange/ExportIdentity.h"
#include "exchange/GlobalId.h"
#include "exchange/ExportRelations.h"
#include "exchange/FI2File.h"
#include "exchange/LayerSetExport.h"
#include "exchange/drivers/SpatialExport.h"
#include "exchange/FilePrecision.h"
#include "geometry/IfcPlacementChain.h"
#include "geometry/LocalPlace.h"
#include "geometry/LocalTran.h"
#include "step/values/IFC_AggrIter.h"
#include "walls/CXWall.h"
#include "walls/DoorWindowExport.h"
#include "walls/WallConnections.h"

namespace {

constexpr std::uint32_t kSolidWall = 1;
constexpr std::uint32_t kLayeredWall = 2;
// Below this an area or a volume counts as none; lengths, heights and cut values of two walls
// within it are the same.
constexpr double kMeasureTolerance = 1e-5;
// Placements agree only closer than this, or than the file's precision leaves them.
constexpr double kPlacementTolerance = 1e-12;
// A placement read from a file is the frame of its wall closer than this (host units, and the
// components of its axes).
constexpr double kFrameTolerance = 1e-9;
// Profile thicknesses must be equal: only the rounding of a thickness measured between two
// faces, or of the file's values and their unit, is no difference.
constexpr double kThicknessRounding = 1e-12;

// The only geometry item of the wall's only shape representation; null otherwise.
const CWallGeomRep* SoleGeometry(const CXWall& wall) {
    if (wall.shapeRepCount != 1 || wall.shapeReps[0].geomRepCount != 1) return nullptr;
    return &wall.shapeReps[0].geomReps[0];
}

bool Near(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

double SquaredLength(const WallParams& piece) {
    const double dx = piece.EndX - piece.BeginX;
    const double dy = piece.EndY - piece.BeginY;
    return dx * dx + dy * dy;
}

bool SamePiece(const WallParams& a, const WallParams& b) {
    return Near(a.Height, b.Height, kMeasureTolerance) &&
           Near(a.Thickness, b.Thickness, kMeasureTolerance) &&
           Near(SquaredLength(a), SquaredLength(b), kMeasureTolerance) &&
           Near(a.ArcAngle, b.ArcAngle, kMeasureTolerance);
}

// The eight values of a cut record that the wall's shape keeps: plane, strip direction and ends.
// The strip of an unlimited cut holds nothing, whatever its ends say.
bool SameCut(const CXCutRecord& a, const CXCutRecord& b) {
    const bool unlimited = a.IsUnlimited() && b.IsUnlimited();
    const double left[] = {a.planeA, a.planeB, a.planeC, a.planeD, a.nx, a.ny, a.xBegin, a.xEnd};
    const double right[] = {b.planeA, b.planeB, b.planeC, b.planeD, b.nx, b.ny, b.xBegin, b.xEnd};
    const std::size_t count = unlimited ? 6 : std::size(left);
    for (std::size_t k = 0; k < count; ++k) {
        if (!Near(left[k], right[k], kMeasureTolerance)) return false;
    }
    return true;
}

bool SameCuts(const CXWall& a, const CXWall& b) {
    CXCutRecord mine;
    CXCutRecord theirs;
    const std::int32_t count = a.GetCutRecord(-1, mine);
    if (count != b.GetCutRecord(-1, theirs)) return false;
    for (std::int32_t k = 0; k < count; ++k) {
        a.GetCutRecord(k, mine);
        b.GetCutRecord(k, theirs);
        if (!SameCut(mine, theirs)) return false;
    }
    return true;
}

// The bottom loops of the two B-reps: the same points in the same order.
bool SamePolygon(const CXWall& a, const CXWall& b) {
    if (a.brep == nullptr || b.brep == nullptr) return a.brep == b.brep;
    const std::int32_t limit = a.brep->vertices.Count();
    for (std::int32_t k = 0; k <= limit; ++k) {
        double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;
        const std::int32_t mine = a.brep->GetBottomLoopPoint(k, &ax, &ay);
        if (mine != b.brep->GetBottomLoopPoint(k, &bx, &by)) return false;
        if (mine < 0) return true;
        if (!Near(ax, bx, kMeasureTolerance) || !Near(ay, by, kMeasureTolerance)) return false;
    }
    return true;
}

template <class T>
xL<T> EmptyList() {
    xL<T> list;
    list.MakeEmpty();
    return list;
}

IFC_MeasureValue RealValue(double value) {
    IFC_MeasureValue measure;
    measure.InitNumericMeasureCell(IFC_Number(value));
    return measure;
}

IFC_MeasureValue CountValue(std::int32_t count) {
    IFC_MeasureValue measure;
    measure.InitIntegerCell(count);
    return measure;
}

void AddProperty(IFC_File& file, xL<IFC_Property_Hnd>& members, const char* name,
                 const IFC_MeasureValue& value) {
    members.Add(NewSimpleProperty(file, IFC_String(std::string_view(name)), value));
}

// The points of the bottom loop of the wall's B-rep that it has, moved from the wall frame
// (origin at the piece's start, x along it) into plan coordinates, where the host keeps a
// polygonal wall's points: counterclockwise, from the point nearest the start of the piece.
std::vector<P3Vector> PlanPolygon(const CXWall& wall, const WallParams& piece) {
    std::vector<P3Vector> points;
    double x = 0.0;
    double y = 0.0;
    const std::int32_t pairs = wall.GetPolygonPoint(-1, &x, &y);
    if (pairs <= 0) return points;
    const double length = std::sqrt(SquaredLength(piece));
    const double dx = length > 0.0 ? (piece.EndX - piece.BeginX) / length : 1.0;
    const double dy = length > 0.0 ? (piece.EndY - piece.BeginY) / length : 0.0;
    points.reserve(static_cast<std::size_t>(pairs));
    for (std::int32_t k = 0; k < pairs; ++k) {
        if (wall.GetPolygonPoint(k, &x, &y) != k) continue;
        points.emplace_back(piece.BeginX + x * dx - y * dy, piece.BeginY + x * dy + y * dx, 0.0);
    }
    double twiceArea = 0.0;
    std::size_t nearest = 0;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const P3Vector& p = points[k];
        const P3Vector& q = points[(k + 1) % points.size()];
        twiceArea += p.x * q.y - q.x * p.y;
    }
    if (twiceArea < 0.0) std::reverse(points.begin(), points.end());
    const auto distance = [&](const P3Vector& p) {
        return std::hypot(p.x - piece.BeginX, p.y - piece.BeginY);
    };
    for (std::size_t k = 1; k < points.size(); ++k) {
        if (distance(points[k]) < distance(points[nearest]) - kMeasureTolerance) nearest = k;
    }
    std::rotate(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(nearest),
                points.end());
    return points;
}

// The host wall's GlobalId, or a new one where an element this export already wrote or kept
// went out under it (walls whose file GlobalIds the host kept alike, a wall copied in the host):
// no GlobalId is written twice.
IFC_String UnusedGlobalId(const CXExportBuilder& builder, ElemRecords records, std::int32_t i) {
    IFC_String globalId = GetElementGlobalId(records, i);
    std::uint64_t digest = 0;
    if (globalId.IsSet() && builder.exportedDigests.Find(globalId.Text(), &digest)) {
        return NewGlobalId();
    }
    return globalId;
}

// The new-wall road: shape, placement, properties, usage, quantities and identity of a wall
// that the file does not hold yet, written and linked to the host wall. False, nothing of the
// wall written, without shape.
bool WriteNewWall(CXWall& wall, CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                  const IFC_LocalPlacement_Hnd& storeyPlacement, xL<IFC_Obj_Hnd>& storeyObjects,
                  IFC_Wall_Hnd& wallHnd) {
    // A wall joined in the file on a line beside the host's is written on that line.
    const std::optional<LocalTran> onFileLine = NotedFileLineFrame(records, i);
    const LocalTran* placementInWall = onFileLine ? &*onFileLine : nullptr;
    IFC_ProductShape_Hnd shape;
    if (!wall.MakeProductShape(shape, builder, placementInWall).IsLive()) return false;
    IFC_LocalPlacement_Hnd placement;
    wall.MakeLocalPlacement(placement, builder, storeyPlacement, placementInWall);
    xL<xP> properties = EmptyList<xP>();
    ExportElementParamsIfEnabled(*builder.GetFile(), properties, records, i);
    IFC_MaterialLayerSetUsage_Hnd usage;
    std::uint32_t wallType = kSolidWall;
    wall.MakeLayerSetUsage(usage, builder, wallType);
    double area = IFC_Real::kUnset;
    double volume = IFC_Real::kUnset;
    if (GetOptionAreaVolume()) {
        // The answer is not needed: whatever was calculated is written.
        wall.GetAreaAndVolume(records, i, &area, &volume, AreaUnitFactor, VolumeUnitFactor);
    }
    wall.WriteIfcWall(wallHnd, builder, UnusedGlobalId(builder, records, i), shape, placement,
                      usage, properties, wallType, area, volume);
    ExportWallConnections(builder, records, i, wallHnd);
    storeyObjects.Add(IFC_Obj_Hnd(wallHnd.Instance()));
    RegisterElement(records, i, wallHnd);
    return true;
}

// Whether every point of a lies within the tolerance of a point of b.
bool PointsFound(const PagedArray<P3Vector>& a, const PagedArray<P3Vector>& b) {
    for (std::int32_t i = 0; i < a.Count(); ++i) {
        bool found = false;
        for (std::int32_t k = 0; k < b.Count() && !found; ++k) {
            found = (a.GetAt(i) - b.GetAt(k)).Length() <= kMeasureTolerance;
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
    return PointsFound(solid.vertices, placed) && PointsFound(placed, solid.vertices);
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
           (!straight || std::fabs(geometry->params[0].ArcAngle) <= kPlacementTolerance) &&
           std::sqrt(SquaredLength(geometry->params[0])) > kMeasureTolerance;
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
    if (mine == nullptr || theirs == nullptr || mine->paramCount != 1 ||
        theirs->paramCount != 1) {
        return false;
    }
    const WallParams& a = mine->params[0];
    const WallParams& b = theirs->params[0];
    if (Near(a.Thickness, b.Thickness, kMeasureTolerance)) return false;
    if (!Near(a.BottomZ, b.BottomZ, kMeasureTolerance)) return false;
    const std::optional<LocalTran> hostFrame = host.WallFrame();
    const std::optional<LocalTran> readFrame = read.WallFrame();
    if (!hostFrame || !readFrame) return false;
    const P3Vector along = hostFrame->TransformDirection(P3Vector::XAxis);
    const P3Vector theirAlong = readFrame->TransformDirection(P3Vector::XAxis);
    if ((along - theirAlong).Length() > kMeasureTolerance) return false;
    const P3Vector shift = (readFrame->Origin() - hostFrame->Origin()) * (1.0 / host.lengthFactor);
    return std::fabs(Dot(shift, along)) <= kMeasureTolerance;
}

// Whether the reference line of a straight wall read from a profile at across position a
// (file units) is the one read from the host's own profile, shiftedAcross (file units) to the
// left of it: the same kind and reference offset, and the line that far over. A profile near
// a bound between two readings does not count: the rounding of the written text could tip it.
bool ReadsShiftedLine(double hostAcross, double a, double thickness, std::int32_t layerSense,
                      double shiftedAcross) {
    constexpr double kNudge = 1e-7;
    double hostShift = 0.0, hostOffset = 0.0;
    const std::int32_t kind =
        ClassifyReferenceLine(hostAcross, thickness, layerSense, &hostShift, &hostOffset);
    for (const double nudge : {0.0, -kNudge, kNudge}) {
        double shift = 0.0, offset = 0.0;
        if (ClassifyReferenceLine(a + nudge, thickness, layerSense, &shift, &offset) != kind ||
            !Near(offset, hostOffset, 2.0 * kNudge)) {
            return false;
        }
        if (nudge == 0.0 && !Near(shift, hostShift + shiftedAcross, kFrameTolerance)) return false;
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
        if (!Near(mine[k], wallFrame[k], kFrameTolerance)) return false;
    }
    return true;
}

// Whether a frame within the wall frame (file units) is the wall frame itself: origin (host
// units) and axes within kFrameTolerance.
bool IsWallFrame(const LocalTran& placementInWall, double lengthFactor) {
    const P3Vector origin = placementInWall.Origin() * (1.0 / lengthFactor);
    return IsShiftedWallFrame(placementInWall) && Near(origin.x, 0.0, kFrameTolerance) &&
           Near(origin.y, 0.0, kFrameTolerance) && Near(origin.z, 0.0, kFrameTolerance);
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
    if (Near(across / f, 0.0, kFrameTolerance)) return true;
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
           Near(zAxis.x, 0.0, kFrameTolerance) && Near(zAxis.y, 0.0, kFrameTolerance) &&
           Near(zAxis.z, 1.0, kFrameTolerance) && Near(origin.x, 0.0, kFrameTolerance) &&
           Near(origin.y, 0.0, kFrameTolerance);
}

// The synchronize road: the IfcWall the host wall was read from gets a new shape, usage or
// placement only where the host wall differs from it, and new connections when anything
// changed. A trapezoid or polygonal wall, written as faces in its own frame, is compared by its
// solid where it stands: the same solid keeps shape and placement, another one gets both. Both
// are compared on the storey. placementKept tells whether the IfcWall's placement is one the
// file gave it, kept or carried with the wall, rather than the host wall's frame.
// False, the IfcWall as it was, when a changed shape cannot be made.
bool UpdateWall(CXWall& wall, CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                const IFC_LocalPlacement_Hnd& storeyPlacement, const IFC_Wall_Hnd& wallHnd,
                const CXWall& read, bool* placementKept) {
    const bool faceted = wall.brep != nullptr;
    const bool sameShape =
        faceted ? SameSolid(records, i, read, wall.lengthFactor, builder.storeyLevel)
                : wall.SameShape(read);
    const bool samePlacement = faceted ? sameShape : wall.SamePlacement(read);
    // The file's placement may stand apart from the wall's frame (a base offset or a body beside
    // the line held by the shape): a straight wall keeps it where the wall stands (a thicker
    // wall only moves its line across) and carries it with a wall that moved, and a shape
    // written anew is written for it, so that what the file places relative to the wall stays.
    // Where no such shape can be written, the wall gets its own frame as placement and a shape
    // for it. A kept shape of a curved wall, a revolved solid written for the file's own frame,
    // goes with its placement: a curved wall keeps or carries a placement only turned about the
    // vertical through its start and raised or lowered from its frame.
    const bool measured = !faceted && HasStraightFrame(read);
    const bool keep = samePlacement || (measured && MovedAcrossOnly(wall, read));
    const bool curved = !faceted && !measured && HasPieceFrame(read, false);
    std::optional<LocalTran> placementInWall;
    if (measured || curved) {
        placementInWall =
            keep ? PlacementInWallFrame(wall.WallFrame(), wallHnd, builder.storeyLevel,
                                        wall.lengthFactor)
                 : PlacementInWallFrame(read.WallFrame(), wallHnd, builder.storeyLevel,
                                        read.lengthFactor);
    }
    // The wall's own frame fits whatever its profile: the shape is the one the host writes.
    const bool atFrame = placementInWall && IsWallFrame(*placementInWall, wall.lengthFactor);
    const bool fits = atFrame || (placementInWall &&
                                  (measured ? ShapeFitsPlacement(wall, *placementInWall)
                                            : RevolvedShapeFitsPlacement(wall, *placementInWall)));
    const LocalTran* offset = fits && !atFrame ? &*placementInWall : nullptr;
    const bool writeShape = !sameShape || (!keep && !fits);
    const bool writePlacement = !keep || (!sameShape && !fits);
    bool changed = writeShape || writePlacement;
    *placementKept = !writePlacement || offset != nullptr;
    if (writeShape) {
        IFC_ProductShape_Hnd shape;
        if (!wall.MakeProductShape(shape, builder, offset).IsLive()) return false;
        wallHnd.SetProductShape(shape);
    }
    if (!wall.SameMaterial(read)) {
        IFC_MaterialLayerSetUsage_Hnd usage;
        std::uint32_t wallType = kSolidWall;
        wall.MakeLayerSetUsage(usage, builder, wallType);
        wallHnd.SetGenericType(wallType);
        wallHnd.SetLayerInformation(usage);
        changed = true;
    }
    if (writePlacement) {
        IFC_LocalPlacement_Hnd placement;
        wallHnd.SetLocalPlacement(
            wall.MakeLocalPlacement(placement, builder, storeyPlacement, offset));
    }
    if (changed) ExportWallConnections(builder, records, i, wallHnd);
    return true;
}

// Whether a host element is linked to the instance, of whatever type.
bool IsClaimed(const IFC_Root_Hnd& handle) {
    std::int32_t type = 0;
    std::uint32_t key = 0;
    return FindElementKeyAnyType(handle, &type, &key);
}

// The host wins a synchronize: an opening of the IfcWall that no host element claims, neither
// itself nor an element that fills it, is marked deleted with what fills it. An opening that
// never became a host element (skipped) stays as it is.
void MarkUnclaimedOpenings(CXExportBuilder& builder, const IFC_Wall_Hnd& wallHnd,
                           const std::unordered_set<const IFC_Instance*>& skipped) {
    for (IFC_IBag<IFC_RelVoidsElem_Hnd> it(wallHnd.GetHasOpenings()); it.HasCurrent(); it.Next()) {
        IFC_RelVoidsElem_Hnd voids;
        it.Current(voids);
        const IFC_OpeningElement_Hnd opening = voids.GetRelatedOpeningElement();
        if (!opening.IsLive() || IsClaimed(opening)) continue;
        if (skipped.count(opening.Instance()) != 0) continue;
        std::vector<IFC_BuildingElement_Hnd> fillings;
        bool claimed = false;
        for (IFC_IBag<IFC_RelFillsElement_Hnd> f(opening.GetHasFillings()); f.HasCurrent();
             f.Next()) {
            IFC_RelFillsElement_Hnd fills;
            f.Current(fills);
            const IFC_BuildingElement_Hnd filling = fills.GetRelatedBuildingElement();
            if (!filling.IsLive()) continue;
            claimed = claimed || IsClaimed(filling);
            fillings.push_back(filling);
        }
        if (claimed) continue;
        MarkObjectDeleted(builder, IFC_Obj_Hnd(opening.Instance()));
        for (const IFC_BuildingElement_Hnd& filling : fillings) {
            MarkObjectDeleted(builder, IFC_Obj_Hnd(filling.Instance()));
        }
    }
}

const bool kWallExporterInstalled = [] {
    InstallElementExporter(WallTypeId(), &ExportWall);
    return true;
}();

}  // namespace

std::int16_t ExportWall(CXExportBuilder& builder, ElemRecords records, std::int32_t i,
                        const IFC_BldgStorey_Hnd& storey, xL<IFC_Obj_Hnd>& storeyObjects) {
    const IFC_LocalPlacement_Hnd storeyPlacement =
        storey.IsLive() ? storey.GetLocalPlacement() : IFC_LocalPlacement_Hnd();
    CXWall wall(records, i, 1, storeyPlacement, LengthUnitFactor, AngleUnitFactor);
    if (wall.IsSimple == 0) return kWallNotExported;
    const IFC_Root_Hnd linked = FindElementHandle(WallTypeId(), GetRecordElemId(records, i));
    IFC_Wall_Hnd wallHnd;
    // The openings of an IfcWall read before are measured on its line as the import read them.
    OpeningWallLine wallLine;
    wallLine.radius = wall.WallRadius;
    // The openings reading the IfcWall skips, taken before this export adds any.
    std::unordered_set<const IFC_Instance*> skipped;
    if (linked.IsKindOf(IFC_Wall_Hnd::kEntityCode)) {
        wallHnd = IFC_Wall_Hnd(linked.Instance());
        for (const IFC_Instance* opening : OpeningsReadingSkips(wallHnd)) skipped.insert(opening);
        CXWall read(wallHnd, 1, wall.lengthFactor, wall.angleFactor);
        read.LowerToStorey(builder.storeyLevel);
        bool placementKept = false;
        const IFC_LocalPlacement_Hnd filePlacement = wallHnd.GetLocalPlacement();
        const IFC_ProductShape_Hnd fileShape = wallHnd.GetProductShape();
        if (!UpdateWall(wall, builder, records, i, storeyPlacement, wallHnd, read,
                        &placementKept)) {
            return kWallNotExported;
        }
        wallLine = read.OpeningLine(0.0);
        wallLine.keptPlacement = placementKept;
        if (filePlacement.Instance() != wallHnd.GetLocalPlacement().Instance()) {
            wallLine.filePlacement = filePlacement;
        } else if (fileShape.Instance() != wallHnd.GetProductShape().Instance()) {
            // A new shape in the file's placement (a thicker or higher wall) moves the faces the
            // openings are cut from: they are measured on the wall as written, where the next
            // import reads them, so that a hole that stays where it is keeps its records.
            CXWall written(wallHnd, 1, wall.lengthFactor, wall.angleFactor);
            if (written.FirstPiece() != nullptr) {
                written.LowerToStorey(builder.storeyLevel);
                wallLine = written.OpeningLine(0.0);
                wallLine.keptPlacement = placementKept;
            }
        }
    } else if (!WriteNewWall(wall, builder, records, i, storeyPlacement, storeyObjects, wallHnd)) {
        return kWallNotExported;
    }
    // The openings are placed in the host wall's frame, and written in the frame of the
    // placement the IfcWall has.
    wall.SetPlacementBlock(builder);
    // The openings of the IfcWall left without their door or window, which one of the host's
    // may fill again.
    SpareOpenings spare;
    if (linked.IsSet()) spare = SpareOpenings(wallHnd, skipped);
    wall.ExportWindows(builder, wallHnd, storeyObjects, wallLine, spare);
    wall.ExportDoors(builder, wallHnd, storeyObjects, wallLine, spare);
    if (linked.IsSet()) MarkUnclaimedOpenings(builder, wallHnd, skipped);
    return 0;
}

IFC_MaterialLayerSetUsage_Hnd& CXWall::MakeLayerSetUsage(IFC_MaterialLayerSetUsage_Hnd& usage,
                                                         CXExportBuilder& builder,
                                                         std::uint32_t& wallType) const {
    usage = IFC_MaterialLayerSetUsage_Hnd();
    wallType = kSolidWall;
    if (shapeRepCount < 1) return usage;
    const CWallShapeRep& shapeRep = shapeReps[0];
    char name[kAttributeNameSize] = {};
    GetCompositeOrFillName(shapeRep.compositeIndex, name);
    if (name[0] == '\0') {
        std::snprintf(name, sizeof name, "MissWallFill (%d)",
                      static_cast<int>(shapeRep.compositeIndex));
    }
    const IFC_MaterialLayerSet_Hnd layerSet = SharedLayerSet(
        builder, shapeRep.compositeIndex, name, shapeRep.profileThickness, lengthFactor);
    if (layerSet.GetHasMaterialLayers().Count() > 1) wallType = kLayeredWall;
    // Adding 0 writes an offset of -0 as 0.
    usage = NewMaterialLayerSetUsage(*builder.GetFile(), layerSet,
                                     shapeRep.offsetFromBaseline * lengthFactor + 0.0,
                                     static_cast<std::uint32_t>(shapeRep.layerSense));
    return usage;
}

bool CXWall::GetAreaAndVolume(ElemRecords records, std::int32_t i, double* area, double* volume,
                              double areaFactor, double volumeFactor) const {
    Matrix3x4 identity;
    identity.SetIdentity();
    const CManSolBRep solid(records, i, lengthFactor, identity, false);
    if (!solid.valid || !solid.GetAreaAndVolume(area, volume, areaFactor, volumeFactor)) {
        return false;
    }
    if (*area <= kMeasureTolerance || *volume <= kMeasureTolerance) return false;
    const WallParams* piece = FirstPiece();
    if (piece == nullptr) return false;
    // The axis length times the thickness that the volume over the largest face gives.
    *area = std::sqrt(SquaredLength(*piece)) * ((*volume / volumeFactor) / (*area / areaFactor)) *
            areaFactor;
    return true;
}

IFC_Wall_Hnd& CXWall::WriteIfcWall(IFC_Wall_Hnd& wallHnd, CXExportBuilder& builder,
                                   const IFC_String& projectId, const IFC_ProductShape_Hnd& shape,
                                   const IFC_LocalPlacement_Hnd& placement,
                                   const IFC_MaterialLayerSetUsage_Hnd& usage, xL<xP>& properties,
                                   std::uint32_t wallType, double area, double volume) const {
    AppendRoundTripProperties(builder, properties);
    wallHnd = NewWall(*builder.GetFile(), projectId, builder.OwnerHistory(), EmptyList<xPT>(),
                      EmptyList<xOP>(), properties, placement, shape, IFC_Cost_Hnd(),
                      IFC_ClassificationList_Hnd(), wallType, usage, area, volume);
    return wallHnd;
}

bool CXWall::AppendRoundTripProperties(CXExportBuilder& builder, xL<xP>& properties) const {
    const xP wallSet = FindRoundTripSet(properties);
    if (!wallSet.IsLive()) return false;
    CXCutRecord cut;
    const std::int32_t cutCount = std::max(GetCutRecord(-1, cut), 0);
    const WallParams* piece = FirstPiece();
    if ((brep == nullptr && cutCount == 0) || piece == nullptr) return true;

    // The reader takes points and gables only after the counts that announce them, and the
    // height of the wall it rebuilds from the set.
    IFC_File& file = *builder.GetFile();
    xL<IFC_Property_Hnd> members = wallSet.GetHasProperties();
    AddProperty(file, members, "WALL HEIGHT", RealValue(piece->Height));
    const std::vector<P3Vector> points = PlanPolygon(*this, *piece);
    if (!points.empty()) {
        AddProperty(file, members, "WALL POLY_NCOORDS",
                    CountValue(static_cast<std::int32_t>(points.size()) + 1));
        for (const P3Vector& point : points) {
            AddProperty(file, members, "WALL POLY_X", RealValue(point.x));
            AddProperty(file, members, "WALL POLY_Y", RealValue(point.y));
        }
    }
    if (cutCount > 0) AddProperty(file, members, "WALL NGABLES", CountValue(cutCount));
    for (std::int32_t k = 0; k < cutCount; ++k) {
        GetCutRecord(k, cut);
        const std::pair<const char*, double> values[] = {
            {"WALL GABLES A", cut.planeA},  {"WALL GABLES B", cut.planeB},
            {"WALL GABLES C", cut.planeC},  {"WALL GABLES D", cut.planeD},
            {"WALL GABLES NX", cut.nx},     {"WALL GABLES NY", cut.ny},
            {"WALL GABLES XB", cut.xBegin}, {"WALL GABLES XE", cut.xEnd}};
        for (const auto& [name, value] : values) AddProperty(file, members, name, RealValue(value));
    }
    wallSet.SetHasProperties(members);
    return true;
}

std::int32_t CXWall::GetCutRecord(std::int32_t k, CXCutRecord& record) const {
    if (shapeRepCount < 1 || shapeReps[0].geomRepCount < 1) return -1;
    const CXCutParams& cuts = shapeReps[0].geomReps[0].cutParams;
    if (k < 0) return cuts.Count();
    if (k >= cuts.Count()) return -1;
    record = k < cuts.Filled() ? cuts.Record(k) : CXCutRecord();
    return k;
}

std::int32_t CXWall::GetPolygonPoint(std::int32_t k, double* x, double* y) const {
    if (brep == nullptr) return 0;
    if (k >= 0) return brep->GetBottomLoopPoint(k, x, y);
    if (shapeRepCount < 1 || shapeReps[0].geomRepCount < 1) return 0;
    const std::int32_t count = shapeReps[0].geomReps[0].polygonPointCount;
    return count < 1 ? 0 : count - 1;
}

bool CXWall::SameShape(const CXWall& other) const {
    if (WallShapeKind != other.WallShapeKind) return false;
    const CWallGeomRep* mine = SoleGeometry(*this);
    const CWallGeomRep* theirs = SoleGeometry(other);
    if (mine == nullptr || theirs == nullptr || mine->paramCount != theirs->paramCount) {
        return false;
    }
    for (std::int32_t k = 0; k < mine->paramCount; ++k) {
        if (!SamePiece(mine->params[k], theirs->params[k])) return false;
    }
    if (!SameCuts(*this, other)) return false;
    // A trapezoid's end thickness and a polygon's corners live in the footprint alone.
    const bool footprint = WallShapeKind == 3 || WallShapeKind == 4;
    return !footprint || SamePolygon(*this, other);
}

bool CXWall::SameMaterial(const CXWall& other) const {
    if (shapeRepCount != 1 || other.shapeRepCount != 1) return false;
    if (shapeReps[0].compositeIndex != other.shapeReps[0].compositeIndex) return false;
    // A wall the file gives no material has no thickness of one to compare: the host's fill
    // is the one its import chose.
    if (!other.shapeReps[0].layerUsageRead) return true;
    const double thickness = shapeReps[0].profileThickness;
    return Near(thickness, other.shapeReps[0].profileThickness,
                std::max(kThicknessRounding, LengthTolerance(thickness)));
}

bool CXWall::SamePlacement(const CXWall& other) const {
    const CWallGeomRep* mine = SoleGeometry(*this);
    const CWallGeomRep* theirs = SoleGeometry(other);
    if (mine == nullptr || theirs == nullptr || mine->paramCount != theirs->paramCount) {
        return false;
    }
    for (std::int32_t k = 0; k < mine->paramCount; ++k) {
        const WallParams& a = mine->params[k];
        const WallParams& b = theirs->params[k];
        const double left[] = {a.EndX - a.BeginX, a.EndY - a.BeginY, a.BeginX, a.BeginY, a.BottomZ};
        const double right[] = {b.EndX - b.BeginX, b.EndY - b.BeginY, b.BeginX, b.BeginY,
                                b.BottomZ};
        for (std::size_t n = 0; n < std::size(left); ++n) {
            const double reach = std::max(std::fabs(left[n]), std::fabs(right[n]));
            if (!(std::fabs(left[n] - right[n]) <
                  std::max(kPlacementTolerance, PlacedPointTolerance(reach)))) {
                return false;
            }
        }
    }
    return true;
}

bool CXWall::ExportDoors(CXExportBuilder& builder, const IFC_Wall_Hnd& wallHnd,
                         xL<IFC_Obj_Hnd>& elements, const OpeningWallLine& wallLine,
                         SpareOpenings& spare) {
    for (std::int32_t k = 0; k < doors.Count(); ++k) {
        ExportDoor(doors.GetAt(k), builder, wallHnd, elements, wallLine, &spare);
    }
    return true;
}

bool CXWall::ExportWindows(CXExportBuilder& builder, const IFC_Wall_Hnd& wallHnd,
                           xL<IFC_Obj_Hnd>& elements, const OpeningWallLine& wallLine,
                           SpareOpenings& spare) {
    for (std::int32_t k = 0; k < windows.Count(); ++k) {
        ExportWindow(windows.GetAt(k), builder, wallHnd, elements, wallLine, &spare);
    }
    return true;
}
