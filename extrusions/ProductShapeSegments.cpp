// ProductShapeSegments: the segment model of an IFC product's extruded solids and bounding boxes.
#include <cmath>
#include <memory>

#include "addon/text/CXReportLog.h"
#include "extrusions/CAttDrExSeg.h"
#include "geometry/HalfSpaceReader.h"
#include "geometry/IfcPlacementChain.h"
#include "geometry/IfcPointReaders.h"
#include "geometry/LocalPlace.h"
#include "geometry/UprightForm.h"
#include "step/values/IFC_AggrIter.h"
#include "step/values/Tolerances.h"

namespace {

constexpr char kOpenContourWarning[] = "Warning: Polygon first and last points are different.\n";

bool IsVertical(const P3Vector& d) {
    return Cross(d, P3Vector::ZAxis).Length() < kDirectionTolerance;
}

// A size read from the file; an unset or non-finite value counts as 0.
double SizeOrZero(double value) {
    return value == IFC_Real::kUnset || !std::isfinite(value) ? 0.0 : value;
}

// The frame of a segment's Position, the origin in host units. With orthonormalise the axes are
// those of the LocalTran built on them; otherwise as read.
CXFrame SegmentPosition(const IFC_AttDrivenExtrudedSegment_Hnd& segment, double lengthFactor,
                        bool orthonormalise) {
    P3Vector origin;
    P3Vector axis;
    P3Vector refDirection;
    GetAxis2Placement3D(segment.GetPosition(), &origin, &axis, &refDirection);
    if (orthonormalise) {
        const LocalTran t = FrameTransform({P3Vector::Origin, axis, refDirection});
        axis = t.TransformDirection(P3Vector::ZAxis);
        refDirection = t.TransformDirection(P3Vector::XAxis);
    }
    return {origin / lengthFactor, axis, refDirection};
}

// The translation to the segment's base height: the frame ((0, 0, base), Z, X).
LocalTran BaseTransform(double base) {
    return FrameTransform({P3Vector(0.0, 0.0, base), P3Vector::ZAxis, P3Vector::XAxis});
}

// The import's element creators build the model of a product's shape with the constructor
// below.
std::unique_ptr<CXProductExtrusion> MakeSegmentModel(const IFC_ProductShape_Hnd& shape,
                                                     const IFC_LocalPlacement_Hnd& placement,
                                                     double lengthFactor, double angleFactor,
                                                     std::int32_t representationKind) {
    return std::make_unique<CAttDrExSeg>(shape, placement, lengthFactor, angleFactor,
                                         representationKind);
}

const bool kSegmentModelInstalled = [] {
    InstallProductExtrusionFactory(&MakeSegmentModel);
    return true;
}();

}  // namespace

CAttDrExSeg::CAttDrExSeg(const IFC_ProductShape_Hnd& shape, const IFC_LocalPlacement_Hnd& placement,
                         double lengthFactor, double angleFactor, std::int32_t wantedType)
    : CAttDrExSeg(kSegmentModel) {
    lengthUnitFactor = lengthFactor;
    angleUnitFactor = angleFactor;
    instanceNumber = shape.GetNumber();
    pointsInSegmentFrame = true;
    const LocalTran product = PlacementToLocalTran(placement);
    elementFrame = {product.Origin() / lengthUnitFactor,
                    product.TransformDirection(P3Vector::ZAxis),
                    product.TransformDirection(P3Vector::XAxis)};
    segmentFrame = {P3Vector::Origin, P3Vector::ZAxis, P3Vector::XAxis};
    const CXFrame productFrame = elementFrame;
    ReadShapeRepresentations(shape, wantedType);
    // Where the product's own frame lies in the element frame the segments have made.
    LocalTran element = FrameTransform(elementFrame);
    element.InverseTransformPoint(productFrame.origin, &productInElement_.origin);
    element.InverseTransformDirection(productFrame.axis, &productInElement_.axis);
    element.InverseTransformDirection(productFrame.refDirection, &productInElement_.refDirection);
}

void CAttDrExSeg::ReadShapeRepresentations(const IFC_ProductShape_Hnd& shape,
                                           std::int32_t wantedType) {
    if (!shape.IsLive()) return;
    for (IFC_IBag<IFC_ShapeRep_Hnd> it(shape.GetShapeRepresentations()); it.HasCurrent();
         it.Next()) {
        IFC_ShapeRep_Hnd representation;
        it.Current(representation);
        if (!representation.IsLive()) continue;
        std::uint32_t type = representation.GetRepresentationType();
        if (type == 0) type = kRepresentationBoundingBox;
        if (static_cast<std::int32_t>(type) != wantedType) continue;
        IFC_IBag<IFC_GeometricRepItem_Hnd> items(representation.GetItems());
        if (!items.HasCurrent()) continue;
        IFC_GeometricRepItem_Hnd item;
        items.Current(item);
        if (!item.IsLive()) continue;
        if (item.IsKindOf(kIfcAttDrivenExtrudedSolid)) {
            ReadExtrudedSolid(IFC_AttDrivenExtrudedSolid_Hnd(item.Instance()));
        } else if (item.IsKindOf(kIfcBoundingBox)) {
            savedFrame = elementFrame;
            ReadBoundingBox(IFC_BoundingBox_Hnd(item.Instance()));
        }
    }
}

void CAttDrExSeg::ReadExtrudedSolid(const IFC_AttDrivenExtrudedSolid_Hnd& solid) {
    if (solid.IsKindOf(kIfcAttDrivenClippedExtrudedSolid)) {
        ReadClippingHalfSpaces(IFC_AttDrivenClippedExtrudedSolid_Hnd(solid.Instance()));
    }
    segmentsStarted = false;
    for (IFC_IBag<IFC_AttDrivenExtrudedSegment_Hnd> it(solid.GetSegments()); it.HasCurrent();
         it.Next()) {
        IFC_AttDrivenExtrudedSegment_Hnd segment;
        it.Current(segment);
        // A dropped segment leaves the stack as it was; the next one is read all the same.
        if (segment.IsKindOf(kIfcAttDrivenTaperedExtrudedSegment)) {
            ReadTaperedSegment(IFC_AttDrivenTaperedExtrudedSegment_Hnd(segment.Instance()));
        } else if (segment.IsKindOf(kIfcAttDrivenMorphedExtrudedSegment)) {
            ReadMorphedSegment(IFC_AttDrivenMorphedExtrudedSegment_Hnd(segment.Instance()));
        } else if (segment.IsKindOf(kIfcAttDrivenExtrudedSegment)) {
            ReadExtrudedSegment(segment);
        }
        segmentsStarted = true;
    }
}

bool CAttDrExSeg::ReadClippingHalfSpaces(const IFC_AttDrivenClippedExtrudedSolid_Hnd& solid) {
    return ReadHalfSpacesToCutRecords(cutParams, solid.GetClippingHalfSpaces(), lengthUnitFactor,
                                      0.0);
}

bool CAttDrExSeg::ExtrudesDownward() const {
    const LocalPlace segmentPlace(segmentFrame.origin, segmentFrame.axis,
                                  segmentFrame.refDirection);
    const LocalTran t(FrameTransform(elementFrame), &segmentPlace);
    const P3Vector d = t.TransformDirection(P3Vector::ZAxis);
    return IsVertical(d) && d.z < 0.0;
}

void CAttDrExSeg::NormalizeFrames() {
    if (!segmentsStarted) savedFrame = elementFrame;
    const LocalPlace segmentPlace(segmentFrame.origin, segmentFrame.axis,
                                  segmentFrame.refDirection);
    const LocalTran t(FrameTransform(savedFrame), &segmentPlace);
    const P3Vector d = t.TransformDirection(P3Vector::ZAxis);
    const P3Vector r = t.TransformDirection(P3Vector::XAxis);
    const P3Vector o = t.Origin();
    if (IsVertical(d)) {
        // Either sense of Z: a segment extruded downward is taken upward from the same origin.
        elementFrame = {o, P3Vector::ZAxis, r};
        segmentFrame = {P3Vector::Origin, P3Vector::ZAxis, P3Vector::XAxis};
    } else if (std::fabs(Dot(d, P3Vector::ZAxis)) < kDirectionTolerance) {
        // Horizontal: the extrusion runs along the element's X axis.
        elementFrame = {o, P3Vector::ZAxis, d};
        LocalTran element = FrameTransform(elementFrame);
        P3Vector localR = r;
        element.InverseTransformDirection(r, &localR);
        segmentFrame = {P3Vector::Origin, P3Vector::XAxis, localR};
    } else {
        elementFrame = {o, P3Vector::ZAxis, P3Vector::XAxis};
        segmentFrame = {P3Vector::Origin, d, r};
        savedFrame = elementFrame;
    }
}

CAttDrExSeg::SegmentStart CAttDrExSeg::StartSegment(const IFC_AttDrivenExtrudedSegment_Hnd& segment,
                                                    bool orthonormalise, SegmentBuild& build) {
    const CXFrame position = SegmentPosition(segment, lengthUnitFactor, orthonormalise);
    double base = 0.0;
    if (!segmentsStarted) {
        // The first segment sets the frames; the later ones are placed in them.
        solidFrame_ = elementFrame;
        segmentFrame = position;
        const bool downward = ExtrudesDownward();
        NormalizeFrames();
        segmentsStarted = true;
        build.t2 = BaseTransform(base);
        // Upright frames take a segment extruded downward from the same origin; it still runs
        // down from there, its profile seen from below.
        if (downward) {
            build.t2 = FrameTransform({P3Vector::Origin, P3Vector::ZAxis * -1.0, P3Vector::XAxis});
        }
        build.depth = SizeOrZero(segment.GetDepth()) / lengthUnitFactor;
        build.topZ = build.depth;
    } else if (segments.Count() < 1) {
        return SegmentStart::NoBase;
    } else {
        base = segments.GetAt(segments.Count() - 1).topZ;
        build.depth = SizeOrZero(segment.GetDepth()) / lengthUnitFactor;
        PlaceLaterSegment(position, base, build);
    }
    std::int32_t pointCount = 0;
    // A profile that cannot be built leaves the segment out without failing the solid.
    if (!AppendProfilePolygon(segment.GetProfileDef(), build.t2, &pointCount, &build.arcCount,
                              &build.s)) {
        return SegmentStart::NoProfile;
    }
    build.s.transform = build.t2;
    build.s.topZ = build.topZ;
    return SegmentStart::Started;
}

void CAttDrExSeg::PlaceLaterSegment(const CXFrame& position, double base, SegmentBuild& build) {
    // The segment's Position in the coordinates of the points: the solid's frame turned into
    // them through the element and segment frames the first segment left.
    const LocalPlace place(position.origin, position.axis, position.refDirection);
    const LocalTran project(FrameTransform(solidFrame_), &place);
    const LocalPlace segmentPlace(segmentFrame.origin, segmentFrame.axis,
                                  segmentFrame.refDirection);
    LocalTran pointFrame(FrameTransform(elementFrame), &segmentPlace);
    P3Vector origin;
    P3Vector axis = P3Vector::ZAxis;
    P3Vector refDirection = P3Vector::XAxis;
    pointFrame.InverseTransformPoint(project.Origin(), &origin);
    pointFrame.InverseTransformDirection(project.TransformDirection(P3Vector::ZAxis), &axis);
    pointFrame.InverseTransformDirection(project.TransformDirection(P3Vector::XAxis),
                                         &refDirection);
    // The Position is the foot of the stack: the segment starts the depths below it further
    // along its own axis.
    build.t2 = FrameTransform({origin + base * axis.Normalized(), axis, refDirection});
    build.topZ = base + build.depth;
}

bool CAttDrExSeg::AppendEndContour(CADESegment& s, LocalTran& t2, double depth, double scale,
                                   std::int32_t arcCount) {
    s.topFirstPoint = points.Count();
    for (std::int32_t k = 0; k < s.pointCount; ++k) {
        P3Vector q = points.GetAt(s.firstPoint + k);
        t2.InverseTransformPoint(q, &q);
        q = P3Vector(q.x * scale, q.y * scale, q.z + depth);
        points.Append(t2.TransformPoint(q));
    }
    s.topPointCount = s.pointCount;
    // The start contour's arcs again on the end contour.
    const std::int32_t firstArc = arcs.Count() - arcCount;
    if (firstArc < 0) return false;
    for (std::int32_t k = firstArc; k < firstArc + arcCount; ++k) {
        const CXPolyArc arc = arcs.GetAt(k);
        arcs.Append({arc.first + s.pointCount, arc.last + s.pointCount, arc.angleRad});
    }
    return true;
}

bool CAttDrExSeg::ReadExtrudedSegment(const IFC_AttDrivenExtrudedSegment_Hnd& segment) {
    SegmentBuild build;
    const SegmentStart start = StartSegment(segment, true, build);
    if (start != SegmentStart::Started) return start == SegmentStart::NoProfile;
    CADESegment& s = build.s;
    if (s.firstPoint + s.pointCount > points.Count() || s.pointCount < 1) return false;
    const P3Vector first = points.GetAt(s.firstPoint);
    if (!ArePointsEqual(points.GetAt(s.firstPoint + s.pointCount - 1), first)) {
        gReportLog.Append(kOpenContourWarning);
        points.Append(first);
        ++s.pointCount;
    }
    if (!AppendEndContour(s, build.t2, build.depth, 1.0, build.arcCount)) return false;
    s.kind = kSegmentExtruded;
    segments.Append(s);
    return true;
}

bool CAttDrExSeg::ReadTaperedSegment(const IFC_AttDrivenTaperedExtrudedSegment_Hnd& segment) {
    SegmentBuild build;
    const SegmentStart start = StartSegment(segment, false, build);
    if (start != SegmentStart::Started) return start == SegmentStart::NoProfile;
    CADESegment& s = build.s;
    s.endScale = segment.GetTaperingFactor();
    if (s.firstPoint + s.pointCount > points.Count()) return false;
    if (!AppendEndContour(s, build.t2, build.depth, s.endScale, build.arcCount)) return false;
    s.kind = kSegmentTapered;
    segments.Append(s);
    return true;
}

bool CAttDrExSeg::ReadMorphedSegment(const IFC_AttDrivenMorphedExtrudedSegment_Hnd& segment) {
    SegmentBuild build;
    const SegmentStart start = StartSegment(segment, false, build);
    if (start != SegmentStart::Started) return start == SegmentStart::NoProfile;
    CADESegment& s = build.s;
    const LocalPlace endPlace(P3Vector(0.0, 0.0, build.depth), P3Vector::ZAxis, P3Vector::XAxis);
    const LocalTran t3 = build.t2.Combined(&endPlace);
    CADESegment end;
    std::int32_t pointCount = 0;
    std::int32_t arcCount = 0;
    // Without an end profile of the same kind and count the segment has no end contour: it is
    // dropped, its points staying in the list.
    if (!AppendProfilePolygon(segment.GetEndProfileDef(), t3, &pointCount, &arcCount, &end)) {
        return false;
    }
    if (end.profileKind != s.profileKind || end.pointCount != s.pointCount) return false;
    s.topFirstPoint = end.firstPoint;
    s.topPointCount = end.pointCount;
    s.kind = kSegmentMorphed;
    segments.Append(s);
    return true;
}

void CAttDrExSeg::ReadBoundingBox(const IFC_BoundingBox_Hnd& box) {
    const P3Vector c = GetCartesianPoint(box.GetCorner()) / lengthUnitFactor;
    double x = SizeOrZero(box.GetXDim()) / lengthUnitFactor;
    double y = SizeOrZero(box.GetYDim()) / lengthUnitFactor;
    double z = SizeOrZero(box.GetZDim()) / lengthUnitFactor;
    planUnrotated = true;
    // The box stood upright along its longer level side: the frame's origin at its lowest
    // corner. A box with no standing side (within the host's tilt allowance for directions) is
    // read as it lies in the placement.
    const LocalTran e = FrameTransform(elementFrame);
    FramedBox drawn;
    drawn.corner = e.TransformPoint(c);
    drawn.xAxis = e.TransformDirection(P3Vector::XAxis);
    drawn.yAxis = e.TransformDirection(P3Vector::YAxis);
    drawn.zAxis = e.TransformDirection(P3Vector::ZAxis);
    drawn.size.Set(x, y, z);
    if (const std::optional<FramedBox> upright =
            UprightForm(drawn, UprightAlong::kLongerSide, kDirectionTolerance)) {
        elementFrame = {upright->corner, upright->zAxis, upright->xAxis};
        x = upright->size.x;
        y = upright->size.y;
        z = upright->size.z;
    }
    savedFrame = elementFrame;
    segmentFrame = {P3Vector::Origin, P3Vector::ZAxis, P3Vector::XAxis};
    if ((elementFrame.axis - P3Vector::ZAxis).Length() > kDirectionTolerance) {
        segmentFrame = {P3Vector::Origin, elementFrame.axis, elementFrame.refDirection};
        elementFrame.axis = P3Vector::ZAxis;
        elementFrame.refDirection = P3Vector::XAxis;
        savedFrame = elementFrame;
    }
    CADESegment s;
    s.kind = kSegmentExtruded;
    s.profileKind = kProfileRectangle;
    s.shapeCode = kShapeRectangle;
    s.firstPoint = points.Count();
    s.pointCount = 5;
    const P3Vector ring[5] = {{0, 0, 0}, {x, 0, 0}, {x, y, 0}, {0, y, 0}, {0, 0, 0}};
    for (const P3Vector& p : ring) points.Append(p);
    s.topFirstPoint = points.Count();
    for (const P3Vector& p : ring) points.Append(p + P3Vector(0.0, 0.0, z));
    s.topPointCount = 5;
    segments.Append(s);
}
