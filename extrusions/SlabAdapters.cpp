// SlabAdapters: host slabs and roofs as outline polygons with a thickness and frames.
#include "extrusions/SlabAdapters.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "addon/elements/ElementMemo.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "extrusions/CAttDrExSeg.h"
#include "geometry/LocalPlace.h"
#include "geometry/LocalTran.h"
#include "geometry/PolygonArcs.h"
#include "step/values/Tolerances.h"

namespace {

// The point replaced by its coordinates in the frame; (0,0,0) and false when the frame has no
// inverse.
bool IntoFrame(LocalTran& frame, P3Vector& point) {
    P3Vector local;
    const bool taken = frame.InverseTransformPoint(point, &local);
    point = taken ? local : P3Vector();
    return taken;
}

// The arc records in the order of their first point, records of one point in their order.
void SortArcsByFirstPoint(PagedArray<CXPolyArc>& arcs) {
    std::vector<CXPolyArc> sorted;
    sorted.reserve(static_cast<std::size_t>(arcs.Count()));
    for (std::int32_t k = 0; k < arcs.Count(); ++k) sorted.push_back(arcs.GetAt(k));
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CXPolyArc& a, const CXPolyArc& b) { return a.first < b.first; });
    for (std::int32_t k = 0; k < arcs.Count(); ++k) {
        arcs.GetAt(k) = sorted[static_cast<std::size_t>(k)];
    }
}

}  // namespace

void CAPIBaseObject::GetBoundingBox(ElemRecords records, std::int32_t index,
                                    const PagedArray<P3Vector>& points, P3Vector* corner,
                                    P3Vector* size) {
    Init(records, index);
    double xMin = 0.0, xMax = 0.0, yMin = 0.0, yMax = 0.0;
    GetPolygonExtent(points, &xMin, &xMax, &yMin, &yMax);
    *corner = P3Vector(xMin, yMin, 0.0);
    *size = P3Vector(xMax - xMin, yMax - yMin, thickness_);
}

// ---- slabs

CAPISlab::CAPISlab(double lengthFactor) : CAPIBaseObject(SlabTypeId(), lengthFactor) {}

void CAPISlab::Init(ElemRecords records, std::int32_t index) {
    if (view_ != nullptr) return;
    view_ = GetSlabRecord(records, index, 1.0);
    if (view_ != nullptr) {
        level_ = view_->level;
        thickness_ = view_->thickness;
    }
    std::int32_t coordinates = 0;
    GetSlabPolyCounts(records, index, &coordinates, nullptr, nullptr);
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    if (coordinates < 3 || !GetMemoPoint(records, index, 0, &x1, &y1) ||
        !GetMemoPoint(records, index, 1, &x2, &y2)) {
        frameOrigin_ = P3Vector::Origin;
        frameX_ = P3Vector::XAxis;
        return;
    }
    frameOrigin_ = P3Vector(x1, y1, 0.0);
    const P3Vector edge(x2 - x1, y2 - y1, 0.0);
    // Coinciding points give the zero vector: a frame without an inverse.
    frameX_ = edge / std::fmax(edge.Length(), kIdentityTolerance);
    if (edge.Length() < kIdentityTolerance) invertible_ = false;
}

void CAPISlab::GetPolygonSizes(ElemRecords records, std::int32_t index, std::int32_t* coordinates,
                               std::int32_t* subPolygons, std::int32_t* arcs) {
    Init(records, index);
    GetSlabPolyCounts(records, index, coordinates, subPolygons, arcs);
}

void CAPISlab::GetThicknessAndAxes(ElemRecords records, std::int32_t index, double* thickness,
                                   P3Vector* origin, P3Vector* axis, P3Vector* refDirection) {
    Init(records, index);
    *thickness = thickness_;
    *origin = P3Vector::Origin;
    *axis = P3Vector::ZAxis;
    *refDirection = P3Vector::XAxis;
}

void CAPISlab::GetOrigin(ElemRecords records, std::int32_t index, P3Vector* origin, P3Vector* axis,
                         P3Vector* refDirection) {
    Init(records, index);
    // The slab's bottom under its first outline point.
    *origin = frameOrigin_ + P3Vector(0.0, 0.0, level_ - thickness_);
    *axis = P3Vector::ZAxis;
    *refDirection = frameX_;
}

void CAPISlab::TransformPoints(ElemRecords records, std::int32_t index,
                               PagedArray<P3Vector>& points, std::int32_t first,
                               std::int32_t last) {
    Init(records, index);
    LocalTran frame = FrameTransform({frameOrigin_, P3Vector::ZAxis, frameX_});
    for (std::int32_t i = first; i <= last; ++i) {
        if (!IntoFrame(frame, points.GetAt(i))) invertible_ = false;
    }
}

// ---- roofs

CAPIRoof::CAPIRoof(double lengthFactor) : CAPIBaseObject(RoofTypeId(), lengthFactor) {}

void CAPIRoof::Init(ElemRecords records, std::int32_t index) {
    if (view_ != nullptr) return;
    view_ = GetRoofRecord(records, index, 1.0);
    if (view_ == nullptr) return;
    thickness_ = view_->verticalThickness;
    const double slope = view_->slopeAngle;
    double c = std::cos(slope);
    if (std::fabs(c) < kIdentityTolerance) c = c >= 0.0 ? kIdentityTolerance : -kIdentityTolerance;
    slopeTangent_ = std::sin(slope) / c;
    slopeCosine_ = c;
    const P3Vector start(view_->lineBegin[0], view_->lineBegin[1], 0.0);
    const P3Vector end(view_->lineEnd[0], view_->lineEnd[1], 0.0);
    pivotOrigin_ = start + P3Vector(0.0, 0.0, view_->level);
    pivotX_ = (end - start).Normalized();
    // A pivot line without length gives no direction: a frame without an inverse.
    if ((end - start).Length() < kIdentityTolerance) invertible_ = false;
    // The plane rises to the left of the pivot line for a positive slope.
    normal_ = P3Vector::ZAxis * c + Cross(pivotX_, P3Vector::ZAxis).Normalized() * std::sin(slope);
}

void CAPIRoof::GetPolygonSizes(ElemRecords records, std::int32_t index, std::int32_t* coordinates,
                               std::int32_t* subPolygons, std::int32_t* arcs) {
    Init(records, index);
    GetRoofPolyCounts(records, index, coordinates, subPolygons, arcs);
}

void CAPIRoof::GetThicknessAndAxes(ElemRecords records, std::int32_t index, double* thickness,
                                   P3Vector* origin, P3Vector* axis, P3Vector* refDirection) {
    Init(records, index);
    *thickness = thickness_;
    *origin = pivotOrigin_;
    *axis = P3Vector::ZAxis;
    *refDirection = P3Vector::XAxis;
}

void CAPIRoof::GetOrigin(ElemRecords records, std::int32_t index, P3Vector* origin, P3Vector* axis,
                         P3Vector* refDirection) {
    Init(records, index);
    *origin = pivotOrigin_;
    *axis = normal_;
    *refDirection = pivotX_;
}

void CAPIRoof::TransformPoints(ElemRecords records, std::int32_t index,
                               PagedArray<P3Vector>& points, std::int32_t first,
                               std::int32_t last) {
    Init(records, index);
    LocalTran frame = FrameTransform({pivotOrigin_, P3Vector::ZAxis, pivotX_});
    // The outline is the roof's upper face; the profile is its lower face, one thickness down
    // the plane's normal, on the plane through the level at the pivot line.
    const P3Vector down = P3Vector(normal_.x, normal_.y, 0.0) * -thickness_;
    for (std::int32_t i = first; i <= last; ++i) {
        P3Vector& point = points.GetAt(i);
        point = point + down;
        if (!IntoFrame(frame, point)) invertible_ = false;
        // Measured along the plane, up the slope.
        point = P3Vector(point.x, point.y / slopeCosine_, 0.0);
    }
}

// ---- the polygon model of an adapter

CAttDrExSeg::CAttDrExSeg(ElemRecords records, std::int32_t index, CAPIBaseObject& adapter,
                         double lengthFactor, double angleFactor)
    : lengthUnitFactor(lengthFactor), angleUnitFactor(angleFactor), typeCode(kPolygonModel) {
    ReadAdapterPolygon(records, index, adapter);
    adapter.GetThicknessAndAxes(records, index, &thickness, &segmentFrame.origin,
                                &segmentFrame.axis, &segmentFrame.refDirection);
    adapter.GetOrigin(records, index, &elementFrame.origin, &elementFrame.axis,
                      &elementFrame.refDirection);
    for (std::int32_t k = 1; k < contourEnds.Count(); ++k) {
        adapter.TransformPoints(records, index, points, contourEnds.GetAt(k - 1) + 1,
                                contourEnds.GetAt(k));
    }
}

bool CAttDrExSeg::ReadAdapterPolygon(ElemRecords records, std::int32_t index,
                                     CAPIBaseObject& adapter) {
    std::int32_t n = 0, m = 0, a = 0;
    adapter.GetPolygonSizes(records, index, &n, &m, &a);
    points.Append(P3Vector());
    for (std::int32_t i = 1; i <= n; ++i) {
        double x = 0.0, y = 0.0;
        GetMemoPoint(records, index, i - 1, &x, &y);
        points.Append(P3Vector(x, y, 0.0));
    }
    for (std::int32_t k = 0; k <= m; ++k) {
        std::int32_t end = 0;
        GetMemoPend(records, index, k, &end);
        contourEnds.Append(end);
    }
    for (std::int32_t k = 0; k < a; ++k) {
        CXPolyArc arc;
        if (GetMemoArc(records, index, k, &arc.first, &arc.last, &arc.angleRad)) arcs.Append(arc);
    }
    const bool oriented = OrientContours(points, contourEnds, arcs);
    // The contour writers look the arcs of a contour up in order of their first point.
    SortArcsByFirstPoint(arcs);
    return oriented;
}
