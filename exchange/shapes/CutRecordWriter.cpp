// CutRecordWriter: cut records written as IFC half-space solids.
#include "exchange/shapes/CutRecordWriter.h"

#include <cmath>

#include "entities/IFC_Creation.h"
#include "exchange/file/FI2File.h"
#include "exchange/shapes/CurveWriters.h"
#include "geometry/LocalTran.h"
#include "step/values/Tolerances.h"

namespace {

// A direction in the plane: from the normal's largest component, earlier ones winning ties.
// Perpendicular to n, not normalised.
P3Vector ReferenceDirection(const P3Vector& n) {
    const double a = std::fabs(n.x);
    const double b = std::fabs(n.y);
    const double c = std::fabs(n.z);
    if (a >= b && a >= c) return {-n.y / n.x, 1.0, 0.0};
    if (b >= c) return {1.0, -n.x / n.y, 0.0};
    return {0.0, 1.0, -n.y / n.z};
}

// The boundary of a limited cut: the four corners, taken into the plane's frame, closed.
IFC_CompoCurve2D_Hnd NewCutBoundary(const CXCutRecord& record, const P3Vector& point,
                                    const P3Vector& normal, const P3Vector& reference,
                                    CXExportBuilder& builder, double f) {
    const LocalPlace place(point, normal, reference);
    LocalTran frame(&place);
    CurveEvaluator boundary(CurveEvaluator::kAppendMode, f);
    for (int k = 0; k <= 4; ++k) {
        P3Vector local;
        frame.InverseTransformPoint(record.corners[k % 4], &local);
        boundary.Points().Append(local);
    }
    IFC_CompoCurve2D_Hnd curve;
    Write2DCompositeCurve(boundary, builder, &curve);
    return curve;
}

// An unlimited cut that still knows the stretch it was read over and the band and height of its
// element: the stretch survives a reading back as the enclosure of a boxed half space.
bool HasEnclosure(const CXCutRecord& record) {
    return record.xEnd - record.xBegin > kLengthTolerance &&
           record.bandHigh - record.bandLow > kLengthTolerance &&
           record.further[1] > kLengthTolerance;
}

IFC_HalfSpaceSolid_Hnd NewEnclosedHalfSpace(const CXCutRecord& record, const IFC_Plane_Hnd& plane,
                                            CXExportBuilder& builder, double f) {
    const IFC_BoundingBox_Hnd box =
        builder.NewBoundingBox(P3Vector(record.xBegin, record.bandLow, 0.0) * f,
                               (record.xEnd - record.xBegin) * f,
                               (record.bandHigh - record.bandLow) * f, record.further[1] * f);
    const std::uint32_t agreement = IFC_Bool::kFalse;
    const void* const args[] = {static_cast<const IFC_Hnd*>(&plane), &agreement,
                                static_cast<const IFC_Hnd*>(&box)};
    return IFC_HalfSpaceSolid_Hnd(IFC_CreateInstance(*builder.GetFile(), kIfcBoxedHalfSpace, args));
}

IFC_HalfSpaceSolid_Hnd WriteHalfSpace(const CXCutRecord& record, CXExportBuilder& builder,
                                      double f) {
    P3Vector normal(record.planeA, record.planeB, record.planeC);
    double d = record.planeD;
    const double length = normal.Length();
    if (!(length > kIdentityTolerance)) {
        // A record without a normal is written as the default plane rather than as NaN.
        normal = P3Vector::XAxis;
        d = 0.0;
    } else if (std::fabs(Dot(normal, normal) - 1.0) > kDirectionTolerance) {
        normal = normal * (1.0 / length);
        d /= length;
    }
    const P3Vector point = normal * d;
    const P3Vector reference = ReferenceDirection(normal);
    xIF& file = *builder.GetFile();
    const IFC_Plane_Hnd plane =
        NewPlane(file, builder.NewAxis2Placement3DFromVectors(point * f, normal, reference));
    if (record.nx == 0.0 && record.ny == 0.0) {
        if (HasEnclosure(record)) return NewEnclosedHalfSpace(record, plane, builder, f);
        return NewHalfSpaceSolid(file, plane, IFC_Bool::kFalse);
    }
    IFC_Set<IFC_CompoCurve2D_Hnd> inner;
    inner.MakeEmpty();
    const IFC_CurveBoundedPlane_Hnd bounded = NewCurveBoundedPlane(
        file, plane, NewCutBoundary(record, point, normal, reference, builder, f), inner);
    return NewHalfSpaceSolid(file, bounded, IFC_Bool::kFalse);
}

}  // namespace

bool WriteCutRecordsAsHalfSpaces(const CXCutParams& params, CXExportBuilder& builder, double f,
                                 xL<IFC_HalfSpaceSolid_Hnd>& list) {
    if (!params.IsValid()) return false;
    for (std::int32_t i = 0; i < params.Count(); ++i) {
        list.Add(WriteHalfSpace(params.Record(i), builder, f));
    }
    return true;
}
