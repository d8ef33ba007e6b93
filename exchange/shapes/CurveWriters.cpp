// CurveWriters: a curve evaluator's contour written as IFC polylines and composite curves.
#include "exchange/shapes/CurveWriters.h"

#include <cmath>

#include "addon/ui/OptionUnitFactors.h"
#include "exchange/file/FI2File.h"
#include "geometry/PolygonArcs.h"
#include "step/values/Tolerances.h"

namespace {

// Stored values of the enumerations and booleans written.
constexpr std::uint32_t kLogicalFalse = 0;
constexpr std::uint32_t kTrimmedByCartesian = 1;
constexpr std::uint32_t kContinuous = 2;

// The pool position of the point (host units), adding it and its instance when it is new.
std::int32_t PoolPosition(CXExportBuilder& builder, CurvePointPool& pool, const P3Vector& point,
                          double lengthFactor) {
    const std::int32_t found = pool.positions.Find(point);
    if (found >= 0) return found;
    pool.points.Append(point);
    const std::int32_t position = pool.points.Count() - 1;
    pool.positions.Insert(position, point);
    pool.handles.Append(builder.NewPoint2D(point.x * lengthFactor, point.y * lengthFactor));
    return position;
}

IFC_CompoCurveSegment_Hnd NewSegment(CXExportBuilder& builder, const IFC_Curve_Hnd& basis,
                                     const IFC_Set<IFC_TrimmingSelect>& trim1,
                                     const IFC_Set<IFC_TrimmingSelect>& trim2, bool sense) {
    xIF& file = *builder.GetFile();
    const IFC_TrimmedCurve_Hnd trimmed = NewTrimmedCurve(
        file, basis, trim1, trim2, sense ? IFC_Bool::kTrue : IFC_Bool::kFalse, kTrimmedByCartesian);
    return NewCompositeCurveSegment(file, kContinuous, IFC_Bool::kTrue, trimmed);
}

}  // namespace

bool WriteIfcCurve(const CurveEvaluator& curve, CXExportBuilder& builder, CurvePointPool& pool,
                   IFC_BoundedCurve_Hnd* out) {
    if (curve.Arcs().Count() > 0) {
        IFC_CompoCurve_Hnd composite;
        WriteIfcCompositeCurve(curve, builder, pool, &composite);
        *out = IFC_BoundedCurve_Hnd(composite.Instance());
    } else {
        IFC_Polyline_Hnd polyline;
        WriteIfcPolyline(curve, builder, pool, &polyline);
        *out = IFC_BoundedCurve_Hnd(polyline.Instance());
    }
    return true;
}

bool WriteIfcPolyline(const CurveEvaluator& curve, CXExportBuilder& builder, CurvePointPool& pool,
                      IFC_Polyline_Hnd* out) {
    xL<IFC_CartesianPoint_Hnd> points;
    points.MakeEmpty();
    for (std::int32_t i = 0; i < curve.Points().Count(); ++i) {
        const std::int32_t position =
            PoolPosition(builder, pool, curve.Points().GetAt(i), curve.LengthFactor());
        points.Add(pool.handles.GetAt(position));
    }
    *out = NewPolyline(*builder.GetFile(), points);
    return true;
}

bool WriteIfcCompositeCurve(const CurveEvaluator& curve, CXExportBuilder& builder,
                            CurvePointPool& pool, IFC_CompoCurve_Hnd* out) {
    xL<IFC_CompoCurveSegment_Hnd> segments;
    segments.MakeEmpty();
    WriteSegments(curve, builder, pool, segments);
    *out = NewCompositeCurve(*builder.GetFile(), segments, kLogicalFalse);
    return true;
}

bool Write2DCompositeCurve(const CurveEvaluator& curve, CXExportBuilder& builder,
                           IFC_CompoCurve2D_Hnd* out) {
    CurvePointPool pool;
    xL<IFC_CompoCurveSegment_Hnd> segments;
    segments.MakeEmpty();
    WriteSegments(curve, builder, pool, segments);
    *out = New2DCompositeCurve(*builder.GetFile(), segments, kLogicalFalse);
    return true;
}

bool WriteSegments(const CurveEvaluator& curve, CXExportBuilder& builder, CurvePointPool& pool,
                   xL<IFC_CompoCurveSegment_Hnd>& segments) {
    const PagedArray<P3Vector>& points = curve.Points();
    const std::int32_t n = points.Count();
    const double f = curve.LengthFactor();
    PagedArray<std::int32_t> positions;
    for (std::int32_t i = 0; i < n; ++i) {
        positions.Append(PoolPosition(builder, pool, points.GetAt(i), f));
    }
    // The first arc record of each edge decides it.
    PagedArray<std::int32_t> edgeArc;
    for (std::int32_t i = 0; i + 1 < n; ++i) edgeArc.Append(-1);
    for (std::int32_t k = 0; k < curve.Arcs().Count(); ++k) {
        const CXPolyArc& arc = curve.Arcs().GetAt(k);
        const bool isEdge = arc.first >= 0 && arc.first + 1 < n && arc.last == arc.first + 1;
        if (isEdge && edgeArc.GetAt(arc.first) < 0) edgeArc.At(arc.first) = k;
    }
    for (std::int32_t i = 0; i + 1 < n; ++i) {
        const P3Vector a = points.GetAt(i) * f;
        const P3Vector b = points.GetAt(i + 1) * f;
        const IFC_CartesianPoint_Hnd& pointA = pool.handles.GetAt(positions.GetAt(i));
        const IFC_CartesianPoint_Hnd& pointB = pool.handles.GetAt(positions.GetAt(i + 1));
        const std::int32_t k = edgeArc.GetAt(i);
        const double angle = k >= 0 ? curve.Arcs().GetAt(k).angleRad : 0.0;
        // An arc too small to be one is written straight rather than as a missing segment.
        if (std::fabs(angle) >= kArcAngleTolerance) {
            segments.Add(NewArcSegment(builder, a, b, angle, pointA, pointB));
        } else {
            segments.Add(NewLineSegment(builder, a, b, pointA, pointB));
        }
    }
    return true;
}

IFC_CompoCurveSegment_Hnd NewArcSegment(CXExportBuilder& builder, const P3Vector& a,
                                        const P3Vector& b, double angle,
                                        const IFC_CartesianPoint_Hnd& pointA,
                                        const IFC_CartesianPoint_Hnd& pointB) {
    if (std::fabs(angle) < kArcAngleTolerance) return IFC_CompoCurveSegment_Hnd();
    P3Vector centre;
    GetArcCenter(a, b, angle, &centre);
    const double radius = (a - centre).Length();
    const P3Vector d = (a - centre).Normalized();
    const double location[2] = {centre.x, centre.y};
    const double direction[2] = {d.x, d.y};
    const IFC_Axis2Placement2D_Hnd position =
        builder.NewAxis2Placement2DFromVectors(location, direction);
    const IFC_Circle_Hnd circle =
        NewCircle(*builder.GetFile(), IFC_Axis2Placement(position), radius);
    const IFC_Set<IFC_TrimmingSelect> trim1{IFC_TrimmingSelect(pointA), IFC_TrimmingSelect(0.0)};
    const IFC_Set<IFC_TrimmingSelect> trim2{IFC_TrimmingSelect(pointB),
                                            IFC_TrimmingSelect(std::fabs(angle) * AngleUnitFactor)};
    return NewSegment(builder, circle, trim1, trim2, angle >= 0.0);
}

IFC_CompoCurveSegment_Hnd NewLineSegment(CXExportBuilder& builder, const P3Vector& a,
                                         const P3Vector& b, const IFC_CartesianPoint_Hnd& pointA,
                                         const IFC_CartesianPoint_Hnd& pointB) {
    const P3Vector chord = b - a;
    const double ratios[2] = {chord.x, chord.y};
    const IFC_Direction_Hnd orientation = builder.NewDirection2DFromVector(ratios);
    xIF& file = *builder.GetFile();
    const IFC_Line_Hnd line = NewLine(file, pointA, NewVector(file, orientation, 1.0));
    // The parameter comes first here, the point first in an arc's trims.
    const IFC_Set<IFC_TrimmingSelect> trim1{IFC_TrimmingSelect(0.0), IFC_TrimmingSelect(pointA)};
    const IFC_Set<IFC_TrimmingSelect> trim2{IFC_TrimmingSelect(chord.Length()),
                                            IFC_TrimmingSelect(pointB)};
    return NewSegment(builder, line, trim1, trim2, true);
}
