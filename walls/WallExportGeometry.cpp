// CXWall from a host wall: its pieces, gables, B-rep and fillings, and the placement and shape
// the export writes for it.
#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <string_view>

#include "addon/elements/ElementMemo.h"
#include "addon/elements/ElementViews.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/drivers/FacetedBrepWriter.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/file/FI2File.h"
#include "exchange/identity/GlobalId.h"
#include "exchange/shapes/CutRecordWriter.h"
#include "exchange/shapes/ProductShapeBuild.h"
#include "geometry/IfcPlacementChain.h"
#include "geometry/LineConstructions.h"
#include "geometry/LocalPlace.h"
#include "geometry/LocalTran.h"
#include "geometry/Matrix3x4.h"
#include "geometry/PolygonArcs.h"
#include "geometry/ProductShapes.h"
#include "geometry/SegmentIntersection.h"
#include "openings/FillingFromHost.h"
#include "step/values/Tolerances.h"
#include "walls/CXWall.h"
#include "walls/WallMessages.h"

namespace {

// "Unknown wall type !"
constexpr std::int16_t kUnknownWallTypeError = 40;
// "Wall's BldgStorey for StoryIndex (%d) was not found !"
constexpr std::int16_t kStoreyNotFoundError = 41;
constexpr std::int32_t kTrapezoidWall = 3;
constexpr std::int32_t kPolygonalWall = 4;
constexpr std::uint32_t kStandard = kStandardRepresentation;
constexpr std::uint32_t kAdvanced = kAdvancedRepresentation;
constexpr std::int32_t kTrue = 2;
constexpr std::int32_t kFalse = 0;

// One test of a curved piece wherever the export asks, on the arc angle in radians.
bool IsCurvedArc(double arcAngle) { return std::fabs(arcAngle) >= kArcAngleTolerance; }

bool IsBrepKind(std::int32_t kind) { return kind == kTrapezoidWall || kind == kPolygonalWall; }

// The unbounded form of a cut: no range and no direction.
void ClearCutRange(CXCutRecord& record) {
    record.xBegin = record.xEnd = 0.0;
    record.nx = record.ny = 0.0;
}

// Gives each corner of the quad its height on the record's plane; false, nothing changed, for a
// vertical plane.
bool LiftOntoPlane(const CXCutRecord& record, P3Vector (&quad)[4]) {
    if (std::fabs(record.planeC) < kIdentityTolerance) return false;
    const P3Vector q = record.planeD * P3Vector(record.planeA, record.planeB, record.planeC);
    for (P3Vector& corner : quad) {
        corner.z = q.z - ((corner.x - q.x) * record.planeA + (corner.y - q.y) * record.planeB) /
                             record.planeC;
    }
    return true;
}

// The faces lo and hi of the piece, its bottom and its height.
void SetCutBand(const WallParams& params, double lo, double hi, CXCutRecord& record) {
    record.bandLow = lo;
    record.bandHigh = hi;
    record.further[0] = params.BottomZ;
    record.further[1] = params.Height;
}

// Bounds the cut of a straight piece between the faces lo and hi.
bool BoundStraightCut(const WallParams& params, double lo, double hi, CXCutRecord& record) {
    if (std::fabs(record.nx) <= kDirectionTolerance ||
        std::fabs(record.planeC) < kIdentityTolerance) {
        ClearCutRange(record);
        return false;
    }
    const P3Vector n(record.nx, record.ny, 0.0);
    const P3Vector v1 = record.xBegin * n;
    const P3Vector v2 = record.xEnd * n;
    const double m = -record.ny / record.nx;
    const double x1lo = v1.x - (v1.y - lo) * m;
    const double x1hi = v1.x - (v1.y - hi) * m;
    const double x2lo = v2.x - (v2.y - lo) * m;
    const double x2hi = v2.x - (v2.y - hi) * m;
    if (x1lo < x2lo) {
        record.xBegin = std::min(x1lo, x1hi);
        record.xEnd = std::max(x2lo, x2hi);
    } else {
        record.xBegin = std::min(x2lo, x2hi);
        record.xEnd = std::max(x1lo, x1hi);
    }
    SetCutBand(params, lo, hi, record);
    P3Vector quad[4] = {{x1lo, lo, 0.0}, {x1hi, hi, 0.0}, {x2hi, hi, 0.0}, {x2lo, lo, 0.0}};
    LiftOntoPlane(record, quad);
    std::copy(std::begin(quad), std::end(quad), std::begin(record.corners));
    return true;
}

// Where one range line meets one face of a curved piece: both candidates and whether each lies
// within the arc.
struct FaceCrossing {
    P3Vector point[2];
    bool within[2] = {false, false};
};

// Bounds the cut of a curved piece by the faces lo and hi of its circle. The range stays zero
// when the range lines miss a face or no four crossings lie within the arc.
void BoundCurvedCut(const WallParams& params, double lo, double hi, CXCutRecord& record) {
    const CXCutRecord kept = record;
    ClearCutRange(record);
    P3Vector centre;
    if (!CalcArcCenter({params.BeginX, params.BeginY, 0.0}, {params.EndX, params.EndY, 0.0},
                       params.ArcAngle, &centre)) {
        return;
    }
    const double rho = std::hypot(centre.x - params.BeginX, centre.y - params.BeginY);
    const P3Vector n(kept.nx, kept.ny, 0.0);
    const P3Vector along(-kept.ny, kept.nx, 0.0);
    const P3Vector ends[2] = {kept.xBegin * n, kept.xEnd * n};
    // (line 1, lo), (line 2, lo), (line 2, hi), (line 1, hi): the order of a quad's corners.
    struct Call {
        int line;
        double face;
    };
    const Call calls[4] = {{0, lo}, {1, lo}, {1, hi}, {0, hi}};
    FaceCrossing crossings[4];
    int within[2] = {0, 0};
    for (int k = 0; k < 4; ++k) {
        const P3Vector& p = ends[calls[k].line];
        double angles[2];
        if (!IntersectLineCircle(p, p + along, rho, calls[k].face, &crossings[k].point[0],
                                 &crossings[k].point[1], &angles[0], &angles[1])) {
            return;
        }
        for (int c = 0; c < 2; ++c) {
            crossings[k].within[c] = angles[c] <= params.ArcAngle;
            within[c] += crossings[k].within[c] ? 1 : 0;
        }
    }
    CXCutRecord bounded = kept;
    bool filled = false;
    const auto fill = [&](P3Vector (&quad)[4], int candidate) {
        for (int k = 0; k < 4; ++k) quad[k] = crossings[k].point[candidate];
        AdjustToMidTangent(quad, rho);
        filled = LiftOntoPlane(bounded, quad) || filled;
    };
    if (within[1] == 4) fill(within[0] == 4 ? bounded.corners2 : bounded.corners, 1);
    if (within[0] == 4) fill(bounded.corners, 0);
    if (filled) record = bounded;
}

// The wall frame (plan in project coordinates, bottom over the storey at storeyLevel, all in
// file units) taken into the frame of the storey's placement, which the wall's placement is
// written relative to: the storey's plan offset and turn come off, and the bottom stays where
// the import reads it, storeyLevel below the wall's. Unchanged without a storey frame.
void IntoStoreyPlacement(const IFC_LocalPlacement_Hnd& storeyPlacement, double storeyLevel,
                         P3Vector* origin, P3Vector* axis, P3Vector* reference) {
    if (!storeyPlacement.IsLive()) return;
    LocalTran storey = PlacementToLocalTran(storeyPlacement);
    if (!storey.IsValid()) return;
    P3Vector local;
    P3Vector localAxis;
    P3Vector localReference;
    if (storey.InverseTransformPoint(*origin + P3Vector(0.0, 0.0, storeyLevel), &local) &&
        storey.InverseTransformDirection(*axis, &localAxis) &&
        storey.InverseTransformDirection(*reference, &localReference)) {
        *origin = local;
        *axis = localAxis;
        *reference = localReference;
    }
}

// The arc centre of the scaled reference line b to e turning by theta radians.
P3Vector ArcCentre(const P3Vector& b, const P3Vector& e, double theta) {
    P3Vector centre;
    GetArcCenter(b, e, theta, &centre);
    return centre;
}

// The frame of the piece scaled by lf: origin at the reference line's start at the bottom, X
// along the chord or, curved, the tangent at the start (not normalised); Z is up.
void PieceFrame(const WallParams& piece, double lf, P3Vector* origin, P3Vector* reference) {
    const P3Vector b(piece.BeginX * lf, piece.BeginY * lf, 0.0);
    const P3Vector e(piece.EndX * lf, piece.EndY * lf, 0.0);
    *origin = P3Vector(b.x, b.y, piece.BottomZ * lf);
    if (!IsCurvedArc(piece.ArcAngle)) {
        *reference = e - b;
        return;
    }
    const double s = piece.ArcAngle >= 0.0 ? -1.0 : 1.0;
    const P3Vector radial = ArcCentre(b, e, piece.ArcAngle) - b;
    *reference = s * Cross(P3Vector::ZAxis, radial).Normalized();
}

// The section, given in the wall frame, taken into the frame placementInWall gives within it:
// the segment's position, and the outline box around the box's corners. False, the section as
// it was, when that frame cannot be inverted.
bool IntoPlacementFrame(LocalTran placementInWall, CXWallSection& section) {
    P3Vector origin, axis, reference;
    if (!placementInWall.InverseTransformPoint(section.segmentOrigin, &origin) ||
        !placementInWall.InverseTransformDirection(section.segmentAxis, &axis) ||
        !placementInWall.InverseTransformDirection(section.segmentReference, &reference)) {
        return false;
    }
    P3Vector low, high;
    for (int k = 0; k < 8; ++k) {
        const P3Vector corner(section.boxCorner.x + ((k & 1) != 0 ? section.boxDimensions.x : 0.0),
                              section.boxCorner.y + ((k & 2) != 0 ? section.boxDimensions.y : 0.0),
                              section.boxCorner.z + ((k & 4) != 0 ? section.boxDimensions.z : 0.0));
        P3Vector local;
        placementInWall.InverseTransformPoint(corner, &local);
        low = k == 0 ? local : P3Vector(std::min(low.x, local.x), std::min(low.y, local.y),
                                        std::min(low.z, local.z));
        high = k == 0 ? local : P3Vector(std::max(high.x, local.x), std::max(high.y, local.y),
                                         std::max(high.z, local.z));
    }
    section.segmentOrigin = origin;
    section.segmentAxis = axis;
    section.segmentReference = reference;
    section.boxCorner = low;
    section.boxDimensions = high - low;
    return true;
}

// A straight wall's segment only shifted from the wall frame holds its shift up and across in
// its profile, as files hold a base offset or a body beside the line: the segment's X runs up
// the wall and its Y across it, against the wall frame's Y.
void ShiftIntoProfile(CXWallSection& section) {
    const bool shiftedOnly =
        (section.segmentAxis - P3Vector::XAxis).Length() <= kComputedRoundOff &&
        (section.segmentReference - P3Vector::ZAxis).Length() <= kComputedRoundOff;
    if (!shiftedOnly) return;
    section.profileLocation[0] += section.segmentOrigin.z;
    section.profileLocation[1] -= section.segmentOrigin.y;
    section.segmentOrigin = P3Vector(section.segmentOrigin.x, 0.0, 0.0);
    section.segmentAxis = P3Vector::XAxis;
    section.segmentReference = P3Vector::ZAxis;
}

// A revolved segment only turned about the vertical through its origin and raised holds its
// rise in its profile, whose X runs up the wall: a shift along or across would turn it about
// another axis and stays in the segment's position.
void RaiseIntoProfile(CXWallSection& section, double lf) {
    const bool raisedOnly =
        std::fabs(section.segmentOrigin.x) <= kComputedRoundOff * lf &&
        std::fabs(section.segmentOrigin.y) <= kComputedRoundOff * lf &&
        (section.segmentReference - P3Vector::ZAxis).Length() <= kComputedRoundOff;
    if (!raisedOnly) return;
    section.profileLocation[0] += section.segmentOrigin.z;
    section.segmentOrigin = P3Vector::Origin;
}

}  // namespace

bool ConvertGableToCutRecord(const WallParams& params, CXCutRecord& record) {
    const bool curved = IsCurvedArc(params.ArcAngle);
    if (curved) RotateCutRecord(record, params.ArcAngle);
    const double lo = -params.RefOffset - (params.Kind != 0 ? params.Thickness : 0.0);
    const double hi = lo + params.Thickness;
    if (std::hypot(record.nx, record.ny) < kDirectionTolerance) {
        // An unlimited cut read over a stretch is written back around the piece as it is now
        // (the wall may have been lengthened since), with the band and height of the piece.
        if (!curved) {
            SetCutBand(params, lo, hi, record);
            if (record.xEnd - record.xBegin > kLengthTolerance) {
                record.xBegin = 0.0;
                record.xEnd = params.Length;
            }
        }
        return true;
    }
    if (!curved) return BoundStraightCut(params, lo, hi, record);
    BoundCurvedCut(params, lo, hi, record);
    return true;
}

namespace {

// The fields that door and window list elements share, back at their defaults; the element
// when one is given.
void ResetListFilling(CXFilling& filling, std::uint32_t noPartCode,
                      const IFC_BuildingElement_Hnd& element) {
    filling.hostAuxWord = 0;
    filling.hostIndex = 0;
    filling.pset.reset();
    filling.libPartCode = noPartCode;
    filling.typeCode = 1;
    if (element.IsSet()) filling.element = element;
}

}  // namespace

void CXDoor::InitListElement(const IFC_Door_Hnd& door) {
    HingeAtStart = 1;
    SwingToInterior = 1;
    ResetListFilling(*this, kNoDoorPartCode, door);
}

void CXWindow::InitListElement(const IFC_Window_Hnd& window) {
    SashWidth = 0.0;
    SashDepth = 0.0;
    ResetListFilling(*this, kNoWindowPartCode, window);
}

CXWall::CXWall(ElemRecords records, std::int32_t first, std::int32_t count,
               const IFC_LocalPlacement_Hnd& storeyPlacement, double lengthFactorValue,
               double angleFactorValue)
    : CXWall(lengthFactorValue, angleFactorValue) {
    doors.FillElement().InitListElement(IFC_Door_Hnd());
    doors.DefaultElement().InitListElement(IFC_Door_Hnd());
    windows.FillElement().InitListElement(IFC_Window_Hnd());
    windows.DefaultElement().InitListElement(IFC_Window_Hnd());
    ResetExportFields();
    if (count < 1) return;
    shapeReps = new (std::nothrow) CWallShapeRep[1];
    if (shapeReps == nullptr) return;
    shapeRepCount = 1;
    CWallShapeRep& shapeRep = shapeReps[0];
    if (!shapeRep.AllocGeomReps(1) || !shapeRep.geomReps[0].AllocParams(count)) return;
    CWallGeomRep& geomRep = shapeRep.geomReps[0];
    for (std::int32_t k = 0; k < count; ++k) {
        if (!ReadHostPiece(records, first + k, storeyPlacement, shapeRep, geomRep.params[k])) {
            return;
        }
    }
    ReadHostGables(records, first, count, geomRep);
    IsSimple = 1;
}

bool CXWall::ReadHostPiece(ElemRecords records, std::int32_t i,
                           const IFC_LocalPlacement_Hnd& storeyPlacement, CWallShapeRep& shapeRep,
                           WallParams& piece) {
    const WallView* view = GetWallRecord(records, i, 1.0, 1.0);
    if (view == nullptr) {
        ReportWallError(kUnknownWallTypeError);
        return false;
    }
    WallShapeKind = view->wallKind;
    if (IsBrepKind(WallShapeKind)) ReadHostBrep(records, i, *view);
    // The view is rebuilt by the B-rep's own reading of the wall: read it again.
    view = GetWallRecord(records, i, 1.0, 1.0);
    shapeRep.referenceSideMaterial = view->materials[0];
    shapeRep.oppositeSideMaterial = view->materials[1];
    shapeRep.sideMaterial = view->materials[2];
    shapeRep.layerSense = view->referenceFlag != 0 ? kTrue : kFalse;
    // The face offsets are those of the profile, of the reference line and of the box corner.
    shapeRep.offsetFromBaseline = view->faceOffsets[1];
    if (!storeyPlacement.IsLive()) {
        ReportWallErrorNumbers(kStoreyNotFoundError,
                               static_cast<std::uint32_t>(view->header.storey));
        return false;
    }
    shapeRep.profileOffset = view->faceOffsets[0];
    shapeRep.boxCornerOffset = view->faceOffsets[2];
    shapeRep.compositeIndex = view->fill;
    shapeRep.profileThickness = view->thickness;
    piece.Kind = view->referenceFlag;
    piece.Height = view->height;
    piece.Thickness = view->thickness;
    piece.BottomZ = view->baseOffset;
    piece.BeginX = view->beginX;
    piece.BeginY = view->beginY;
    piece.EndX = view->endX;
    piece.EndY = view->endY;
    piece.Length = std::hypot(piece.EndX - piece.BeginX, piece.EndY - piece.BeginY);
    piece.RefOffset = view->faceOffsets[1];
    piece.ArcAngle = view->arcAngle;
    piece.AxisOffset = piece.ShiftX = piece.ShiftY = 0.0;
    shapeRep.geomReps[0].polygonPointCount = view->polygonCounts[0];
    const std::int32_t firstWindow = view->words[0];
    const std::int32_t firstDoor = view->words[1];
    CollectHostFillings(firstWindow, firstDoor, piece.Thickness);
    return true;
}

void CXWall::ReadHostBrep(ElemRecords records, std::int32_t i, const WallView& view) {
    Matrix3x4 placement;
    placement.SetIdentity();
    brep.reset(new (std::nothrow) CManSolBRep(records, i, lengthFactor, placement, false));
    if (!brep || brep->valid == 0) return;
    const P3Vector origin(view.beginX, view.beginY, view.baseOffset);
    const LocalPlace frame(origin, P3Vector::ZAxis,
                           P3Vector(view.endX - view.beginX, view.endY - view.beginY, 0.0));
    LocalTran t(&frame);
    brep->TransformInverse(t);
}

void CXWall::CollectHostFillings(std::int32_t firstWindow, std::int32_t firstDoor,
                                 double thickness) {
    const PlaceFilling place = [this](CXOpening& filling) {
        SetOpeningWallFrame(filling);
        return filling.PlaceInWall();
    };
    CollectWallWindows(firstWindow, thickness, lengthFactor, angleFactor, place, windows);
    CollectWallDoors(firstDoor, thickness, lengthFactor, angleFactor, place, doors);
}

void CXWall::ReadHostGables(ElemRecords records, std::int32_t first, std::int32_t count,
                            CWallGeomRep& geomRep) {
    std::int32_t total = 0;
    for (std::int32_t k = 0; k < count; ++k) total += GetGableCount(records, first + k);
    if (total <= 0 || !geomRep.cutParams.Reserve(total)) return;
    for (std::int32_t k = 0; k < count; ++k) {
        const std::int32_t gables = GetGableCount(records, first + k);
        for (std::int32_t g = 0; g < gables; ++g) {
            GableValues gable{};
            if (!GetGable(records, first + k, g, &gable)) continue;
            CXCutRecord record = CXCutRecord::FromGable(gable);
            ConvertGableToCutRecord(geomRep.params[0], record);
            geomRep.cutParams.Append(record);
        }
    }
}

void CXWall::ResetExportFields() {
    IsSimple = 0;
    WallRadius = 0.0;
    delete[] shapeReps;
    shapeReps = nullptr;
    shapeRepCount = 0;
    brep.reset();
}

bool CXWall::SetPlacementBlock(CXExportBuilder& builder) {
    const WallParams* piece = FirstPiece();
    if (piece == nullptr) return false;
    PieceFrame(*piece, lengthFactor, &builder.wallOrigin, &builder.wallReference);
    builder.wallAxis = P3Vector::ZAxis;
    return true;
}

std::optional<LocalTran> CXWall::WallFrame() const {
    const WallParams* piece = FirstPiece();
    if (piece == nullptr) return std::nullopt;
    P3Vector origin, reference;
    PieceFrame(*piece, lengthFactor, &origin, &reference);
    const LocalPlace frame(origin, P3Vector::ZAxis, reference);
    return LocalTran(&frame);
}

IFC_LocalPlacement_Hnd& CXWall::MakeLocalPlacement(IFC_LocalPlacement_Hnd& placement,
                                                   CXExportBuilder& builder,
                                                   const IFC_LocalPlacement_Hnd& storeyPlacement,
                                                   const LocalTran* placementInWall) {
    SetPlacementBlock(builder);
    P3Vector origin = builder.wallOrigin;
    P3Vector axis = builder.wallAxis;
    P3Vector reference = builder.wallReference;
    if (placementInWall != nullptr) {
        const LocalPlace wallPlace(origin, axis, reference);
        const LocalTran wallFrame(&wallPlace);
        origin = wallFrame.TransformPoint(placementInWall->Origin());
        axis = wallFrame.TransformDirection(placementInWall->TransformDirection(P3Vector::ZAxis));
        reference =
            wallFrame.TransformDirection(placementInWall->TransformDirection(P3Vector::XAxis));
    }
    {
        // Reading the storey's frame leaves the file's order as it was.
        const IFC_ReorderSuspension keepOrder(*builder.GetFile());
        IntoStoreyPlacement(storeyPlacement, builder.storeyLevel * lengthFactor, &origin, &axis,
                            &reference);
    }
    const IFC_Axis2Placement3D_Hnd frame =
        builder.NewAxis2Placement3DFromVectors(origin, axis, reference);
    placement = builder.NewLocalPlacement(IFC_ObjectWithPlacementSelect(storeyPlacement),
                                          IFC_Axis2Placement(frame));
    return placement;
}

IFC_ProductShape_Hnd& CXWall::MakeProductShape(IFC_ProductShape_Hnd& shape,
                                               CXExportBuilder& builder,
                                               const LocalTran* placementInWall) {
    if (IsBrepKind(WallShapeKind)) return MakeBrepProductShape(shape, builder);
    shape = IFC_ProductShape_Hnd();
    const WallParams* piece = FirstPiece();
    // A wall whose host wall could not be read whole has no piece to write.
    if (piece == nullptr || IsSimple == 0) return shape;
    const double lf = lengthFactor;
    const double h = piece->Height * lf;
    const double t = piece->Thickness * lf;
    const P3Vector b(piece->BeginX * lf, piece->BeginY * lf, 0.0);
    const P3Vector e(piece->EndX * lf, piece->EndY * lf, 0.0);
    const double length = (e - b).Length();
    const bool curved = IsCurvedArc(piece->ArcAngle);
    // A curved wall is written whatever its chord while its arc has a radius: revolved about an
    // axis through its profile's edge, the chord of a wall read from a file all but vanishes.
    const double r = curved ? (ArcCentre(b, e, piece->ArcAngle) - b).Length() : 0.0;
    // A straight wall of no length is still the user's wall: its body is written flat, as a file
    // may hold it, so that neither it nor its doors and windows are lost. A length the scaling
    // made infinite goes on to the save's validation, which names the wall.
    if (curved ? !(r > 0.0) || !std::isfinite(r) : !(length >= 0.0)) return shape;
    if (h < kLengthTolerance || t < kLengthTolerance) {
        if (curved || placementInWall != nullptr || !(h >= 0.0) || !(t >= 0.0)) return shape;
        return MakeBoxProductShape(shape, builder, length, t, h);
    }

    const CWallGeomRep& geomRep = shapeReps[0].geomReps[0];
    const bool clipped = geomRep.cutParams.Count() > 0;
    xL<IFC_HalfSpaceSolid_Hnd> halfSpaces;
    halfSpaces.MakeEmpty();
    if (clipped) WriteCutRecordsAsHalfSpaces(geomRep.cutParams, builder, lf, halfSpaces);
    const std::uint32_t representationType =
        clipped || curved || geomRep.paramCount >= 2 ? kAdvanced : kStandard;

    CXWallSection section;
    section.segmentOrigin = P3Vector::Origin;
    section.segmentAxis = P3Vector::XAxis;
    section.segmentReference = P3Vector::ZAxis;
    section.profileLocation[0] = 0.0;
    section.profileLocation[1] = shapeReps[0].profileOffset * lf;
    section.profileDirection[0] = 1.0;
    section.profileDirection[1] = 0.0;
    section.xDim = h;
    section.yDim = t;
    section.boxCorner = P3Vector(0.0, shapeReps[0].boxCornerOffset * lf, 0.0);
    section.boxDimensions = P3Vector(length, t, h);
    if (placementInWall != nullptr) {
        if (!IntoPlacementFrame(*placementInWall, section)) return shape;
        if (curved) {
            RaiseIntoProfile(section, lf);
        } else {
            ShiftIntoProfile(section);
        }
    }
    builder.clipped = clipped ? 1 : 0;
    if (curved) {
        const double theta = piece->ArcAngle;
        const double s = theta >= 0.0 ? 1.0 : -1.0;
        WallRadius = r;
        builder.wallKind = clipped ? 4 : 3;
        builder.curvedWall.angle = std::fabs(theta * angleFactor);
        builder.curvedWall.axisLocation = P3Vector(0.0, -s * r, 0.0);
        builder.curvedWall.axisDirection = P3Vector(s, 0.0, 0.0);
        builder.curvedWall.section = section;
    } else {
        builder.wallKind = clipped ? 2 : 1;
        builder.straightWall.depth = length;
        builder.straightWall.section = section;
    }
    shape = builder.NewWallShape(halfSpaces, representationType);
    return shape;
}

IFC_ProductShape_Hnd& CXWall::MakeBoxProductShape(IFC_ProductShape_Hnd& shape,
                                                  CXExportBuilder& builder, double length,
                                                  double thickness, double height) {
    const P3Vector corner(0.0, shapeReps[0].boxCornerOffset * lengthFactor, 0.0);
    const IFC_BoundingBox_Hnd box = builder.NewBoundingBox(corner, length, thickness, height);
    FI2File& file = *builder.GetFile();
    const xL<IFC_ShapeRep_Hnd> representations{NewShapeRepresentation(
        file, IFC_Set<IFC_GeometricRepItem_Hnd>{box}, NewRepresentationContext(file, NewGlobalId(), kOutlineDetail, kPlanView, kBoxPrecision),
        kBoundingBoxRepresentation, IFC_String(std::string_view("Box")))};
    shape = builder.NewProductShape(representations, IFC_String(std::string_view("Wall")));
    return shape;
}

IFC_ProductShape_Hnd& CXWall::MakeBrepProductShape(IFC_ProductShape_Hnd& shape,
                                                   CXExportBuilder& builder) {
    shape = IFC_ProductShape_Hnd();
    if (!brep) return shape;
    IFC_ShapeRep_Hnd body;
    if (!WriteFacetedBrep(*brep, builder, body)) return shape;
    xL<IFC_ShapeRep_Hnd> representations;
    representations.MakeEmpty();
    representations.Add(body);
    brep->UpdateBoundingBox();
    WriteBoundingBox(*brep, builder, representations, "WALL");
    shape = builder.NewProductShape(representations, IFC_String(std::string_view("Wall")));
    return shape;
}

void CXWall::SetOpeningWallFrame(CXOpening& opening) const {
    const WallParams* piece = FirstPiece();
    if (piece == nullptr) return;
    opening.SetWall({piece->BeginX, piece->BeginY, 0.0}, {piece->EndX, piece->EndY, 0.0},
                    piece->ArcAngle, piece->Thickness, shapeReps[0].profileOffset,
                    static_cast<std::uint32_t>(piece->Kind));
}
