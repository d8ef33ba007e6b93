// CurveWriters: a curve evaluator's contour written as IFC polylines and composite curves.
#pragma once

#include <cstdint>

#include "addon/containers/PagedArray.h"
#include "entities/IFC151Creators.gen.h"
#include "exchange/export/CXExportBuilder.h"
#include "geometry/CXHash.h"
#include "geometry/CurveEvaluator.h"

// The points written for a set of curves, shared between their edges and curves: the point
// instances and the same points in host units at the same positions, and a hash from a point to
// its position. Points meet reliably only when their coordinates are bit-identical. The caller
// creates the pool empty before writing a set of curves.
struct CurvePointPool {
    PagedArray<IFC_CartesianPoint_Hnd> handles;
    PagedArray<P3Vector> points;
    CXHash<P3Vector> positions;
};

// Every writer and segment factory makes its instances in the builder's file, its points and
// directions through the builder's factories.

// An IfcCompositeCurve when the contour holds an arc record, else an IfcPolyline. Always true.
bool WriteIfcCurve(const CurveEvaluator& curve, CXExportBuilder& builder, CurvePointPool& pool,
                   IFC_BoundedCurve_Hnd* out);
// An IfcPolyline of the contour's points from the pool; a point held twice is referenced twice.
bool WriteIfcPolyline(const CurveEvaluator& curve, CXExportBuilder& builder, CurvePointPool& pool,
                      IFC_Polyline_Hnd* out);
// An IfcCompositeCurve of WriteSegments, SelfIntersect false.
bool WriteIfcCompositeCurve(const CurveEvaluator& curve, CXExportBuilder& builder,
                            CurvePointPool& pool, IFC_CompoCurve_Hnd* out);
// An Ifc2DCompositeCurve of WriteSegments with a pool of its own for this one curve.
bool Write2DCompositeCurve(const CurveEvaluator& curve, CXExportBuilder& builder,
                           IFC_CompoCurve2D_Hnd* out);
// One segment per edge from point i to point i + 1, a trimmed circle where the first arc record
// of that edge says so (an arc below 1e-5 is written straight), else a trimmed line. No segment
// closes the contour: a closed contour repeats its first point. Always true.
bool WriteSegments(const CurveEvaluator& curve, CXExportBuilder& builder, CurvePointPool& pool,
                   xL<IFC_CompoCurveSegment_Hnd>& segments);

// A segment over a trimmed IfcCircle from a to b (file units) turning by angle (radians,
// positive counterclockwise), trimmed by the point instances and by the parameters 0 and
// |angle| in the file's angle unit, SenseAgreement FALSE for a clockwise arc. Null, and
// nothing made, when |angle| < 1e-5.
IFC_CompoCurveSegment_Hnd NewArcSegment(CXExportBuilder& builder, const P3Vector& a,
                                        const P3Vector& b, double angle,
                                        const IFC_CartesianPoint_Hnd& pointA,
                                        const IFC_CartesianPoint_Hnd& pointB);
// A segment over a trimmed IfcLine from a to b (file units), trimmed by the parameters 0 and
// |b - a| and by the point instances.
IFC_CompoCurveSegment_Hnd NewLineSegment(CXExportBuilder& builder, const P3Vector& a,
                                         const P3Vector& b, const IFC_CartesianPoint_Hnd& pointA,
                                         const IFC_CartesianPoint_Hnd& pointB);
