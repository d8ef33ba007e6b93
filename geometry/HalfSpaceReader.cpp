// HalfSpaceReader: IFC half-space solids read into cut records.
#include "geometry/HalfSpaceReader.h"

#include <algorithm>
#include <cmath>

#include "geometry/CurveEvaluator.h"
#include "geometry/IfcPointReaders.h"
#include "geometry/LineConstructions.h"
#include "geometry/LocalTran.h"
#include "step/values/IFC_AggrIter.h"
#include "step/values/Tolerances.h"

namespace {

// A boundary needs this many points (a closed quadrilateral has five) to limit the cut.
constexpr std::int32_t kMinBoundaryPoints = 4;

// The plane's position and, for a curve-bounded plane, its boundary in the plane's frame.
struct PlaneSource {
    IFC_Axis2Placement3D_Hnd position;
    IFC_CompoCurve2D_Hnd boundary;
    bool readable = false;
};

PlaneSource GetPlaneSource(const IFC_HalfSpaceSolid_Hnd& halfSpace) {
    PlaneSource source;
    const IFC_Surface_Hnd surface = halfSpace.GetBaseSurface();
    if (surface.IsKindOf(kIfcCurveBoundedPlane)) {
        const IFC_CurveBoundedPlane_Hnd bounded(surface.Instance());
        source.position = bounded.GetBasisSurface().GetPosition();
        source.boundary = bounded.GetOuterBoundary();
        source.readable = true;
    } else if (surface.IsKindOf(kIfcPlane)) {
        source.position = IFC_Plane_Hnd(surface.Instance()).GetPosition();
        source.readable = true;
    }
    return source;
}

// The strip from where the boundary's edges cross its lowest and its highest y (no thickness).
void FindStripFromCrossings(const PagedArray<P3Vector>& q, double minY, double maxY,
                            CXCutRecord& record) {
    double minA = 1e20;
    double minB = 1e20;
    double maxA = -1e20;
    double maxB = -1e20;
    for (std::int32_t k = 1; k < q.Count(); ++k) {
        const P3Vector& p0 = q.GetAt(k - 1);
        const P3Vector& p1 = q.GetAt(k);
        const double dy = p1.y - p0.y;
        if (std::fabs(dy) <= kLengthTolerance) continue;
        const double a = p0.x + (p1.x - p0.x) * (minY - p0.y) / dy;
        const double b = p0.x + (p1.x - p0.x) * (maxY - p0.y) / dy;
        minA = std::min(minA, a);
        maxA = std::max(maxA, a);
        minB = std::min(minB, b);
        maxB = std::max(maxB, b);
    }
    if (!(minA < maxA || minB < maxB) || minY >= maxY) return;
    const double widthA = maxA - minA;
    const double widthB = maxB - minB;
    if (std::fabs(widthA - widthB) > kLengthTolerance) {
        // The narrower crossing is widened to the wider one, keeping its minimum.
        if (widthA > widthB) {
            maxB = minB + widthA;
        } else {
            maxA = minA + widthB;
        }
    }
    const double s = minA - minB;
    if (std::fabs(s) >= kLengthTolerance) {
        const P3Vector n = P3Vector(maxY - minY, s, 0.0).Normalized();
        record.nx = n.x;
        record.ny = n.y;
        record.xBegin = minA * n.x + minY * n.y;
        record.xEnd = maxA * n.x + minY * n.y;
    } else {
        record.nx = 1.0;
        record.ny = 0.0;
        record.xBegin = minA;
        record.xEnd = maxA;
    }
}

// The strip between two parallel opposite edges of a quadrilateral boundary, the pair nearer to
// the thickness point (0, w) preferred.
void FindStripFromQuadrilateral(const PagedArray<P3Vector>& q, double w, CXCutRecord& record) {
    const P3Vector t(0.0, w, 0.0);
    double parallel[2];
    double nearest[2];
    for (std::int32_t k = 0; k < 2; ++k) {
        const P3Vector& a = q.GetAt(k);
        const P3Vector& b = q.GetAt(k + 1);
        const P3Vector& c = q.GetAt(k + 2);
        const P3Vector& d = q.GetAt(k + 3);
        parallel[k] = Cross(a - b, c - d).Length();
        nearest[k] = std::min(DistancePointToLine(t, a, b), DistancePointToLine(t, c, d));
    }
    const bool parallel0 = parallel[0] < kDirectionTolerance;
    const bool parallel1 = parallel[1] < kDirectionTolerance;
    std::int32_t k = 0;
    if (parallel0 && nearest[0] < nearest[1]) {
        k = 0;
    } else if (parallel1 && nearest[1] < nearest[0]) {
        k = 1;
    } else if (parallel0) {
        k = 0;
    } else if (parallel1) {
        k = 1;
    } else {
        return;
    }
    const P3Vector& start = q.GetAt(k);
    P3Vector u = (q.GetAt(k + 1) - start).Normalized();
    if (Dot(t - start, u) < 0.0) u = u * -1.0;
    record.nx = u.y;
    record.ny = -u.x;
    record.xBegin = start.x * record.nx + start.y * record.ny;
    record.xEnd = q.GetAt(k + 2).x * record.nx + q.GetAt(k + 2).y * record.ny;
}

// Limits the cut by its boundary, taken into the element's plan through the plane's frame.
void FindStrip(const CurveEvaluator& boundary, const LocalPlace& place, double f, double w,
               CXCutRecord& record) {
    const std::int32_t n = boundary.Points().Count();
    if (n < kMinBoundaryPoints) return;
    const LocalPlace scaled(place.Origin() / f, place.Axis(), place.RefDirection());
    const LocalTran frame(&scaled);
    PagedArray<P3Vector> q;
    double minY = 0.0;
    double maxY = 0.0;
    for (std::int32_t i = 0; i < n; ++i) {
        P3Vector p = frame.TransformPoint(boundary.Points().GetAt(i));
        p.z = 0.0;
        q.Append(p);
        minY = i == 0 ? p.y : std::min(minY, p.y);
        maxY = i == 0 ? p.y : std::max(maxY, p.y);
    }
    if (w <= kLengthTolerance) {
        FindStripFromCrossings(q, minY, maxY, record);
    } else if (n > kMinBoundaryPoints) {
        FindStripFromQuadrilateral(q, w, record);
    }
}

void ReadHalfSpace(const IFC_HalfSpaceSolid_Hnd& halfSpace, double f, double w,
                   CXCutRecord& record) {
    const PlaneSource source = GetPlaneSource(halfSpace);
    LocalPlace place;
    bool is3D = false;
    if (!source.readable || !SetLocalPlaceFromAxis2Placement(place, &is3D, source.position)) {
        record.SetDefault();
        return;
    }
    P3Vector n = place.Axis().Normalized();
    if (halfSpace.GetAgreementFlag() == IFC_Bool::kTrue) n = n * -1.0;
    record.planeA = n.x;
    record.planeB = n.y;
    record.planeC = n.z;
    record.planeD = Dot(n, place.Origin()) / f;
    record.xBegin = record.xEnd = record.nx = record.ny = 0.0;
    if (source.boundary.IsLive()) {
        CurveEvaluator boundary(CurveEvaluator::kAppendMode, f);
        boundary.EvaluateBoundedCurve(source.boundary, 0);
        FindStrip(boundary, place, f, w, record);
    }
    if (halfSpace.IsKindOf(kIfcBoxedHalfSpace)) {
        const IFC_BoundingBox_Hnd box = IFC_BoxedHalfSpace_Hnd(halfSpace.Instance()).GetEnclosure();
        const double cornerX = GetCartesianPoint(box.GetCorner()).x;
        record.xBegin = cornerX / f;
        record.xEnd = (cornerX + box.GetXDim()) / f;
        record.nx = 1.0;
        record.ny = 0.0;
    }
}

}  // namespace

bool ReadHalfSpacesToCutRecords(CXCutParams& params, const xL<IFC_HalfSpaceSolid_Hnd>& list,
                                double f, double w) {
    params.Clear();
    const std::int32_t n = static_cast<std::int32_t>(list.Count());
    if (n < 1 || !params.Reserve(n)) return false;
    std::int32_t i = 0;
    for (IFC_IList<IFC_HalfSpaceSolid_Hnd> it(list); it.HasCurrent() && i < n; it.Next(), ++i) {
        IFC_HalfSpaceSolid_Hnd halfSpace;
        it.Current(halfSpace);
        ReadHalfSpace(halfSpace, f, w, params.Record(i));
    }
    params.SetFilled(i);
    params.SetValid(true);
    return true;
}
