// WallShapeReaders: the wall pieces read from bounding boxes and from extruded and revolved solids.
#include <algorithm>
#include <cmath>
#include <optional>

#include "geometry/GeometryMessages.h"
#include "geometry/HalfSpaceReader.h"
#include "geometry/IfcPointReaders.h"
#include "geometry/LocalPlace.h"
#include "geometry/ProductShapes.h"
#include "geometry/SegmentIntersection.h"
#include "geometry/UprightForm.h"
#include "step/values/Tolerances.h"
#include "walls/AggregateWalk.h"
#include "walls/CXWall.h"
#include "walls/WallMessages.h"

namespace {

// 359.5 degrees in radians: the largest included angle a revolved piece keeps.
constexpr double kLargestArcAngle = 6.274458660919614;

// A size read from the file; an unset or non-finite value counts as missing, that is 0.
double SizeOrZero(double value) {
    return value == IFC_Real::kUnset || !std::isfinite(value) ? 0.0 : value;
}

// The plan shift of a piece at axis offset x0 and across shift y0 from the placement's origin,
// d being the placement's X axis and len its length in plan (above 0).
void SetPlanShift(WallParams& piece, const P3Vector& d, double len, double x0, double y0) {
    piece.ShiftX = (d.x * x0 - y0 * d.y) / len;
    piece.ShiftY = (d.y * x0 + y0 * d.x) / len;
}

// The Location of the profile's Position; the origin for an arbitrary profile.
P3Vector ProfileLocation(const IFC_AttDrivenProfileDef_Hnd& profile) {
    if (!profile.IsLive() || profile.IsKindOf(kIfcArbitraryProfileDef)) return P3Vector::Origin;
    return GetPlacementLocation(profile.GetPosition());
}

// The RefDirection of the profile's Position; the X axis when unset or zero.
P3Vector ProfileRefDirection(const IFC_AttDrivenProfileDef_Hnd& profile) {
    P3Vector ref;
    if (!profile.IsLive() || profile.IsKindOf(kIfcArbitraryProfileDef)) return P3Vector::XAxis;
    if (GetDirection(profile.GetPosition().GetRefDirection(), &ref) != kReadComplete) {
        return P3Vector::XAxis;
    }
    return ref;
}

// The revolution axis: its Axis, else Z1 x L, else the Y axis.
P3Vector RevolutionAxis(const IFC_Axis1Placement_Hnd& placement, const P3Vector& location,
                        const P3Vector& segmentAxis) {
    P3Vector axis;
    if (GetDirection(placement.GetAxis(), &axis) == kReadComplete) return axis;
    axis = Cross(segmentAxis, location);
    return IsNonZeroVector(axis, kIdentityTolerance) ? axis : P3Vector::YAxis;
}

// The angle (file unit) held below a full turn, keeping its sign.
double ClampedAngle(double angle, double angleFactor) {
    if (std::fabs(angle / angleFactor) > kLargestArcAngle) {
        return std::copysign(kLargestArcAngle * angleFactor, angle);
    }
    return angle;
}

// Height, thickness and bottom of a revolved piece from the profile edge that lies flat; t2 is
// the profile's frame under the wall placement. False, with a warning, when no profile edge
// lies flat.
bool PlaceFlatProfile(const LocalTran& t2, const P3Vector& size, WallParams& piece) {
    const P3Vector g0 = t2.Origin();
    const P3Vector px = t2.TransformPointXYZ(size.x, 0.0, 0.0);
    const P3Vector py = t2.TransformPointXYZ(0.0, size.y, 0.0);
    if (std::fabs((px - g0).z) < kLengthTolerance) {
        piece.Height = (py - g0).Length();
        piece.Thickness = (px - g0).Length();
        piece.BottomZ = std::min(g0.z, py.z);
    } else if (std::fabs((py - g0).z) < kLengthTolerance) {
        piece.Height = (px - g0).Length();
        piece.Thickness = (py - g0).Length();
        piece.BottomZ = std::min(g0.z, px.z);
    } else {
        ReportGeometryWarning(kNoHorizontalEdgeWarning);
        return false;
    }
    return true;
}

// Reports a revolution axis a (in the segment's frame t1) that is not vertical and a profile
// (reference direction ref) that does not stand upright against it.
void ReportRevolutionAxis(const LocalTran& t1, const P3Vector& a, const P3Vector& ref) {
    if (Cross(t1.TransformDirection(a), P3Vector::ZAxis).Length() > kDirectionTolerance) {
        ReportWallText(kRotationAxisNotVerticalText);
    }
    if (Dot(a, ref) < kDirectionTolerance) return;
    if (Cross(a, ref).Length() > kDirectionTolerance) ReportWallText(kNotVerticalWallText);
}

// The host's reference arc of a revolved piece, in plan and file units.
struct ReferenceArc {
    P3Vector begin;
    P3Vector end;
    // Along the arc at its begin.
    P3Vector tangent;
    double radius = 0.0;
};

P3Vector PlanOf(const P3Vector& v) { return P3Vector(v.x, v.y, 0.0); }

// The reference arc of a revolved piece whose thickness is known, and its Kind and RefOffset:
// the profile (size, in its frame t2) turns by turn radians (counterclockwise seen from above
// when positive) round the plan point centre. The body lies between the radii of the profile's
// nearest and farthest corners. The arc starts on the ray from the centre through the profile,
// at the segment's origin (frame t1) when that lies on the profile's side of the centre, else at
// the profile's origin; its side and offset are read as a straight wall's from the body's faces
// across it (left positive, the centre lies left of a counterclockwise arc), and a body apart
// from the arc moves the arc onto the face the reading names.
ReferenceArc PlaceOnArc(const LocalTran& t1, const LocalTran& t2, const P3Vector& size,
                        const P3Vector& centre, double turn, std::int32_t sense,
                        WallParams& piece) {
    const P3Vector c = PlanOf(centre);
    const P3Vector corners[] = {PlanOf(t2.Origin()),
                                PlanOf(t2.TransformPointXYZ(size.x, 0.0, 0.0)),
                                PlanOf(t2.TransformPointXYZ(0.0, size.y, 0.0)),
                                PlanOf(t2.TransformPointXYZ(size.x, size.y, 0.0))};
    double inner = (corners[0] - c).Length();
    P3Vector farthest = corners[0];
    for (const P3Vector& corner : corners) {
        const double r = (corner - c).Length();
        inner = std::min(inner, r);
        if (r > (farthest - c).Length()) farthest = corner;
    }
    P3Vector ray = farthest - c;
    ray = IsNonZeroVector(ray, kIdentityTolerance) ? ray.Normalized() : P3Vector::XAxis;
    const double atOrigin = Dot(PlanOf(t1.Origin()) - c, ray);
    const double rho = atOrigin > kLengthTolerance ? atOrigin : (corners[0] - c).Length();
    const bool counterclockwise = turn >= 0.0;
    const double t = piece.Thickness;
    // The body's left face across the arc of radius rho. Far from the plan origin the radii
    // carry the rounding of the coordinates: a face that lies on the arc within it is read on
    // the arc, so that a rounding does not tip the reading to a line on the other face.
    double left = counterclockwise ? rho - inner : inner - rho + t;
    const double rounding =
        kIdentityTolerance * std::max({1.0, std::fabs(c.x), std::fabs(c.y), rho, t});
    if (left < 0.0 && left >= -rounding) left = 0.0;
    if (left > t && left <= t + rounding) left = t;
    double acrossShift = 0.0;
    piece.Kind = ClassifyReferenceLine(-left, t, sense, &acrossShift, &piece.RefOffset);
    ReferenceArc arc;
    // An arc on the axis keeps the least radius, so that the wall keeps a direction.
    arc.radius =
        std::max(counterclockwise ? rho - acrossShift : rho + acrossShift, kLengthTolerance);
    const P3Vector start = ray * arc.radius;
    arc.begin = c + start;
    arc.end = c + P3Vector(start.x * std::cos(turn) - start.y * std::sin(turn),
                           start.x * std::sin(turn) + start.y * std::cos(turn), 0.0);
    arc.tangent = counterclockwise ? P3Vector(-ray.y, ray.x, 0.0) : P3Vector(ray.y, -ray.x, 0.0);
    return arc;
}

// The drawn segment re-expressed as the same body in the one form its piece is placed from: swept
// forward along the frame's X axis, horizontal, its profile's x pointing up and its y to the
// right of the sweep, the frame at the wall placement's origin with Z up. segmentFrame is the
// segment's frame composed under the placement, profileDirection the direction of the
// profile's x in the segment's plane. None, with a warning, for a body that does not stand
// upright and run level: it is read as it is drawn.
std::optional<StraightWallSegment> UprightSegment(const StraightWallSegment& drawn,
                                                  const LocalTran& segmentFrame,
                                                  const P3Vector& profileDirection) {
    if (drawn.depth < 0.0) {
        ReportGeometryWarning(kUnknownWallDirectionWarning);
        return std::nullopt;
    }
    if (drawn.height < 0.0 || drawn.thickness < 0.0) {
        ReportGeometryWarning(kNotRectangleProfileWarning);
        return std::nullopt;
    }
    // The profile's edges and corner in the upright frame: its x edge along profileDirection in
    // the segment's plane, its y edge a quarter counterclockwise from it.
    const double d = std::hypot(profileDirection.x, profileDirection.y);
    const P3Vector segmentX = segmentFrame.TransformDirection(P3Vector::XAxis);
    const P3Vector segmentY = segmentFrame.TransformDirection(P3Vector::YAxis);
    const P3Vector sweep = segmentFrame.TransformDirection(P3Vector::ZAxis);
    if (!(d > kIdentityTolerance)) {
        ReportGeometryWarning(std::fabs(sweep.z) <= kLengthTolerance
                                  ? kNoHorizontalEdgeWarning
                                  : kUnknownWallDirectionWarning);
        return std::nullopt;
    }
    const double cx = profileDirection.x / d;
    const double cy = profileDirection.y / d;
    FramedBox body;
    body.corner = segmentX * drawn.location.x + segmentY * drawn.location.y;
    body.xAxis = segmentX * cx + segmentY * cy;
    body.yAxis = segmentX * -cy + segmentY * cx;
    body.zAxis = sweep;
    body.size.Set(drawn.height, drawn.thickness, drawn.depth);
    // Standing and level within the host's tilt allowance for directions (a fixed figure, as
    // for the host's own geometry).
    UprightFault fault = UprightFault::kNone;
    const std::optional<FramedBox> form =
        UprightForm(body, UprightAlong::kSweep, kDirectionTolerance, &fault);
    if (!form) {
        ReportGeometryWarning(fault == UprightFault::kNoStandingSide
                                  ? kNoHorizontalEdgeWarning
                                  : kUnknownWallDirectionWarning);
        return std::nullopt;
    }
    const P3Vector& along = form->xAxis;
    const P3Vector& left = form->yAxis;
    const P3Vector origin = drawn.t.Origin();
    StraightWallSegment upright;
    upright.t = LocalTran(P3Vector(along.x, left.x, 0.0), P3Vector(along.y, left.y, 0.0),
                          P3Vector::ZAxis, origin);
    const P3Vector start = segmentFrame.Origin() - origin;
    upright.position = P3Vector(Dot(start, along), Dot(start, left), start.z);
    upright.axis = P3Vector::XAxis;
    // The profile's corner: its lowest point, and the body's left face to the right of the
    // segment's origin.
    upright.location = P3Vector(Dot(form->corner, P3Vector::ZAxis),
                                -(Dot(form->corner, left) + form->size.y), 0.0);
    upright.height = form->size.z;
    upright.thickness = form->size.y;
    upright.depth = form->size.x;
    return upright;
}

}  // namespace

void CXWall::CheckLayerThickness(double layerThickness, const WallParams& piece) const {
    const double thickness = piece.Thickness / lengthFactor;
    if (std::fabs(layerThickness - thickness) > kLengthTolerance) {
        ReportWallWarningReals(kThicknessTroubleWarning, thickness, layerThickness);
    }
}

void CXWall::ReadBoundingBoxWall(const LocalTran& t, const IFC_Set<IFC_GeometricRepItem_Hnd>& items,
                                 std::int32_t layerSense, CWallShapeRep& shapeRep) {
    if (!shapeRep.AllocGeomReps(1) || !shapeRep.geomReps[0].AllocParams(1)) {
        ReportGeometryError(kWallAllocationError);
        return;
    }
    // A box is read as the one straight piece an extrusion gives.
    WallShapeKind = kExtrudedWallShape;
    WallParams& piece = shapeRep.geomReps[0].params[0];
    double xDim = 0.0;
    double yDim = 0.0;
    double zDim = 0.0;
    P3Vector corner;
    ReadBoundingBox(items, &xDim, &yDim, &zDim, &corner);
    const P3Vector size(SizeOrZero(xDim), SizeOrZero(yDim), SizeOrZero(zDim));
    const P3Vector origin = t.Origin();
    piece.ArcAngle = 0.0;
    // The box is first turned into the frame of the placement's origin that stands upright with
    // its x along the box's length: the same solid, read by one rule whichever way the file
    // draws it. The reference line is classified by the face offset an extruded wall's profile
    // gives: measured to the right, the left face's. The box spans corner.y to corner.y +
    // thickness to the left of the wall's axis; its reference offset is kept, so that the host
    // wall lies where the box does.
    FramedBox drawn;
    drawn.corner = t.TransformDirection(corner);
    drawn.xAxis = t.TransformDirection(P3Vector::XAxis);
    drawn.yAxis = t.TransformDirection(P3Vector::YAxis);
    drawn.zAxis = t.TransformDirection(P3Vector::ZAxis);
    drawn.size = size;
    // An axis stands within the host's tilt allowance for directions.
    if (const std::optional<FramedBox> box =
            UprightForm(drawn, UprightAlong::kLongerSide, kDirectionTolerance)) {
        const P3Vector low(Dot(box->corner, box->xAxis), Dot(box->corner, box->yAxis),
                           Dot(box->corner, box->zAxis));
        const LocalPlace uprightPlace(origin, box->zAxis, box->xAxis);
        SetWallAxis(LocalTran(&uprightPlace), P3Vector::Origin, P3Vector::XAxis);
        piece.Thickness = box->size.y;
        piece.Height = box->size.z;
        piece.AxisOffset = low.x;
        piece.BottomZ = low.z + origin.z;
        double acrossShift = 0.0;
        piece.Kind = ClassifyReferenceLine(-(low.y + piece.Thickness), piece.Thickness, layerSense,
                                           &acrossShift, &piece.RefOffset);
        SetPlanShift(piece, box->xAxis, 1.0, low.x, acrossShift);
        piece.BeginX = origin.x + piece.ShiftX;
        piece.BeginY = origin.y + piece.ShiftY;
        piece.EndX = piece.BeginX + box->size.x * box->xAxis.x;
        piece.EndY = piece.BeginY + box->size.x * box->xAxis.y;
        return;
    }
    // No axis of the placement stands upright: the box has no wall direction of its own. It is
    // reported and read along the placement's X as it lies, its height along Z.
    ReportGeometryWarning(kUnknownWallDirectionWarning);
    const double length = size.x > size.y ? size.x : size.y;
    SetWallAxis(t, P3Vector::Origin, P3Vector::XAxis);
    piece.Thickness = size.x > size.y ? size.y : size.x;
    piece.Height = size.z;
    piece.AxisOffset = corner.x;
    piece.BottomZ = corner.z + origin.z;
    piece.RefOffset = corner.y;
    const P3Vector d = t.TransformDirection(P3Vector::XAxis);
    const double len = std::hypot(d.x, d.y);
    P3Vector chord(length, 0.0, 0.0);
    if (len <= 0.0) {
        piece.ShiftX = corner.x;
        piece.ShiftY = 0.0;
    } else {
        double acrossShift = 0.0;
        piece.Kind = ClassifyReferenceLine(corner.y, piece.Thickness, layerSense, &acrossShift,
                                           &piece.RefOffset);
        piece.RefOffset = 0.0;
        SetPlanShift(piece, d, len, corner.x, acrossShift);
        chord.Set(length * d.x / len, length * d.y / len, 0.0);
    }
    piece.BeginX = origin.x + piece.ShiftX;
    piece.BeginY = origin.y + piece.ShiftY;
    piece.EndX = piece.BeginX + chord.x;
    piece.EndY = piece.BeginY + chord.y;
}

void CXWall::ReadExtrudedWall(const LocalTran& t, const IFC_AttDrivenExtrudedSolid_Hnd& solid,
                              double layerThickness, std::int32_t layerSense,
                              CWallGeomRep& geomRep) {
    const xL<IFC_AttDrivenExtrudedSegment_Hnd> segments = solid.GetSegments();
    const auto count = static_cast<std::int32_t>(segments.Count());
    if (!geomRep.AllocParams(count)) return;
    ForEachElement(segments, count, [&](const IFC_AttDrivenExtrudedSegment_Hnd& segment, int k) {
        ReadExtrudedSegment(t, segment, layerThickness, layerSense, geomRep.params[k]);
    });
}

void CXWall::ReadExtrudedSegment(const LocalTran& t,
                                 const IFC_AttDrivenExtrudedSegment_Hnd& segment,
                                 double layerThickness, std::int32_t layerSense,
                                 WallParams& piece) {
    P3Vector position;
    P3Vector axis;
    P3Vector ref;
    GetAxis2Placement3D(segment.GetPosition(), &position, &axis, &ref);
    SetWallAxis(t, position, axis);
    piece.AxisOffset = position.x;
    piece.ArcAngle = 0.0;
    const IFC_AttDrivenProfileDef_Hnd profile = segment.GetProfileDef();
    if (!profile.IsKindOf(kIfcRectangleProfileDef)) {
        ReportGeometryWarning(kNotRectangleProfileWarning);
        return;
    }
    const IFC_RectangleProfileDef_Hnd rectangle(profile.Instance());
    const StraightWallSegment drawn{t,
                                    position,
                                    axis,
                                    ProfileLocation(profile),
                                    SizeOrZero(rectangle.GetXDim()),
                                    SizeOrZero(rectangle.GetYDim()),
                                    SizeOrZero(segment.GetDepth())};
    const LocalPlace segmentFrame(position, axis, ref);
    const std::optional<StraightWallSegment> upright =
        UprightSegment(drawn, t.Combined(&segmentFrame), ProfileRefDirection(profile));
    PlaceStraightPiece(upright ? *upright : drawn, layerThickness, layerSense, piece);
}

void CXWall::PlaceStraightPiece(const StraightWallSegment& segment, double layerThickness,
                                std::int32_t layerSense, WallParams& piece) {
    const LocalTran& t = segment.t;
    const P3Vector& position = segment.position;
    const P3Vector& location = segment.location;
    const double depth = segment.depth;
    SetWallAxis(t, position, segment.axis);
    piece.AxisOffset = position.x;
    piece.Height = segment.height;
    piece.Thickness = segment.thickness;
    const P3Vector origin = t.Origin();
    // A face that lies on the axis within the rounding of the coordinates is read on the axis,
    // so that a rounding does not tip the reading to a line on the other face.
    double across = location.y - position.y;
    const double rounding =
        kIdentityTolerance *
        std::max({1.0, std::fabs(origin.x), std::fabs(origin.y), std::fabs(position.x),
                  std::fabs(position.y), std::fabs(location.y), piece.Thickness});
    if (std::fabs(across) <= rounding) {
        across = 0.0;
    } else if (std::fabs(across + piece.Thickness) <= rounding) {
        across = -piece.Thickness;
    }
    piece.RefOffset = across;
    const P3Vector d = t.TransformDirection(P3Vector::XAxis);
    const double len = std::hypot(d.x, d.y);
    P3Vector chord(depth, 0.0, 0.0);
    if (len > 0.0) {
        double acrossShift = 0.0;
        piece.Kind = ClassifyReferenceLine(across, piece.Thickness, layerSense, &acrossShift,
                                           &piece.RefOffset);
        SetPlanShift(piece, d, len, position.x, acrossShift);
        chord.Set(depth * d.x / len, depth * d.y / len, 0.0);
    } else {
        ReportGeometryWarning(kUnknownWallDirectionWarning);
        piece.ShiftX = position.x;
        piece.ShiftY = 0.0;
    }
    if (std::fabs(chord.x) < kIdentityTolerance && std::fabs(chord.y) < kIdentityTolerance) {
        ReportGeometryWarning(kZeroLengthWallWarning);
    }
    piece.BeginX = origin.x + piece.ShiftX;
    piece.BeginY = origin.y + piece.ShiftY;
    // The end follows the segment's own axis; the chord only tells a piece of no length.
    piece.EndX = WallDirection.x * depth + piece.ShiftX + origin.x;
    piece.EndY = WallDirection.y * depth + piece.ShiftY + origin.y;
    piece.BottomZ = position.z + location.x + origin.z;
    CheckLayerThickness(layerThickness, piece);
}

void CXWall::ReadClippedExtrudedWall(const LocalTran& t,
                                     const IFC_AttDrivenClippedExtrudedSolid_Hnd& solid,
                                     double layerThickness, std::int32_t layerSense,
                                     CWallGeomRep& geomRep) {
    ReadExtrudedWall(t, solid, layerThickness, layerSense, geomRep);
    ReadHalfSpacesToCutRecords(geomRep.cutParams, solid.GetClippingHalfSpaces(), lengthFactor, 0.0);
    const WallParams* first = FirstPiece();
    if (first == nullptr) return;
    const double length =
        std::hypot(first->EndX - first->BeginX, first->EndY - first->BeginY) / lengthFactor;
    ExtendCutStrips(geomRep.cutParams, length);
}

void CXWall::ReadRevolvedWall(const LocalTran& t, const IFC_AttDrivenRevolvedSolid_Hnd& solid,
                              double layerThickness, std::int32_t layerSense,
                              CWallGeomRep& geomRep) {
    const xL<IFC_AttDrivenRevolvedSegment_Hnd> segments = solid.GetSegments();
    const auto count = static_cast<std::int32_t>(segments.Count());
    if (!geomRep.AllocParams(count)) return;
    ForEachElement(segments, count, [&](const IFC_AttDrivenRevolvedSegment_Hnd& segment, int k) {
        ReadRevolvedSegment(t, segment, layerThickness, layerSense, geomRep.params[k]);
    });
}

void CXWall::ReadClippedRevolvedWall(const LocalTran& t,
                                     const IFC_AttDrivenClippedRevolvedSolid_Hnd& solid,
                                     double layerThickness, std::int32_t layerSense,
                                     CWallGeomRep& geomRep) {
    ReadRevolvedWall(t, solid, layerThickness, layerSense, geomRep);
    ReadHalfSpacesToCutRecords(geomRep.cutParams, solid.GetClippingHalfSpaces(), lengthFactor,
                               WallRadius / lengthFactor);
}

void CXWall::ReadRevolvedSegment(const LocalTran& t,
                                 const IFC_AttDrivenRevolvedSegment_Hnd& segment,
                                 double layerThickness, std::int32_t layerSense,
                                 WallParams& piece) {
    piece.RefOffset = piece.ArcAngle = piece.AxisOffset = 0.0;
    P3Vector segmentOrigin;
    P3Vector segmentAxis;
    P3Vector segmentRef;
    GetAxis2Placement3D(segment.GetPosition(), &segmentOrigin, &segmentAxis, &segmentRef);
    SetWallAxis(t, segmentOrigin, segmentAxis);
    const LocalPlace segmentFrame(segmentOrigin, segmentAxis, segmentRef);
    const LocalTran t1 = t.Combined(&segmentFrame);
    const IFC_AttDrivenProfileDef_Hnd profile = segment.GetProfileDef();
    const P3Vector location = ProfileLocation(profile);
    const P3Vector ref = ProfileRefDirection(profile);
    const LocalPlace profileFrame(location, P3Vector::ZAxis, ref);
    const LocalTran t2 = t1.Combined(&profileFrame);
    if (std::fabs(t.TransformDirection(segmentAxis).z) > kIdentityTolerance) {
        ReportGeometryWarning(kRevolvedNormalWarning);
    }
    const IFC_Axis1Placement_Hnd axisPlacement = segment.GetAxis();
    const P3Vector l = GetPlacementLocation(axisPlacement);
    const P3Vector a = RevolutionAxis(axisPlacement, l, segmentAxis);
    // The file's angle turns about the axis: about a downward axis a positive angle turns
    // clockwise seen from above, as the host's negative arc angle does.
    const double turn = t1.TransformDirection(a).z < 0.0 ? -1.0 : 1.0;
    const double angle = turn * ClampedAngle(segment.GetAngle(), angleFactor);
    piece.ArcAngle = angle;
    if (!profile.IsKindOf(kIfcRectangleProfileDef)) {
        ReportGeometryWarning(kNotRectangleProfileWarning);
        return;
    }
    const IFC_RectangleProfileDef_Hnd rectangle(profile.Instance());
    const P3Vector size(SizeOrZero(rectangle.GetXDim()), SizeOrZero(rectangle.GetYDim()), 0.0);
    ReportRevolutionAxis(t1, a, ref);
    if (!PlaceFlatProfile(t2, size, piece)) {
        // A profile without a flat edge gives no body: the piece stays at the plan origin.
        piece.ShiftX = piece.ShiftY = 0.0;
        return;
    }
    const ReferenceArc arc =
        PlaceOnArc(t1, t2, size, t1.TransformPoint(l), angle / angleFactor, layerSense, piece);
    if (arc.radius <= kLengthTolerance) ReportGeometryWarning(kProfileOnAxisWarning);
    // The openings are measured along the host's reference arc: from its begin, along its
    // tangent there, round its centre.
    WallOrigin = P3Vector(arc.begin.x, arc.begin.y, WallOrigin.z);
    WallDirection = arc.tangent;
    WallRadius = angle < 0.0 ? -arc.radius : arc.radius;
    piece.BeginX = arc.begin.x;
    piece.BeginY = arc.begin.y;
    piece.EndX = arc.end.x;
    piece.EndY = arc.end.y;
    CheckLayerThickness(layerThickness, piece);
    piece.ShiftX = piece.ShiftY = 0.0;
}
