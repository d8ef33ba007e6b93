// CXOpeningPlacement: measuring an opening from its extruded solids and placing it on a wall's
// straight or curved reference line.
#include "openings/CXOpeningPlacement.h"

#include <cmath>
#include <numbers>

#include "addon/text/CXReportLog.h"
#include "addon/text/IFCXString.h"
#include "exchange/shapes/ShapeReuse.h"
#include "geometry/GeometryMessages.h"
#include "geometry/IfcPlacementChain.h"
#include "geometry/IfcPointReaders.h"
#include "geometry/LocalPlace.h"
#include "geometry/ProductShapes.h"
#include "geometry/UprightForm.h"
#include "openings/OpeningMessages.h"
#include "step/values/IFC_AggrIter.h"
#include "step/values/Tolerances.h"

namespace {

bool IsSetReal(double value) { return std::isfinite(value) && value != IFC_Real::kUnset; }

// The transformation of a frame given by its origin, Z axis and X axis.
LocalTran FrameTran(const P3Vector& origin, const P3Vector& zAxis, const P3Vector& xAxis) {
    const LocalPlace place(origin, zAxis, xAxis);
    return LocalTran(&place);
}

// t followed by nothing but its rotation and origin, as a frame of its own.
LocalTran Rebuilt(const LocalTran& t) {
    return FrameTran(t.Origin(), t.TransformDirection(P3Vector::ZAxis),
                     t.TransformDirection(P3Vector::XAxis));
}

// t after the frame given by its origin, Z axis and X axis.
LocalTran ComposedWith(const LocalTran& t, const P3Vector& origin, const P3Vector& zAxis,
                       const P3Vector& xAxis) {
    const LocalPlace place(origin, zAxis, xAxis);
    return t.Combined(&place);
}

// The origin and X direction of a profile's own 2D position; an arbitrary profile lies at the
// origin of its segment.
void ReadProfilePosition(const IFC_AttDrivenProfileDef_Hnd& profile, P3Vector* origin,
                         P3Vector* xAxis) {
    *origin = P3Vector::Origin;
    *xAxis = P3Vector::XAxis;
    if (profile.IsKindOf(kIfcArbitraryProfileDef)) return;
    const IFC_Axis2Placement2D_Hnd position = profile.GetPosition();
    if (!position.IsLive()) return;
    *origin = GetPlacementLocation(IFC_Placement_Hnd(position.Instance()));
    P3Vector x;
    if (GetDirectionWithDim(position.GetRefDirection(), &x, kRead2D) == kReadComplete) *xAxis = x;
}

// The box of a profile drawn in profileFrame from its point low over sizes x and y, extruded
// depth along the frame's Z.
FramedBox DrawnBox(const LocalTran& frame, const P3Vector& low, double x, double y, double depth) {
    return {frame.TransformPoint(low), frame.TransformDirection(P3Vector::XAxis),
            frame.TransformDirection(P3Vector::YAxis), frame.TransformDirection(P3Vector::ZAxis),
            P3Vector(x, y, depth)};
}

// The drawn box stood upright, along the face its cut starts from: the same solid whichever way
// the file draws it. One that cannot stand upright is reported, naming its segment, and kept as
// drawn. Its sides stand and lie level within the host's tilt allowance for directions.
FramedBox Upright(const FramedBox& drawn, std::uint32_t segmentNumber) {
    if (const std::optional<FramedBox> upright =
            UprightForm(drawn, UprightAlong::kAcrossSweep, kDirectionTolerance)) {
        // Measured from the start face, which lies on the upright frame's left: its lowest
        // corner at the beginning of the wall's way, its level side, its rising side, the cut.
        return {upright->corner + upright->size.y * upright->yAxis, upright->xAxis, upright->zAxis,
                upright->yAxis * -1.0, P3Vector(upright->size.x, upright->size.z, upright->size.y)};
    }
    gReportLog.Printf("Read as drawn: #%u IFCATTDRIVENEXTRUDEDSEGMENT, no side of its profile "
                      "stands upright\r\n",
                      static_cast<unsigned>(segmentNumber));
    return drawn;
}

void ReportOpeningTooWide(double width) {
    // The text is one of the add-on's own string lists, never file content.
    IFCXString text;
    text.AppendError(kOpeningTooWideError);
    gReportLog.Printf(text.CStr(), width);
}

}  // namespace

double DistanceToFaceEntered(double across, double rate, double firstFace, double thickness) {
    return ((rate > 0.0 ? firstFace : firstFace + thickness) - across) / rate;
}

void CXOpeningPlacement::ReadFromIfc(const IFC_OpeningElement_Hnd& opening, double r, double t,
                                     const P3Vector& s, const P3Vector& v,
                                     PagedArray<P3Vector>* outline, double lengthFactor,
                                     double firstFace, const LocalTran* givenFrame,
                                     const TouchRaster& raster) {
    radius = r;
    thickness = t;
    wallStart = s;
    wallDirection = v;
    if (opening.IsLive()) {
        LocalTran wallFrame = FrameTran(s, P3Vector::ZAxis, v);
        const LocalTran openingFrame = givenFrame != nullptr
                                           ? *givenFrame
                                           : PlacementToLocalTran(opening.GetLocalPlacement());
        ReadOpeningRepresentations(opening, wallFrame, openingFrame, outline);
    }
    // Where the opening begins across the wall touches a face at the file's raster, taken at
    // its reach along the wall from the wall frame's origin (host units).
    const double touch = raster.At(std::hypot(position.x, position.y) / lengthFactor);
    double arcLength = 0.0;
    if (ArcPositionOnWall(position, direction, r, &arcLength)) {
        radius = r / lengthFactor;
        position.x = arcLength;
        position.y = 0.0;
    } else if (!std::isnan(firstFace)) {
        StartAtFaceEntered(firstFace * lengthFactor, t * lengthFactor, touch * lengthFactor);
    }
    position.x -= width / 2.0;
    // The thickness is in host units already, the offset not yet. An offset at the far face
    // that the file's rounding or the placement's arithmetic carries beyond it stays at that
    // face.
    if (t + touch < position.y / lengthFactor) position.y = 0.0;
    if (t < position.y / lengthFactor) position.y = t * lengthFactor;
    if (outline != nullptr) {
        for (std::int32_t k = 0; k < outline->Count(); ++k) {
            P3Vector& point = outline->GetAt(k);
            point = point / lengthFactor;
        }
    }
    segmentOrigin = segmentOrigin / lengthFactor;
    position = position / lengthFactor;
    depth /= lengthFactor;
    width /= lengthFactor;
    height /= lengthFactor;
}

void CXOpeningPlacement::StartAtFaceEntered(double first, double t, double touch) {
    // Across the wall frame (Y), how far the opening runs per length of its horizontal
    // extrusion.
    const double horizontal = std::hypot(direction.x, direction.y);
    if (horizontal < kLengthTolerance) return;
    const double rate = direction.y / horizontal;
    if (std::fabs(rate) < kDirectionTolerance) return;
    // Begun on a face as the file rounds it: at that face.
    for (const double face : {first, first + t}) {
        if (std::fabs(position.y - face) < touch) {
            position.y = face;
            return;
        }
    }
    const double entry = DistanceToFaceEntered(position.y, rate, first, t);
    // Begun inside the body, the line came in through that face behind its start.
    const bool inside = position.y > first && position.y < first + t;
    // The face it enters, exactly.
    if ((entry > 0.0 && entry <= depth) || inside) position.y = rate > 0.0 ? first : first + t;
}

void CXOpeningPlacement::ReadOpeningRepresentations(const IFC_OpeningElement_Hnd& opening,
                                                    LocalTran& wallFrame,
                                                    const LocalTran& openingFrame,
                                                    PagedArray<P3Vector>* outline) {
    const IFC_Bag<IFC_ShapeRep_Hnd> representations =
        GetShapeRepresentations(opening.GetProductShape());
    for (IFC_IBag<IFC_ShapeRep_Hnd> it(representations); it.HasCurrent(); it.Next()) {
        IFC_ShapeRep_Hnd representation;
        it.Current(representation);
        if (!representation.IsLive()) continue;
        switch (representation.GetRepresentationType()) {
            case kStandardRepresentation:
            case kAdvancedRepresentation:
                ReadOpeningSolids(representation.GetItems(), wallFrame, openingFrame, outline);
                break;
            case 0:
            case kBoundingBoxRepresentation:
            case kArbitraryRepresentation:
                break;
            default:
                ReportGeometryError(kUnknownRepresentationError);
                break;
        }
    }
}

void CXOpeningPlacement::ReadOpeningSolids(const IFC_Set<IFC_GeometricRepItem_Hnd>& items,
                                           LocalTran& wallFrame, const LocalTran& openingFrame,
                                           PagedArray<P3Vector>* outline) {
    depth = 0.0;
    if (!items.IsSet() || items.Count() == 0) {
        ReportGeometryError(kMissingRepresentationError);
        return;
    }
    P3Vector e, u;
    bool segmentRead = false;
    for (IFC_ISet<IFC_GeometricRepItem_Hnd> it(items); it.HasCurrent(); it.Next()) {
        IFC_GeometricRepItem_Hnd item;
        it.Current(item);
        if (!item.IsLive() || !item.IsKindOf(kIfcAttDrivenExtrudedSolid)) {
            ReportGeometryWarning(kOnlyExtrudedSolidWarning);
            continue;
        }
        const IFC_AttDrivenExtrudedSolid_Hnd solid(item.Instance());
        for (IFC_IList<IFC_AttDrivenExtrudedSegment_Hnd> segments(solid.GetSegments());
             segments.HasCurrent(); segments.Next()) {
            IFC_AttDrivenExtrudedSegment_Hnd segment;
            segments.Current(segment);
            if (!segment.IsLive()) continue;
            ReadSegment(segment, openingFrame, outline, &e, &u);
            segmentRead = true;
        }
    }
    // Without a segment there is no direction to measure the box along.
    if (!segmentRead) return;
    const P3Vector d = boxMaximum - boxMinimum;
    const double w = Dot(d, u);
    width = std::fabs(w);
    height = std::fabs(d.z);
    wallFrame.InverseTransformPoint(boxMinimum + (w / 2.0) * u, &position);
    wallFrame.InverseTransformDirection(e, &direction);
}

void CXOpeningPlacement::ReadSegment(const IFC_AttDrivenExtrudedSegment_Hnd& segment,
                                     const LocalTran& openingFrame, PagedArray<P3Vector>* outline,
                                     P3Vector* e, P3Vector* u) {
    GetAxis2Placement3D(segment.GetPosition(), &segmentOrigin, &segmentAxis, &segmentReference);
    const LocalTran segmentFrame =
        ComposedWith(Rebuilt(openingFrame), segmentOrigin, segmentAxis, segmentReference);
    *e = segmentFrame.TransformDirection(P3Vector::ZAxis);
    *u = Cross(*e, P3Vector::ZAxis);

    const IFC_AttDrivenProfileDef_Hnd profile = segment.GetProfileDef();
    P3Vector profileOrigin, profileX;
    ReadProfilePosition(profile, &profileOrigin, &profileX);
    const LocalTran profileFrame =
        ComposedWith(segmentFrame, profileOrigin, P3Vector::ZAxis, profileX);
    const double segmentDepth = segment.GetDepth();
    if (IsSetReal(segmentDepth)) depth += segmentDepth;
    centre = profileFrame.Origin();
    extrusion = profileFrame.TransformDirection(P3Vector::ZAxis);

    if (profile.IsKindOf(kIfcRectangleProfileDef)) {
        const IFC_RectangleProfileDef_Hnd rectangle(profile.Instance());
        const double x = rectangle.GetXDim();
        const double y = rectangle.GetYDim();
        // A rectangle without both sizes gives no box.
        if (!IsSetReal(x) || !IsSetReal(y)) return;
        TakeBox(Upright(DrawnBox(profileFrame, P3Vector::Origin, x, y, depth), segment.GetNumber()),
                e, u);
    } else if (profile.IsKindOf(kIfcArbitraryProfileDef)) {
        const IFC_BoundedCurve_Hnd curve =
            IFC_ArbitraryProfileDef_Hnd(profile.Instance()).GetCurveForSurface();
        FramedBox drawn;
        if (curve.IsLive() && curve.IsKindOf(kIfcPolyline) &&
            ReadPolylineProfile(IFC_Polyline_Hnd(curve.Instance()), profileFrame, outline,
                                &drawn)) {
            TakeBox(Upright(drawn, segment.GetNumber()), e, u);
        }
    } else {
        ReportGeometryWarning(kOpeningProfileWarning);
    }
}

void CXOpeningPlacement::TakeBox(const FramedBox& box, P3Vector* e, P3Vector* u) {
    boxMinimum = box.corner;
    // Summed as a frame transforms a point, the corner last.
    boxMaximum =
        box.size.x * box.xAxis + box.size.y * box.yAxis + box.size.z * box.zAxis + box.corner;
    centre = (box.size.x / 2.0) * box.xAxis + (box.size.y / 2.0) * box.yAxis + box.corner;
    centre.z = boxMinimum.z;
    // A negative depth runs against the segment's axis.
    extrusion = box.zAxis;
    *e = box.zAxis;
    *u = Cross(*e, P3Vector::ZAxis);
}

bool CXOpeningPlacement::ReadPolylineProfile(const IFC_Polyline_Hnd& polyline,
                                             const LocalTran& profileFrame,
                                             PagedArray<P3Vector>* outline, FramedBox* box) {
    // The outline's frame: x along the wall, y up, z along the extrusion.
    const P3Vector zAxis = profileFrame.TransformDirection(P3Vector::ZAxis);
    const P3Vector along = Cross(P3Vector::ZAxis, zAxis);
    LocalTran outlineFrame = FrameTran(profileFrame.Origin(), zAxis, along);
    // The box is measured in that frame, whichever way the profile's own axes turn; without
    // one, an upward extrusion, in the profile's frame.
    const bool upright = along.Length() >= kLengthTolerance;
    bool first = true;
    P3Vector low, high;
    for (IFC_IList<IFC_CartesianPoint_Hnd> it(polyline.GetPoints()); it.HasCurrent(); it.Next()) {
        IFC_CartesianPoint_Hnd handle;
        it.Current(handle);
        const P3Vector p = GetCartesianPoint(handle);
        P3Vector local;
        outlineFrame.InverseTransformPoint(profileFrame.TransformPoint(p), &local);
        if (outline != nullptr) outline->Append(local);
        const P3Vector& measured = upright ? local : p;
        if (first) {
            low = high = measured;
            first = false;
        } else {
            UpdateBoundingBox(measured, low, high);
        }
    }
    if (first) return false;
    // The points' box lies in the profile's plane.
    *box = DrawnBox(upright ? outlineFrame : profileFrame, P3Vector(low.x, low.y, 0.0),
                    high.x - low.x, high.y - low.y, 0.0);
    return true;
}

bool CXOpeningPlacement::ArcPositionOnWall(const P3Vector& p, const P3Vector& d, double r,
                                           double* arcLength) {
    if (std::fabs(r) < kLengthTolerance) return false;
    // A clockwise wall's centre lies at (0, r) to the right: mirrored across the wall's
    // direction it turns counterclockwise about (0, -r), and the arc lengths stay.
    if (r < 0.0) {
        return ArcPositionOnWall(P3Vector(p.x, -p.y, p.z), P3Vector(d.x, -d.y, d.z), -r, arcLength);
    }
    P3Vector first, second;
    if (std::fabs(d.x) >= kLengthTolerance) {
        const double m = d.y / d.x;
        const double b = p.y - p.x * m;
        const double c = b - r;
        const double k = 1.0 + m * m;
        const double s = 2.0 * m * c / k;
        const double q = s * s / 4.0 - (c * c - r * r) / k;
        if (!(q >= 0.0)) {
            ReportGeometryError(kNoCrossPointError);
            *arcLength = 0.0;
            return false;
        }
        first.x = std::sqrt(q) - s / 2.0;
        second.x = -std::sqrt(q) - s / 2.0;
        first.y = m * first.x + b;
        second.y = m * second.x + b;
    } else {
        const double q = r * r - p.x * p.x;
        if (!(q >= 0.0)) {
            ReportGeometryError(kNoCrossPointError);
            *arcLength = 0.0;
            return false;
        }
        first.Set(p.x, r + std::sqrt(q), 0.0);
        second.Set(p.x, r - std::sqrt(q), 0.0);
    }
    const auto planDistance = [&p](const P3Vector& q) { return std::hypot(q.x - p.x, q.y - p.y); };
    const P3Vector& crossing = planDistance(second) < planDistance(first) ? second : first;
    // The angle at the centre (0, r) from the wall's start to the crossing, counterclockwise.
    const P3Vector toStart(0.0, -r, 0.0);
    const P3Vector toCrossing(crossing.x, crossing.y - r, 0.0);
    double angle = std::atan2(Cross(toStart, toCrossing).z, Dot(toStart, toCrossing));
    if (angle < 0.0) angle += 2.0 * std::numbers::pi;
    *arcLength = r * angle;
    return true;
}

void CXOpeningPlacement::SetWall(const P3Vector& start, const P3Vector& end, double angle, double t,
                                 double offset, std::uint32_t sense) {
    arcStart = start;
    arcEnd = end;
    arcAngle = angle;
    thickness = t;
    referenceOffset = offset;
    arcSense = sense;
}

bool CXOpeningPlacement::ArcCentre(P3Vector* wallCentre) const {
    if (std::fabs(arcAngle) < kArcAngleTolerance) return false;
    const P3Vector sum = arcStart + arcEnd;
    if (std::fabs(std::fabs(arcAngle) - std::numbers::pi) >= kArcAngleTolerance) {
        const double tau = std::tan(arcAngle / 2.0);
        wallCentre->Set((sum.x - (arcEnd.y - arcStart.y) / tau) / 2.0,
                        ((arcEnd.x - arcStart.x) / tau + sum.y) / 2.0, 0.0);
    } else {
        *wallCentre = sum * 0.5;
    }
    return true;
}

bool CXOpeningPlacement::FaceRadii(double* inner, double* outer, double* reference) const {
    P3Vector wallCentre;
    if (!ArcCentre(&wallCentre)) return false;
    const double rho = (wallCentre - arcStart).Length();
    // The body's faces across the reference arc, left positive, as the offset names them.
    const double right = arcSense == 2 ? -referenceOffset : -(referenceOffset + thickness);
    const double left = right + thickness;
    // The centre lies to the left of a counterclockwise arc, to the right of a clockwise one.
    const double side = arcAngle < 0.0 ? -1.0 : 1.0;
    *inner = rho - side * (side > 0.0 ? left : right);
    *outer = rho - side * (side > 0.0 ? right : left);
    *reference = rho;
    return true;
}

void CXOpeningPlacement::StartFromNearerFace(double across) {
    if (std::fabs(arcAngle) >= kArcAngleTolerance) return;
    const double firstFace = -(referenceOffset + thickness);
    const double secondFace = -referenceOffset;
    if (!(std::fabs(across - secondFace) < std::fabs(across - firstFace))) return;
    // The profile runs along the segment's Y axis, which turns with the extrusion: its origin
    // moves to the opening's other edge so that the profile covers the same stretch of wall.
    position.y = secondFace;
    segmentAxis = P3Vector::YAxis * -1.0;
    segmentOrigin.x = width;
    profileCorner.y = -thickness;
}

bool CXOpeningPlacement::PlaceOnWall(double w, double h, double x, double z) {
    width = w;
    height = h;
    depth = thickness;
    position.z = z;
    P3Vector wallCentre;
    if (!ArcCentre(&wallCentre)) {
        segmentOrigin = P3Vector::Origin;
        segmentAxis = P3Vector::YAxis;
        profileCorner = P3Vector::Origin;
        boxSize.Set(w, thickness, h);
        position.x = x;
        position.y = -(referenceOffset + thickness);
        return true;
    }
    double inner = 0.0;
    double outer = 0.0;
    double rho = 0.0;
    FaceRadii(&inner, &outer, &rho);
    const double side = arcAngle < 0.0 ? -1.0 : 1.0;
    if (inner < kLengthTolerance || rho < kLengthTolerance || outer < kLengthTolerance) {
        ReportGeometryError(kOpeningPlacementError);
        return false;
    }
    const double alpha = (w / 2.0 + x) / rho;
    const double s1 = w / (2.0 * inner);
    const double s2 = w / (2.0 * outer);
    if (std::fabs(s1) > 1.0 || std::fabs(s2) > 1.0) {
        ReportOpeningTooWide(w);
        return false;
    }
    // On the outer face, alpha round the centre (0, side rho) from the wall's start; the opening
    // is cut along its Y axis towards the centre, so a clockwise wall's opening faces back along
    // the wall.
    position.x = std::sin(alpha) * outer;
    position.y = side * (rho - std::cos(alpha) * outer);
    xAxis.Set(side * std::cos(alpha), std::sin(alpha), 0.0);
    segmentOrigin.x = -w / 2.0;
    // The thickness plus the rise of the inner face's arc over the opening's chord.
    depth = (1.0 - std::sqrt(1.0 - s1 * s1)) * inner + thickness;
    profileCorner.Set(-w / 2.0, 0.0, 0.0);
    boxSize.Set(w, depth, h);
    return true;
}
