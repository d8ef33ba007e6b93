// CurveEvaluator: an IFC bounded curve held as a contour of points and arc records.
#include "geometry/CurveEvaluator.h"

#include <cmath>

#include "geometry/IfcPointReaders.h"
#include "geometry/PolygonArcs.h"
#include "geometry/TrimmedCurveReader.h"
#include "step/values/IFC_AggrIter.h"
#include "step/values/Tolerances.h"

namespace {

// Script polygon statuses: a point, an arc's centre, an arc's angle in degrees.
constexpr double kScriptPointStatus = 0.0;
constexpr double kScriptCentreStatus = 900.0;
constexpr double kScriptAngleStatus = 4000.0;

bool IsComposite(const IFC_Hnd& curve) {
    return curve.IsKindOf(kIfc2DCompositeCurve) || curve.IsKindOf(kIfcCompositeCurve);
}

bool HaveSameArcRecords(const PagedArray<CXPolyArc>& a, const PagedArray<CXPolyArc>& b) {
    if (a.Count() != b.Count()) return false;
    for (std::int32_t k = 0; k < a.Count(); ++k) {
        const CXPolyArc& x = a.GetAt(k);
        const CXPolyArc& y = b.GetAt(k);
        if (x.first != y.first || x.last != y.last) return false;
        if (std::fabs(x.angleRad - y.angleRad) > kArcAngleTolerance) return false;
    }
    return true;
}

}  // namespace

CurveEvaluator::CurveEvaluator(std::int32_t mode, double lengthFactor)
    : closed_(mode == kClosedMode ? 1 : 0), lengthFactor_(lengthFactor), mode_(mode) {}

CurveEvaluator& CurveEvaluator::operator=(const CurveEvaluator& other) {
    if (this == &other) return *this;
    closed_ = other.closed_;
    mode_ = other.mode_;
    points_ = other.points_;
    arcs_ = other.arcs_;
    pathLength_ = 0;
    return *this;
}

void CurveEvaluator::EvaluateBoundedCurve(const IFC_Hnd& curve, std::int32_t depth) {
    if (curve.IsKindOf(kIfcPolyline)) {
        EvaluatePolyline(IFC_Polyline_Hnd(curve.Instance()));
    } else if (IsComposite(curve)) {
        EvaluateCompositeCurve(IFC_CompoCurve_Hnd(curve.Instance()), depth);
    } else if (curve.IsKindOf(kIfcTrimmedCurve)) {
        EvaluateTrimmedCurve(IFC_TrimmedCurve_Hnd(curve.Instance()), depth);
    }
}

void CurveEvaluator::EvaluateCompositeCurve(const IFC_CompoCurve_Hnd& curve, std::int32_t depth) {
    if (depth >= kMaxDepth || !curve.IsLive() || IsOnPath(curve.Instance())) return;
    if (pathLength_ >= kMaxDepth) return;
    path_[pathLength_++] = curve.Instance();
    for (IFC_IList<IFC_CompoCurveSegment_Hnd> it(curve.GetSegments()); it.HasCurrent(); it.Next()) {
        IFC_CompoCurveSegment_Hnd segment;
        it.Current(segment);
        if (!segment.IsLive()) continue;
        const IFC_Curve_Hnd parent = segment.GetParentCurve();
        if (!parent.IsLive() || parent.IsKindOf(kIfcConic) || parent.IsKindOf(kIfcLine)) continue;
        if (segment.GetSameSense() != IFC_Bool::kFalse) {
            EvaluateSegmentCurve(parent, depth);
            continue;
        }
        CurveEvaluator piece(mode_, lengthFactor_);
        for (std::int32_t k = 0; k < pathLength_; ++k) piece.path_[k] = path_[k];
        piece.pathLength_ = pathLength_;
        piece.EvaluateSegmentCurve(parent, depth);
        AppendReversed(piece, parent.IsKindOf(kIfcTrimmedCurve));
    }
    --pathLength_;
}

void CurveEvaluator::EvaluateSegmentCurve(const IFC_Curve_Hnd& parent, std::int32_t depth) {
    if (parent.IsKindOf(kIfcPolyline)) {
        EvaluatePolyline(IFC_Polyline_Hnd(parent.Instance()));
    } else if (IsComposite(parent)) {
        EvaluateCompositeCurve(IFC_CompoCurve_Hnd(parent.Instance()), depth + 1);
    } else if (parent.IsKindOf(kIfcTrimmedCurve)) {
        EvaluateTrimmedCurve(IFC_TrimmedCurve_Hnd(parent.Instance()), depth + 1);
    } else if (parent.IsKindOf(kIfcBoundedCurve)) {
        EvaluateBoundedCurve(parent, depth + 1);
    }
}

void CurveEvaluator::EvaluatePolyline(const IFC_Polyline_Hnd& polyline) {
    if (!polyline.IsLive()) return;
    bool first = true;
    for (IFC_IList<IFC_CartesianPoint_Hnd> it(polyline.GetPoints()); it.HasCurrent(); it.Next()) {
        IFC_CartesianPoint_Hnd handle;
        it.Current(handle);
        const P3Vector point = GetCartesianPoint(handle) / lengthFactor_;
        const bool joint = first && points_.Count() > 0 &&
                           ArePointsEqual(point, points_.GetAt(points_.Count() - 1));
        first = false;
        if (!joint && mode_ == kAppendMode) points_.Append(point);
    }
}

void CurveEvaluator::EvaluateTrimmedCurve(const IFC_TrimmedCurve_Hnd& curve, std::int32_t depth) {
    if (depth >= kMaxDepth || !curve.IsLive() || mode_ != kAppendMode) return;
    P3Vector start;
    P3Vector end;
    double angle = 0.0;
    if (!ReadTrimmedCurve(curve, lengthFactor_, &start, &end, &angle)) return;
    if (points_.Count() == 0) points_.Append(start);
    const std::int32_t endIndex = points_.Count();
    points_.Append(end);
    if (std::fabs(angle) >= kArcAngleTolerance) arcs_.Append({endIndex - 1, endIndex, angle});
}

void CurveEvaluator::AppendReversed(const CurveEvaluator& piece, bool isTrimmed) {
    const std::int32_t m = piece.points_.Count();
    if (m == 0) return;
    const std::int32_t base = points_.Count();
    const P3Vector& pieceFirst = piece.points_.GetAt(m - 1);
    const bool join =
        base > 0 && (isTrimmed || ArePointsEqual(pieceFirst, points_.GetAt(base - 1)));
    // Reversed point k lands at index offset + k.
    const std::int32_t offset = join ? base - 1 : base;
    for (std::int32_t k = join ? 1 : 0; k < m; ++k) points_.Append(piece.points_.GetAt(m - 1 - k));
    for (std::int32_t a = piece.arcs_.Count() - 1; a >= 0; --a) {
        const CXPolyArc& arc = piece.arcs_.GetAt(a);
        arcs_.Append({offset + m - 1 - arc.last, offset + m - 1 - arc.first, -arc.angleRad});
    }
}

bool CurveEvaluator::IsOnPath(const IFC_Instance* composite) const {
    for (std::int32_t k = 0; k < pathLength_; ++k) {
        if (path_[k] == composite) return true;
    }
    return false;
}

bool CurveEvaluator::GetScriptPolygon(PagedArray<P3Vector>& out) const {
    const std::int32_t n = points_.Count();
    if (n < 2) return false;
    const P3Vector& first = points_.GetAt(0);
    out.Append({first.x, first.y, kScriptPointStatus});
    std::int32_t c = 0;
    for (std::int32_t i = 0; i + 1 < n; ++i) {
        const CXPolyArc* edgeArc = nullptr;
        while (c < arcs_.Count()) {
            const CXPolyArc& arc = arcs_.GetAt(c);
            if (arc.first == i && arc.last == i + 1) {
                edgeArc = &arc;
                break;
            }
            if (arc.first > i) break;
            ++c;
        }
        const P3Vector& next = points_.GetAt(i + 1);
        if (edgeArc == nullptr) {
            out.Append({next.x, next.y, kScriptPointStatus});
            continue;
        }
        P3Vector centre;
        GetArcCenter(points_.GetAt(i), next, edgeArc->angleRad, &centre);
        out.Append({centre.x, centre.y, kScriptCentreStatus});
        out.Append({0.0, edgeArc->angleRad * 180.0 / kArcPi, kScriptAngleStatus});
    }
    return true;
}

bool CurveEvaluator::IsEqual(const CurveEvaluator& other) const {
    if (points_.Count() != other.points_.Count()) return false;
    if (!HaveSameArcRecords(arcs_, other.arcs_)) return false;
    for (std::int32_t i = 0; i < points_.Count(); ++i) {
        if (!ArePointsEqual(points_.GetAt(i), other.points_.GetAt(i))) return false;
    }
    return true;
}

bool CurveEvaluator::HasSameArcs(const CurveEvaluator& other) const {
    return points_.Count() == other.points_.Count() && HaveSameArcRecords(arcs_, other.arcs_);
}
