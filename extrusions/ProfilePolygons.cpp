// ProfilePolygons: the contours of IFC attribute-driven profiles as points and arcs of the model.
#include <cmath>

#include "extrusions/CAttDrExSeg.h"
#include "geometry/IfcPointReaders.h"
#include "geometry/LocalPlace.h"
#include "geometry/PagedArrayEdit.h"
#include "geometry/TrimmedCurveReader.h"
#include "step/values/IFC_AggrIter.h"
#include "step/values/Tolerances.h"

namespace {

constexpr double kHalfPi = 3.141592653589793 * 0.5;

// A size read from the file; an unset or non-finite value counts as 0.
double SizeOrZero(double value) {
    return value == IFC_Real::kUnset || !std::isfinite(value) ? 0.0 : value;
}

// The profile's own frame from its Position, the location in host units; identity when unset.
LocalTran ProfileFrame(const IFC_AttDrivenProfileDef_Hnd& profile, double lengthFactor) {
    const LocalPlace read = Placement2DToLocalPlace(profile.GetPosition());
    const LocalPlace place(read.Origin() / lengthFactor, read.Axis(), read.RefDirection());
    return LocalTran(&place);
}

// The corners of a profile in its own frame, the contour closed; the count is 5.
struct ProfileCorners {
    P3Vector corners[5];
};

ProfileCorners RectangleCorners(double x, double y) {
    return {{{0, 0, 0}, {x, 0, 0}, {x, y, 0}, {0, y, 0}, {0, 0, 0}}};
}

ProfileCorners TrapeziumCorners(double bottom, double top, double offset, double height) {
    return {{{0, 0, 0}, {bottom, 0, 0}, {offset + top, height, 0}, {offset, height, 0}, {0, 0, 0}}};
}

template <class Visit>
void ForEachPoint(const IFC_Polyline_Hnd& polyline, Visit visit) {
    for (IFC_IBag<IFC_CartesianPoint_Hnd> it(polyline.GetPoints()); it.HasCurrent(); it.Next()) {
        IFC_CartesianPoint_Hnd point;
        it.Current(point);
        visit(GetCartesianPoint(point));
    }
}

}  // namespace

// ---- the outline builders

namespace {

// Empties the polygon and starts it in the host convention: the placeholder point and the
// contour end 0.
void StartOutline(CAttDrExSeg& model) {
    model.points.Clear();
    model.contourEnds.Clear();
    model.arcs.Clear();
    model.points.Append(P3Vector::Origin);
    model.contourEnds.Append(0);
}

std::int32_t SetOutlineCorners(CAttDrExSeg& model, const LocalTran& t,
                               const ProfileCorners& profile) {
    StartOutline(model);
    for (const P3Vector& corner : profile.corners) model.points.Append(t.TransformPoint(corner));
    return model.points.Count();
}

}  // namespace

std::int32_t CAttDrExSeg::SetRectangleProfile(const LocalTran& t, double x, double y) {
    return SetOutlineCorners(*this, t, RectangleCorners(x, y));
}

std::int32_t CAttDrExSeg::SetCircleProfile(const LocalTran& t, double r) {
    StartOutline(*this);
    // Counter-clockwise from (r, 0) in four quarter arcs.
    const P3Vector quarters[5] = {{r, 0, 0}, {0, r, 0}, {-r, 0, 0}, {0, -r, 0}, {r, 0, 0}};
    for (const P3Vector& q : quarters) points.Append(t.TransformPoint(q));
    for (std::int32_t k = 1; k <= 4; ++k) arcs.Append({k, k + 1, kHalfPi});
    return points.Count();
}

std::int32_t CAttDrExSeg::SetTrapeziumProfile(const LocalTran& t, double bottom, double top,
                                              double offset, double height) {
    return SetOutlineCorners(*this, t, TrapeziumCorners(bottom, top, offset, height));
}

void CAttDrExSeg::SetProfileOutline(const IFC_AttDrivenProfileDef_Hnd& profile,
                                    const LocalTran& s) {
    if (!profile.IsLive()) return;
    IFC_Instance* const instance = profile.Instance();
    const double f = lengthUnitFactor;
    const LocalPlace read = Placement2DToLocalPlace(profile.GetPosition());
    const LocalPlace place(read.Origin() / f, read.Axis(), read.RefDirection());
    const LocalTran q(s, &place);
    if (profile.IsKindOf(kIfcRectangleProfileDef)) {
        const IFC_RectangleProfileDef_Hnd rectangle(instance);
        SetRectangleProfile(q, SizeOrZero(rectangle.GetXDim()) / f,
                            SizeOrZero(rectangle.GetYDim()) / f);
    } else if (profile.IsKindOf(kIfcCircleProfileDef)) {
        SetCircleProfile(q, SizeOrZero(IFC_CircleProfileDef_Hnd(instance).GetRadius()) / f);
    } else if (profile.IsKindOf(kIfcArbitraryProfileDef)) {
        const IFC_BoundedCurve_Hnd curve =
            IFC_ArbitraryProfileDef_Hnd(instance).GetCurveForSurface();
        if (!curve.IsLive()) return;
        if (curve.IsKindOf(kIfcPolyline)) {
            StartOutline(*this);
            AppendPolylinePoints(q, IFC_Polyline_Hnd(curve.Instance()), true, 1);
        } else if (curve.IsKindOf(kIfcCompositeCurve)) {
            StartOutline(*this);
            const xL<IFC_CompoCurveSegment_Hnd> pieces =
                IFC_CompoCurve_Hnd(curve.Instance()).GetSegments();
            const bool single = pieces.Count() == 1;
            const LocalTran identity;
            for (IFC_IBag<IFC_CompoCurveSegment_Hnd> it(pieces); it.HasCurrent(); it.Next()) {
                IFC_CompoCurveSegment_Hnd piece;
                it.Current(piece);
                const IFC_Curve_Hnd parent =
                    piece.IsLive() ? piece.GetParentCurve() : IFC_Curve_Hnd();
                // A piece without a bounded parent is passed over.
                if (!parent.IsLive() || !parent.IsKindOf(kIfcBoundedCurve)) continue;
                if (parent.IsKindOf(kIfcPolyline)) {
                    // The contour's first piece has nothing to join: its first point stays.
                    AppendPolylinePoints(identity, IFC_Polyline_Hnd(parent.Instance()), single, 1);
                } else {
                    AppendTrimmedCurve(IFC_BoundedCurve_Hnd(parent.Instance()), 1);
                }
            }
            for (std::int32_t k = 1; k < points.Count(); ++k) {
                P3Vector& p = points.GetAt(k);
                p = s.TransformPoint(p);
            }
        }
    } else if (profile.IsKindOf(kIfcTrapeziumProfileDef)) {
        const IFC_TrapeziumProfileDef_Hnd trapezium(instance);
        SetTrapeziumProfile(q, SizeOrZero(trapezium.GetBottomXDim()) / f,
                            SizeOrZero(trapezium.GetTopXDim()) / f,
                            SizeOrZero(trapezium.GetTopXOffset()) / f,
                            SizeOrZero(trapezium.GetYDim()) / f);
    }
}

// ---- the pieces of arbitrary profiles

void CAttDrExSeg::AppendPolylinePoints(const LocalTran& t, const IFC_Polyline_Hnd& polyline,
                                       bool close, std::int32_t contourStart) {
    const std::int32_t start = points.Count();
    bool firstPoint = true;
    ForEachPoint(polyline, [&](const P3Vector& read) {
        const P3Vector p = t.TransformPoint(read / lengthUnitFactor);
        // The first point of a piece that continues the contour is the join with the piece
        // before it; the first piece of a contour has nothing to join.
        const bool join = !close && firstPoint && start > contourStart &&
                          ArePointsEqual(p, points.GetAt(start - 1));
        firstPoint = false;
        if (!join) points.Append(p);
    });
    if (close && start < points.Count() - 1) {
        const P3Vector first = points.GetAt(start);
        if ((points.GetAt(points.Count() - 1) - first).Length() > kLengthTolerance) {
            points.Append(first);
        }
    }
}

void CAttDrExSeg::AppendTrimmedCurve(const IFC_BoundedCurve_Hnd& curve, std::int32_t contourStart) {
    if (!curve.IsLive() || !curve.IsKindOf(kIfcTrimmedCurve)) return;
    P3Vector start;
    P3Vector end;
    double angle = 0.0;
    if (!ReadTrimmedCurve(IFC_TrimmedCurve_Hnd(curve.Instance()), lengthUnitFactor, &start, &end,
                          &angle)) {
        return;
    }
    if (points.Count() == contourStart) points.Append(start);
    points.Append(end);
    if (std::fabs(angle) > kArcAngleTolerance) {
        arcs.Append({points.Count() - 2, points.Count() - 1, angle});
    }
}

bool CAttDrExSeg::AppendCompositeCurve(const IFC_CompoCurve_Hnd& curve, const LocalTran& t) {
    const xL<IFC_CompoCurveSegment_Hnd> pieces = curve.GetSegments();
    const bool single = pieces.Count() == 1;
    const std::int32_t start = points.Count();
    const std::int32_t arcStart = arcs.Count();
    const LocalTran identity;
    for (IFC_IBag<IFC_CompoCurveSegment_Hnd> it(pieces); it.HasCurrent(); it.Next()) {
        IFC_CompoCurveSegment_Hnd piece;
        it.Current(piece);
        const IFC_Curve_Hnd parent = piece.IsLive() ? piece.GetParentCurve() : IFC_Curve_Hnd();
        if (!parent.IsLive() || !parent.IsKindOf(kIfcBoundedCurve)) {
            // A broken curve leaves nothing of itself behind.
            CutArray(points, start);
            CutArray(arcs, arcStart);
            return false;
        }
        if (parent.IsKindOf(kIfcPolyline)) {
            AppendPolylinePoints(identity, IFC_Polyline_Hnd(parent.Instance()), single, start);
        }
        AppendTrimmedCurve(IFC_BoundedCurve_Hnd(parent.Instance()), start);
    }
    for (std::int32_t k = start; k < points.Count(); ++k) {
        P3Vector& p = points.GetAt(k);
        p = t.TransformPoint(p);
    }
    return true;
}

void CAttDrExSeg::AppendTransformedPoint(const P3Vector& q, const LocalTran& t,
                                         std::int32_t* counter) {
    points.Append(t.TransformPoint(q));
    ++*counter;
}

// ---- the segment builder

bool CAttDrExSeg::AppendProfilePolygon(const IFC_AttDrivenProfileDef_Hnd& profile,
                                       const LocalTran& t, std::int32_t* pointCount,
                                       std::int32_t* arcCount, CADESegment* segment) {
    *pointCount = 0;
    *arcCount = 0;
    const std::int32_t first = points.Count();
    if (!profile.IsLive()) return false;
    IFC_Instance* const instance = profile.Instance();
    std::int32_t profileKind = 0;
    std::int32_t shapeCode = kShapePolygon;
    const auto appendCorners = [&](const ProfileCorners& corners) {
        const LocalTran frame = ProfileFrame(profile, lengthUnitFactor);
        for (const P3Vector& q : corners.corners) {
            AppendTransformedPoint(frame.TransformPoint(q), t, pointCount);
        }
    };
    const double f = lengthUnitFactor;
    if (profile.IsKindOf(kIfcRectangleProfileDef)) {
        const IFC_RectangleProfileDef_Hnd rectangle(instance);
        appendCorners(RectangleCorners(SizeOrZero(rectangle.GetXDim()) / f,
                                       SizeOrZero(rectangle.GetYDim()) / f));
        profileKind = kProfileRectangle;
        shapeCode = kShapeRectangle;
    } else if (profile.IsKindOf(kIfcCircleProfileDef)) {
        const double r = SizeOrZero(IFC_CircleProfileDef_Hnd(instance).GetRadius()) / f;
        // Clockwise from (0, -r): its quarter arcs turn clockwise, by -pi/2 each.
        appendCorners({{{0, -r, 0}, {-r, 0, 0}, {0, r, 0}, {r, 0, 0}, {0, -r, 0}}});
        const std::int32_t n = points.Count();
        for (std::int32_t k = 5; k >= 2; --k) arcs.Append({n - k, n - k + 1, -kHalfPi});
        *arcCount = 4;
        profileKind = kProfileCircle;
        shapeCode = kShapeCircle;
    } else if (profile.IsKindOf(kIfcTrapeziumProfileDef)) {
        const IFC_TrapeziumProfileDef_Hnd trapezium(instance);
        appendCorners(TrapeziumCorners(
            SizeOrZero(trapezium.GetBottomXDim()) / f, SizeOrZero(trapezium.GetTopXDim()) / f,
            SizeOrZero(trapezium.GetTopXOffset()) / f, SizeOrZero(trapezium.GetYDim()) / f));
        profileKind = kProfileTrapezium;
    } else if (profile.IsKindOf(kIfcArbitraryProfileDef)) {
        const IFC_BoundedCurve_Hnd curve =
            IFC_ArbitraryProfileDef_Hnd(instance).GetCurveForSurface();
        if (!curve.IsLive()) return false;
        if (curve.IsKindOf(kIfcCompositeCurve)) {
            const std::int32_t arcsBefore = arcs.Count();
            if (!AppendCompositeCurve(IFC_CompoCurve_Hnd(curve.Instance()), t)) return false;
            *pointCount = points.Count() - first;
            *arcCount = arcs.Count() - arcsBefore;
            profileKind = kProfileComposite;
        } else if (curve.IsKindOf(kIfcPolyline)) {
            // Taken as stored: no join test and no closing.
            ForEachPoint(IFC_Polyline_Hnd(curve.Instance()), [&](const P3Vector& read) {
                AppendTransformedPoint(read / f, t, pointCount);
            });
            profileKind = kProfilePolygon;
        } else {
            return false;
        }
    } else {
        return false;
    }
    *segment = CADESegment();
    segment->kind = kSegmentExtruded;
    segment->profileKind = profileKind;
    segment->shapeCode = shapeCode;
    segment->firstPoint = first;
    segment->pointCount = *pointCount;
    return true;
}
