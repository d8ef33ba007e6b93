// WallShapeReaders: the wall pieces read from bounding boxes and from extruded and revolved solids.
#include <algorithm>
#include <cmath>

#include "geometry/GeometryMessages.h"
#include "geometry/HalfSpaceReader.h"
#include "geometry/IfcPointReaders.h"
#include "geometry/LocalPlace.h"
#include "geometry/ProductShapes.h"
#include "geometry/SegmentIntersection.h"
#include "walls/AggregateWalk.h"
#include "walls/CXWall.h"
#include "walls/WallMessages.h"

namespace {

constexpr double kLengthTolerance = 1e-5;
constexpr double kVectorTolerance = 1e-12;
// 359.5 degrees in radians: the largest included angle a revolved piece keeps.
constexpr double kLargestArcAngle = 6.274458660919614;
// How far (file units) the profile may lie off the revolution axis before the piece is moved
// out to it.
constexpr double kRadialShiftTolerance = 0.1;

// A size read from the file; an unset or non-finite value counts as missing, that is 0.
double SizeOrZero(double value) {
    return value == IFC_Real::kUnset || !std::isfinite(value) ? 0.0 : value;
}

bool IsVertical(const P3Vector& axis) {
    return !IsNonZeroVector(Cross(axis, P3Vector::ZAxis), kLengthTolerance);
}

struct BoxSizes {
    double height = 0.0;
    double length = 0.0;
    double thickness = 0.0;
    double bottomShift = 0.0;
};

// The box's height is the dimension along the first of the placement's Z, Y and X axes that
// stands vertical (Z when none does); a downward axis moves the bottom by the height. Of the
// other two the larger is the length (the second when they are equal).
BoxSizes SplitBoxSizes(const LocalTran& t, double xDim, double yDim, double zDim) {
    const P3Vector zAxis = t.TransformDirection(P3Vector::ZAxis);
    const P3Vector yAxis = t.TransformDirection(P3Vector::YAxis);
    const P3Vector xAxis = t.TransformDirection(P3Vector::XAxis);
    BoxSizes sizes;
    double first = xDim;
    double second = yDim;
    sizes.height = zDim;
    if (IsVertical(zAxis)) {
        first = yDim;
        second = xDim;
        sizes.bottomShift = zAxis.z > 0.0 ? 0.0 : -zDim;
    } else if (IsVertical(yAxis)) {
        sizes.height = yDim;
        first = xDim;
        second = zDim;
        sizes.bottomShift = yAxis.z > 0.0 ? 0.0 : -yDim;
    } else if (IsVertical(xAxis)) {
        sizes.height = xDim;
        first = yDim;
        second = zDim;
        sizes.bottomShift = xAxis.z > 0.0 ? 0.0 : -xDim;
    }
    sizes.length = first > second ? first : second;
    sizes.thickness = first > second ? second : first;
    return sizes;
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
    return IsNonZeroVector(axis, kVectorTolerance) ? axis : P3Vector::YAxis;
}

// The angle (file unit) held below a full turn, keeping its sign.
double ClampedAngle(double angle, double angleFactor) {
    if (std::fabs(angle / angleFactor) > kLargestArcAngle) {
        return std::copysign(kLargestArcAngle * angleFactor, angle);
    }
    return angle;
}

// Height, thickness, bottom and reference line of a revolved piece from the profile edge that
// lies flat; t1 is the segment's frame, t2 the profile's, both under the wall placement.
// Answers the piece's begin (the segment's origin at the profile's height) and writes the radial
// shift that moves it out to a profile lying off the axis; the origin, with a warning, when no
// profile edge lies flat.
P3Vector PlaceFlatProfile(const LocalTran& t1, const LocalTran& t2, const P3Vector& size,
                          const P3Vector& location, const P3Vector& ref, std::int32_t sense,
                          double across, WallParams& piece, P3Vector* radialShift) {
    const P3Vector g0 = t2.Origin();
    const P3Vector px = t2.TransformPointXYZ(size.x, 0.0, 0.0);
    const P3Vector py = t2.TransformPointXYZ(0.0, size.y, 0.0);
    P3Vector pxy = t2.TransformPointXYZ(size.x, size.y, 0.0);
    P3Vector k = t1.Origin();
    k.z = g0.z;
    pxy.z = g0.z;
    const double d1 = (g0 - k).Length();
    const double d2 = (pxy - k).Length();
    const double d3 = (pxy - g0).Length();
    *radialShift = P3Vector::Origin;
    if (d1 + d2 - d3 > kRadialShiftTolerance) *radialShift = d1 < d2 ? g0 - k : pxy - k;
    double acrossShift = 0.0;
    if (std::fabs((px - g0).z) < kLengthTolerance) {
        piece.Height = (py - g0).Length();
        piece.Thickness = (px - g0).Length();
        piece.BottomZ = std::min(g0.z, py.z);
        piece.Kind =
            ClassifyReferenceLine(across, piece.Thickness, sense, &acrossShift, &piece.RefOffset);
        if (ref.x < kLengthTolerance) across = piece.Thickness - location.x;
    } else if (std::fabs((py - g0).z) < kLengthTolerance) {
        piece.Height = (px - g0).Length();
        piece.Thickness = (py - g0).Length();
        piece.BottomZ = std::min(g0.z, px.z);
        piece.Kind =
            ClassifyReferenceLine(across, piece.Thickness, sense, &acrossShift, &piece.RefOffset);
        if (ref.y > kLengthTolerance) across = piece.Thickness - location.x;
    } else {
        ReportGeometryWarning(kNoHorizontalEdgeWarning);
        return P3Vector::Origin;
    }
    if (piece.Kind == 2) piece.RefOffset = piece.Thickness - across;
    if (piece.Kind == 3) piece.RefOffset = across;
    return k;
}

// The across position of the profile for the revolution axis a; reports an axis that is not
// vertical and a profile that does not stand upright.
double RevolvedAcross(const LocalTran& t1, const P3Vector& a, const P3Vector& location,
                      const P3Vector& ref) {
    if (Cross(t1.TransformDirection(a), P3Vector::ZAxis).Length() > kLengthTolerance) {
        ReportWallText(kRotationAxisNotVerticalText);
    }
    if (Dot(a, ref) < kLengthTolerance) return -location.x;
    if (Cross(a, ref).Length() > kLengthTolerance) ReportWallText(kNotVerticalWallText);
    return -location.y;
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
    const BoxSizes sizes = SplitBoxSizes(t, SizeOrZero(xDim), SizeOrZero(yDim), SizeOrZero(zDim));
    SetWallAxis(t, P3Vector::Origin, P3Vector::XAxis);
    const P3Vector origin = t.Origin();
    piece.Thickness = sizes.thickness;
    piece.Height = sizes.height;
    piece.AxisOffset = corner.x;
    piece.BottomZ = corner.z + sizes.bottomShift + origin.z;
    piece.RefOffset = corner.y;
    piece.ArcAngle = 0.0;
    const P3Vector d = t.TransformDirection(P3Vector::XAxis);
    const double len = std::hypot(d.x, d.y);
    P3Vector chord(sizes.length, 0.0, 0.0);
    if (len <= 0.0) {
        ReportGeometryWarning(kUnknownWallDirectionWarning);
        piece.ShiftX = corner.x;
        piece.ShiftY = 0.0;
    } else {
        // The reference line is classified by the face offset an extruded wall's profile gives:
        // measured to the right, the left face's. A box standing upright with its thickness
        // along Y spans Corner.y to Corner.y + thickness to the left of the placement's X axis;
        // its reference offset is kept, so that the host wall lies where the box does.
        const bool upright = IsVertical(t.TransformDirection(P3Vector::ZAxis)) &&
                             t.TransformDirection(P3Vector::ZAxis).z > 0.0 &&
                             !(SizeOrZero(yDim) > SizeOrZero(xDim));
        const double across = upright ? -(corner.y + piece.Thickness) : corner.y;
        double acrossShift = 0.0;
        piece.Kind = ClassifyReferenceLine(across, piece.Thickness, layerSense, &acrossShift,
                                           &piece.RefOffset);
        if (!upright) piece.RefOffset = 0.0;
        SetPlanShift(piece, d, len, corner.x, acrossShift);
        chord.Set(sizes.length * d.x / len, sizes.length * d.y / len, 0.0);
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
    const double depth = SizeOrZero(segment.GetDepth());
    const IFC_AttDrivenProfileDef_Hnd profile = segment.GetProfileDef();
    const P3Vector location = ProfileLocation(profile);
    if (!profile.IsKindOf(kIfcRectangleProfileDef)) {
        ReportGeometryWarning(kNotRectangleProfileWarning);
        return;
    }
    const IFC_RectangleProfileDef_Hnd rectangle(profile.Instance());
    piece.Height = SizeOrZero(rectangle.GetXDim());
    piece.Thickness = SizeOrZero(rectangle.GetYDim());
    const double across = location.y - position.y;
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
    if (std::fabs(chord.x) < kVectorTolerance && std::fabs(chord.y) < kVectorTolerance) {
        ReportGeometryWarning(kZeroLengthWallWarning);
    }
    const P3Vector origin = t.Origin();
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
    if (std::fabs(t.TransformDirection(segmentAxis).z) > kVectorTolerance) {
        ReportGeometryWarning(kRevolvedNormalWarning);
    }
    const IFC_Axis1Placement_Hnd axisPlacement = segment.GetAxis();
    const P3Vector l = GetPlacementLocation(axisPlacement);
    const P3Vector a = RevolutionAxis(axisPlacement, l, segmentAxis);
    P3Vector n = Cross(l, a);
    if (!IsNonZeroVector(n, kVectorTolerance)) n = segmentAxis;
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
    const double across = RevolvedAcross(t1, a, location, ref);
    P3Vector radialShift;
    P3Vector begin =
        PlaceFlatProfile(t1, t2, size, location, ref, layerSense, across, piece, &radialShift);
    double r = l.Length();
    WallRadius = angle < 0.0 ? -r : r;
    FaceWallAlongArc(t1.TransformPoint(l), angle);
    if (r < kLengthTolerance) {
        r = kLengthTolerance;
        ReportGeometryWarning(kProfileOnAxisWarning);
    }
    const double angleRad = angle / angleFactor;
    // The chord follows the file's turn about its own axis, whichever way that axis points.
    const double h = turn * angleRad / 2.0;
    const P3Vector chord =
        t1.TransformDirection(l.Normalized() * (2.0 * r * std::sin(h) * std::sin(h)) +
                              n.Normalized() * (2.0 * r * std::sin(h) * std::cos(h)));
    P3Vector end = begin + chord;
    if (radialShift.Length() > kLengthTolerance) {
        P3Vector centre;
        CalcArcCenter(begin, end, angleRad, &centre);
        begin = begin + radialShift;
        const double dx = begin.x - centre.x;
        const double dy = begin.y - centre.y;
        end.x = centre.x + dx * std::cos(angleRad) - dy * std::sin(angleRad);
        end.y = centre.y + dx * std::sin(angleRad) + dy * std::cos(angleRad);
    }
    piece.BeginX = begin.x;
    piece.BeginY = begin.y;
    piece.EndX = end.x;
    piece.EndY = end.y;
    CheckLayerThickness(layerThickness, piece);
    piece.ShiftX = piece.ShiftY = 0.0;
}
