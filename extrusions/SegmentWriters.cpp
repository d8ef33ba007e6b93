// SegmentWriters: the segments of a segment model written as IFC attribute-driven extruded
// segments.
#include <cmath>
#include <vector>

#include "entities/IFC151Creators.gen.h"
#include "exchange/export/CXExportBuilder.h"
#include "exchange/file/FI2File.h"
#include "exchange/shapes/CurveWriters.h"
#include "exchange/shapes/ProductShapeBuild.h"
#include "extrusions/CAttDrExSeg.h"
#include "geometry/LocalPlace.h"
#include "geometry/PolygonArcs.h"
#include "step/values/Tolerances.h"

namespace {

// The stored value of the logical FALSE.
constexpr std::uint32_t kLogicalFalse = 0;

// Not smaller than the minimum size; a value that is not a number is too small.
bool IsSizeable(double value) { return value >= kLengthTolerance; }

// A side of a rectangular body that may be written as it is: not negative; a value that is not a
// number is refused, one the scaling made infinite goes on to the save's validation. A body of no
// extent along a side (a column of no height, a beam of no length, a table of no depth) is still
// the user's element, and is written flat as a file may hold it.
bool IsExtent(double value) { return value >= 0.0; }

// Points of the model taken into a frame by its inverse transformation; the frame is a copy, so
// the model's own transforms are never touched.
class LocalPoints {
public:
    LocalPoints(const PagedArray<P3Vector>& points, const LocalTran& frame)
        : points_(points), frame_(frame) {}

    // Point i in the frame (an index outside the list reads the list's default point); false
    // when the frame has no inverse.
    bool Get(std::int32_t i, P3Vector* out) {
        return frame_.InverseTransformPoint(points_.GetAt(i), out);
    }
    // Points first .. first + n - 1 into out[0 .. n - 1].
    bool GetRun(std::int32_t first, std::int32_t n, P3Vector* out) {
        for (std::int32_t k = 0; k < n; ++k) {
            if (!Get(first + k, &out[k])) return false;
        }
        return true;
    }
    // The four corners of the contour from first, flattened to z = 0.
    bool GetFlatCorners(std::int32_t first, P3Vector q[4]) {
        if (!GetRun(first, 4, q)) return false;
        for (std::int32_t k = 0; k < 4; ++k) q[k].z = 0.0;
        return true;
    }

private:
    const PagedArray<P3Vector>& points_;
    LocalTran frame_;
};

// The first four corners of the segment's start contour in its frame, flattened; false when the
// frame has no inverse or the first edge has no length.
bool GetStartCorners(const PagedArray<P3Vector>& points, const CADESegment& s, P3Vector q[4]) {
    LocalPoints local(points, s.transform);
    return local.GetFlatCorners(s.firstPoint, q) && !ArePointsEqual(q[0], q[1]);
}

// The start contour's profile and, when end is given, the end contour's, each made by
// writeContour(corners, out) from the four flattened corners of its contour.
template <class WriteContour>
bool WriteProfilePair(const PagedArray<P3Vector>& points, const CADESegment& s,
                      IFC_AttDrivenProfileDef_Hnd* start, IFC_AttDrivenProfileDef_Hnd* end,
                      WriteContour writeContour) {
    LocalPoints local(points, s.transform);
    const auto write = [&](std::int32_t first, IFC_AttDrivenProfileDef_Hnd* out) {
        P3Vector q[4];
        return local.GetFlatCorners(first, q) && writeContour(q, out);
    };
    if (!write(s.firstPoint, start)) return false;
    return end == nullptr || write(s.topFirstPoint, end);
}

// The 2D placement at (q0.x, q0.y) times f whose reference direction runs from q0 to q1.
IFC_Axis2Placement2D_Hnd EdgePlacement(CXExportBuilder& builder, const P3Vector& q0,
                                       const P3Vector& q1, double f) {
    const P3Vector d = (q1 - q0).NormalizedAbove(kIdentityTolerance);
    const double ratios[2] = {d.x, d.y};
    const IFC_Direction_Hnd direction = builder.NewDirection2DFromVector(ratios);
    return builder.NewAxis2Placement2D(q0.x * f, q0.y * f, direction);
}

using SegmentWriter = bool (CAttDrExSeg::*)(CXExportBuilder&, std::int32_t, double,
                                            IFC_AttDrivenExtrudedSegment_Hnd*) const;

// The writer of a segment kind (rows 1 extruded, 2 morphed, 3 tapered) and profile kind
// (columns 1 rectangle, 2 circle, 3 trapezium, 4 polygon); null where there is none.
SegmentWriter ChooseWriter(std::int32_t kind, std::int32_t profileKind) {
    static constexpr SegmentWriter kWriters[3][4] = {
        {&CAttDrExSeg::WriteExtrudedRectangle, &CAttDrExSeg::WriteExtrudedCircle,
         &CAttDrExSeg::WriteExtrudedArbitrary, &CAttDrExSeg::WriteExtrudedArbitrary},
        {&CAttDrExSeg::WriteMorphedQuadrilateral, &CAttDrExSeg::WriteCircleWithEnd,
         &CAttDrExSeg::WriteMorphedQuadrilateral, nullptr},
        {&CAttDrExSeg::WriteTaperedArbitrary, &CAttDrExSeg::WriteCircleWithEnd,
         &CAttDrExSeg::WriteTaperedArbitrary, &CAttDrExSeg::WriteTaperedArbitrary},
    };
    if (kind < kSegmentExtruded || kind > kSegmentTapered) return nullptr;
    if (profileKind < kProfileRectangle || profileKind > kProfilePolygon) return nullptr;
    return kWriters[kind - kSegmentExtruded][profileKind - kProfileRectangle];
}

}  // namespace

bool CAttDrExSeg::WriteSegments(CXExportBuilder& builder,
                                IFC_Bag<IFC_AttDrivenExtrudedSegment_Hnd>& list) const {
    if (typeCode != kSegmentModel) return false;
    // A reader stacks the segments of a solid: each starts where the depths before it end.
    double stackHeight = 0.0;
    for (std::int32_t i = 0; i < segments.Count(); ++i) {
        if (!WriteSegment(builder, i, list, &stackHeight)) return false;
    }
    return true;
}

bool CAttDrExSeg::WriteSegment(CXExportBuilder& builder, std::int32_t index,
                               IFC_Bag<IFC_AttDrivenExtrudedSegment_Hnd>& list,
                               double* stackHeight) const {
    const CADESegment& s = segments.GetAt(index);
    const SegmentWriter writer = ChooseWriter(s.kind, s.profileKind);
    if (writer == nullptr) return false;
    IFC_AttDrivenExtrudedSegment_Hnd written;
    if (!(this->*writer)(builder, index, *stackHeight, &written)) return false;
    list.Add(written);
    *stackHeight += written.GetDepth() / lengthUnitFactor;
    return true;
}

IFC_Axis2Placement3D_Hnd CAttDrExSeg::WriteSegmentPosition(CXExportBuilder& builder,
                                                           std::int32_t index,
                                                           double stackHeight) const {
    const LocalTran& t = segments.GetAt(index).transform;
    // The frame lowered along its own axis to the foot of the stack, where a reader starts it.
    const P3Vector origin = t.TransformPoint(P3Vector(0.0, 0.0, -stackHeight)) * lengthUnitFactor;
    const IFC_Direction_Hnd refDirection =
        builder.NewDirection(t.TransformDirection(P3Vector::XAxis));
    const IFC_Direction_Hnd axis = builder.NewDirection(t.TransformDirection(P3Vector::ZAxis));
    const IFC_CartesianPoint_Hnd location = builder.NewPoint(origin.x, origin.y, origin.z);
    return NewAxis2Placement3D(*builder.GetFile(), location, axis, refDirection);
}

bool CAttDrExSeg::WriteExtrudedRectangle(CXExportBuilder& builder, std::int32_t index,
                                         double stackHeight,
                                         IFC_AttDrivenExtrudedSegment_Hnd* out) const {
    const CADESegment& s = segments.GetAt(index);
    if (s.pointCount != 5) return false;
    LocalPoints local(points, s.transform);
    P3Vector p[3];
    P3Vector top;
    if (!local.GetRun(s.firstPoint, 3, p) || !local.Get(s.topFirstPoint, &top)) return false;
    const double f = lengthUnitFactor;
    const double xDim = (p[1] - p[0]).Length() * f;
    const double yDim = (p[2] - p[1]).Length() * f;
    const double depth = (top - p[0]).z * f;
    if (!IsExtent(xDim) || !IsExtent(yDim) || !IsExtent(depth)) return false;
    // A first side of no length gives no direction: the second side, a quarter turn on from the
    // first, gives it.
    const P3Vector second = p[2] - p[1];
    const P3Vector firstEnd = (p[1] - p[0]).Length() > kIdentityTolerance
                                  ? p[1]
                                  : p[0] + P3Vector(second.y, -second.x, 0.0);
    const IFC_Axis2Placement2D_Hnd placement = EdgePlacement(builder, p[0], firstEnd, f);
    xIF& file = *builder.GetFile();
    const IFC_RectangleProfileDef_Hnd profile =
        NewRectangleProfileDef(file, placement, kAreaProfile, xDim, yDim);
    *out = NewAttDrivenExtrudedSegment(file, depth,
                                       WriteSegmentPosition(builder, index, stackHeight), profile);
    return true;
}

bool CAttDrExSeg::WriteExtrudedCircle(CXExportBuilder& builder, std::int32_t index,
                                      double stackHeight,
                                      IFC_AttDrivenExtrudedSegment_Hnd* out) const {
    const CADESegment& s = segments.GetAt(index);
    if (s.pointCount != 5) return false;
    LocalPoints local(points, s.transform);
    P3Vector p0;
    P3Vector p2;
    P3Vector top;
    if (!local.Get(s.firstPoint, &p0) || !local.Get(s.firstPoint + 2, &p2) ||
        !local.Get(s.topFirstPoint, &top)) {
        return false;
    }
    // The first and third points lie on a diameter along the segment's y.
    const P3Vector centre = 0.5 * (p2 + p0);
    const double depth = top.z - p0.z;
    const double radius = (p2.y - p0.y) * 0.5;
    if (!IsSizeable(radius)) return false;
    const double f = lengthUnitFactor;
    const IFC_Direction_Hnd direction = builder.NewDirection2D(1.0, 0.0);
    const IFC_Axis2Placement2D_Hnd placement =
        builder.NewAxis2Placement2D(centre.x * f, centre.y * f, direction);
    xIF& file = *builder.GetFile();
    const IFC_CircleProfileDef_Hnd profile =
        NewCircleProfileDef(file, placement, kAreaProfile, radius * f);
    *out = NewAttDrivenExtrudedSegment(file, depth * f,
                                       WriteSegmentPosition(builder, index, stackHeight), profile);
    return true;
}

bool CAttDrExSeg::WriteCircleWithEnd(CXExportBuilder& builder, std::int32_t index,
                                     double stackHeight,
                                     IFC_AttDrivenExtrudedSegment_Hnd* out) const {
    const CADESegment& s = segments.GetAt(index);
    if (s.pointCount != 5 || s.topPointCount != 5) return false;
    LocalPoints local(points, s.transform);
    P3Vector b0;
    P3Vector b2;
    P3Vector t0;
    P3Vector t2;
    if (!local.Get(s.firstPoint, &b0) || !local.Get(s.firstPoint + 2, &b2) ||
        !local.Get(s.topFirstPoint, &t0) || !local.Get(s.topFirstPoint + 2, &t2)) {
        return false;
    }
    const P3Vector startCentre = 0.5 * (b2 + b0);
    P3Vector endCentre = 0.5 * (t2 + t0);
    endCentre.z = startCentre.z;
    const double startRadius = (b2.y - b0.y) * 0.5;
    const double endRadius = (t2.y - t0.y) * 0.5;
    const double depth = t0.z - b0.z;
    if (!IsSizeable(startRadius) || !IsSizeable(endRadius) || !IsSizeable(depth)) return false;
    const double f = lengthUnitFactor;
    xIF& file = *builder.GetFile();
    const IFC_Direction_Hnd direction = builder.NewDirection2D(1.0, 0.0);
    const IFC_Axis2Placement2D_Hnd startPlacement =
        builder.NewAxis2Placement2D(startCentre.x * f, startCentre.y * f, direction);
    const IFC_CircleProfileDef_Hnd startProfile =
        NewCircleProfileDef(file, startPlacement, kAreaProfile, startRadius * f);
    const IFC_Axis2Placement3D_Hnd position = WriteSegmentPosition(builder, index, stackHeight);
    // A morphed pair has no tapering factor of its own (the profile builder leaves it 0), so
    // only a tapered segment may be written as a cone.
    if (s.kind == kSegmentTapered && ArePointsEqual(s.endScale * startCentre, endCentre)) {
        *out =
            NewAttDrivenTaperedExtrudedSegment(file, depth * f, position, startProfile, s.endScale);
        return true;
    }
    const IFC_Axis2Placement2D_Hnd endPlacement =
        builder.NewAxis2Placement2D(endCentre.x * f, endCentre.y * f, direction);
    const IFC_CircleProfileDef_Hnd endProfile =
        NewCircleProfileDef(file, endPlacement, kAreaProfile, endRadius * f);
    *out = NewAttDrivenMorphedExtrudedSegment(file, depth * f, position, startProfile, endProfile);
    return true;
}

bool CAttDrExSeg::WriteMorphedQuadrilateral(CXExportBuilder& builder, std::int32_t index,
                                            double stackHeight,
                                            IFC_AttDrivenExtrudedSegment_Hnd* out) const {
    const CADESegment& s = segments.GetAt(index);
    if (s.pointCount != 5 || s.topPointCount != 5) return false;
    const double depth = GetSegmentDepth(index);
    if (!IsSizeable(depth)) return false;
    IFC_AttDrivenProfileDef_Hnd start;
    IFC_AttDrivenProfileDef_Hnd end;
    if (!WriteRectangleProfiles(builder, index, &start, &end) &&
        !WriteTrapeziumProfiles(builder, index, &start, &end)) {
        return false;
    }
    const IFC_Axis2Placement3D_Hnd position = WriteSegmentPosition(builder, index, stackHeight);
    *out = NewAttDrivenMorphedExtrudedSegment(*builder.GetFile(), depth * lengthUnitFactor,
                                              position, start, end);
    return true;
}

bool CAttDrExSeg::IsRectangleProfile(std::int32_t index) const {
    P3Vector q[4];
    if (!GetStartCorners(points, segments.GetAt(index), q)) return false;
    const P3Vector e = q[1] - q[0];
    const P3Vector n(-e.y, e.x, 0.0);
    // Unnormalised: the tolerance holds |a| |b| sin of the angle between the edges.
    return Cross(e, q[3] - q[2]).Length() <= kDirectionTolerance &&
           Cross(q[2] - q[1], q[0] - q[3]).Length() <= kDirectionTolerance &&
           Cross(q[2] - q[1], n).Length() <= kDirectionTolerance;
}

bool CAttDrExSeg::IsTrapeziumProfile(std::int32_t index) const {
    P3Vector q[4];
    if (!GetStartCorners(points, segments.GetAt(index), q)) return false;
    return Cross(q[1] - q[0], q[3] - q[2]).Length() <= kDirectionTolerance;
}

bool CAttDrExSeg::WriteRectangleProfiles(CXExportBuilder& builder, std::int32_t index,
                                         IFC_AttDrivenProfileDef_Hnd* start,
                                         IFC_AttDrivenProfileDef_Hnd* end) const {
    if (start == nullptr || !IsRectangleProfile(index)) return false;
    const double f = lengthUnitFactor;
    // The end contour is taken as a rectangle too: only the start contour is tested.
    return WriteProfilePair(points, segments.GetAt(index), start, end,
                            [&](const P3Vector q[4], IFC_AttDrivenProfileDef_Hnd* out) {
                                const double xDim = (q[1] - q[0]).Length();
                                const double yDim = (q[2] - q[1]).Length();
                                if (!IsSizeable(xDim) || !IsSizeable(yDim)) return false;
                                const IFC_Axis2Placement2D_Hnd placement =
                                    EdgePlacement(builder, q[0], q[1], f);
                                *out = NewRectangleProfileDef(*builder.GetFile(), placement,
                                                              kAreaProfile, xDim * f, yDim * f);
                                return true;
                            });
}

bool CAttDrExSeg::WriteTrapeziumProfiles(CXExportBuilder& builder, std::int32_t index,
                                         IFC_AttDrivenProfileDef_Hnd* start,
                                         IFC_AttDrivenProfileDef_Hnd* end) const {
    if (start == nullptr || !IsTrapeziumProfile(index)) return false;
    const double f = lengthUnitFactor;
    return WriteProfilePair(
        points, segments.GetAt(index), start, end,
        [&](const P3Vector q[4], IFC_AttDrivenProfileDef_Hnd* out) {
            const double bottom = (q[1] - q[0]).Length();
            const double top = (q[3] - q[2]).Length();
            // The top edge's start in the frame of the bottom edge.
            const LocalPlace bottomPlace(q[0], P3Vector::ZAxis, q[1] - q[0]);
            LocalTran bottomFrame(&bottomPlace);
            P3Vector m;
            if (!bottomFrame.InverseTransformPoint(q[3], &m)) return false;
            if (!IsSizeable(bottom) || !IsSizeable(top) || !IsSizeable(m.y)) return false;
            const IFC_Axis2Placement2D_Hnd placement = EdgePlacement(builder, q[0], q[1], f);
            *out = NewTrapeziumProfileDef(*builder.GetFile(), placement, kAreaProfile, bottom * f,
                                          top * f, m.y * f, m.x * f);
            return true;
        });
}

namespace {

// Whether an arc record starts on a point of the run first .. first + count - 1.
bool HasArcs(const PagedArray<CXPolyArc>& arcs, std::int32_t first, std::int32_t count) {
    for (std::int32_t k = 0; k < arcs.Count(); ++k) {
        const std::int32_t i = arcs.GetAt(k).first;
        if (i >= first && i < first + count) return true;
    }
    return false;
}

// The start contour of the segment as a curve in the segment frame: a composite curve when it
// has arcs, else a polyline.
bool WriteStartCurve(const CAttDrExSeg& model, CXExportBuilder& builder, std::int32_t index,
                     IFC_BoundedCurve_Hnd* curve) {
    const CADESegment& s = model.segments.GetAt(index);
    if (HasArcs(model.arcs, s.firstPoint, s.pointCount)) {
        return model.WriteContourCompositeCurve(builder, s.firstPoint, s.pointCount, s.transform,
                                                curve);
    }
    return model.WriteContourPolyline(builder, s.firstPoint, s.pointCount, s.transform, curve);
}

// The circle that the contour of segment s is when it is four counter-clockwise quarter arcs of
// one circle, as a reader makes a circle of a zone's outline: its centre, radius and the
// direction from the centre to its second point, in the segment frame. A reader starts the circle
// a quarter before the profile's x axis, so that axis points at the second point.
bool GetWholeCircle(const PagedArray<P3Vector>& points, const PagedArray<CXPolyArc>& arcs,
                    const CADESegment& s, P3Vector* centre, double* radius, P3Vector* second) {
    if (s.pointCount != 5) return false;
    LocalPoints local(points, s.transform);
    std::int32_t cursor = 0;
    for (std::int32_t j = s.firstPoint; j + 1 < s.firstPoint + s.pointCount; ++j) {
        while (cursor < arcs.Count() && arcs.GetAt(cursor).first < j) ++cursor;
        if (cursor == arcs.Count() || arcs.GetAt(cursor).first != j ||
            arcs.GetAt(cursor).last != j + 1) {
            return false;
        }
        const double angle = arcs.GetAt(cursor).angleRad;
        P3Vector a;
        P3Vector b;
        P3Vector c;
        if (!local.Get(j, &a) || !local.Get(j + 1, &b) ||
            std::fabs(angle - 0.5 * kArcPi) > kComputedRoundOff || !GetArcCenter(a, b, angle, &c)) {
            return false;
        }
        c.z = a.z;
        const double r = (a - c).Length();
        if (j == s.firstPoint) {
            *centre = c;
            *radius = r;
            *second = (b - c).Normalized();
        } else if ((c - *centre).Length() > kComputedRoundOff * *radius ||
                   std::fabs(r - *radius) > kComputedRoundOff * *radius ||
                   std::fabs(a.z - centre->z) > kComputedRoundOff * *radius) {
            return false;
        }
    }
    return IsSizeable(*radius);
}

}  // namespace

bool CAttDrExSeg::WriteTaperedArbitrary(CXExportBuilder& builder, std::int32_t index,
                                        double stackHeight,
                                        IFC_AttDrivenExtrudedSegment_Hnd* out) const {
    const CADESegment& s = segments.GetAt(index);
    if (s.pointCount != s.topPointCount) return false;
    const double depth = GetSegmentDepth(index);
    if (!IsSizeable(depth) || !IsSizeable(s.endScale)) return false;
    IFC_BoundedCurve_Hnd curve;
    if (!WriteStartCurve(*this, builder, index, &curve)) return false;
    const IFC_ArbitraryProfileDef_Hnd profile = builder.NewArbitraryProfileDef(kAreaProfile, curve);
    const IFC_Axis2Placement3D_Hnd position = WriteSegmentPosition(builder, index, stackHeight);
    *out = NewAttDrivenTaperedExtrudedSegment(*builder.GetFile(), depth * lengthUnitFactor,
                                              position, profile, s.endScale);
    return true;
}

bool CAttDrExSeg::WriteExtrudedArbitrary(CXExportBuilder& builder, std::int32_t index,
                                         double stackHeight,
                                         IFC_AttDrivenExtrudedSegment_Hnd* out) const {
    const CADESegment& s = segments.GetAt(index);
    if (s.pointCount != s.topPointCount) return false;
    double depth = GetSegmentDepth(index);
    if (!IsSizeable(depth)) depth = kLengthTolerance;
    const double f = lengthUnitFactor;
    IFC_AttDrivenProfileDef_Hnd profile;
    P3Vector centre;
    P3Vector second;
    double radius = 0.0;
    if (GetWholeCircle(points, arcs, s, &centre, &radius, &second)) {
        // A circular outline is written as the circle it is, not as arcs of it.
        const IFC_Direction_Hnd direction = builder.NewDirection2D(second.x, second.y);
        profile = NewCircleProfileDef(
            *builder.GetFile(), builder.NewAxis2Placement2D(centre.x * f, centre.y * f, direction),
            kAreaProfile, radius * f);
    } else {
        IFC_BoundedCurve_Hnd curve;
        if (!WriteStartCurve(*this, builder, index, &curve)) return false;
        profile = builder.NewArbitraryProfileDef(kAreaProfile, curve);
    }
    const IFC_Axis2Placement3D_Hnd position = WriteSegmentPosition(builder, index, stackHeight);
    *out = NewAttDrivenExtrudedSegment(*builder.GetFile(), depth * f, position, profile);
    return true;
}

bool CAttDrExSeg::WriteContourPolyline(CXExportBuilder& builder, std::int32_t first,
                                       std::int32_t count, LocalTran frame,
                                       IFC_BoundedCurve_Hnd* out) const {
    const double f = lengthUnitFactor;
    xL<IFC_CartesianPoint_Hnd> polyline;
    polyline.MakeEmpty();
    for (std::int32_t i = first; i < first + count; ++i) {
        P3Vector q;
        if (!frame.InverseTransformPoint(points.GetAt(i), &q)) return false;
        // The closing point of a contour becomes a point of its own.
        polyline.Add(builder.NewPoint2D(q.x * f, q.y * f));
    }
    *out = NewPolyline(*builder.GetFile(), polyline);
    return true;
}

bool CAttDrExSeg::WriteContourCompositeCurve(CXExportBuilder& builder, std::int32_t first,
                                             std::int32_t count, LocalTran frame,
                                             IFC_BoundedCurve_Hnd* out) const {
    const double f = lengthUnitFactor;
    std::vector<IFC_CartesianPoint_Hnd> handles;
    std::vector<P3Vector> local;
    for (std::int32_t i = first; i < first + count; ++i) {
        P3Vector q;
        if (!frame.InverseTransformPoint(points.GetAt(i), &q)) return false;
        local.push_back(q * f);
        handles.push_back(builder.NewPoint2D(q.x * f, q.y * f));
    }
    // The arc records of the run, sorted by their first index.
    std::int32_t a0 = 0;
    while (a0 < arcs.Count() && arcs.GetAt(a0).first < first) ++a0;
    std::int32_t a1 = a0;
    while (a1 < arcs.Count() && arcs.GetAt(a1).first < first + count) ++a1;
    xL<IFC_CompoCurveSegment_Hnd> spans;
    spans.MakeEmpty();
    std::int32_t cursor = a0;
    for (std::int32_t k = 0; k + 1 < count; ++k) {
        const std::int32_t j = first + k;
        while (cursor < a1 && arcs.GetAt(cursor).first < j) ++cursor;
        double angle = 0.0;
        for (std::int32_t m = cursor; m < a1 && arcs.GetAt(m).first == j; ++m) {
            // A record stored from j + 1 back to j does not count.
            if (arcs.GetAt(m).last == j + 1) {
                angle = arcs.GetAt(m).angleRad;
                break;
            }
        }
        const P3Vector& a = local[static_cast<std::size_t>(k)];
        const P3Vector& b = local[static_cast<std::size_t>(k) + 1];
        const IFC_CartesianPoint_Hnd& pointA = handles[static_cast<std::size_t>(k)];
        const IFC_CartesianPoint_Hnd& pointB = handles[static_cast<std::size_t>(k) + 1];
        // An arc too flat to have a centre is written straight, never as a missing span.
        if (std::fabs(angle) >= kArcAngleTolerance) {
            spans.Add(NewArcSegment(builder, a, b, angle, pointA, pointB));
        } else {
            spans.Add(NewLineSegment(builder, a, b, pointA, pointB));
        }
    }
    *out = NewCompositeCurve(*builder.GetFile(), spans, kLogicalFalse);
    return true;
}
