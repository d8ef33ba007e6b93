// TrimmedCurveReader: a trimmed line or circle read as its start, end and included angle.
#include "geometry/TrimmedCurveReader.h"

#include <cmath>

#include "addon/ui/OptionUnitFactors.h"
#include "geometry/IfcPointReaders.h"
#include "geometry/LocalTran.h"
#include "geometry/Matrix3x4.h"
#include "geometry/PolygonArcs.h"
#include "step/values/IFC_AggrIter.h"

namespace {

// Stored values of IfcTrimmingPreference (0 unset).
constexpr std::uint32_t kCartesian = 1;

// One trim: the point given (in host units) and the parameter given (0 when none).
struct Trim {
    P3Vector point;
    bool hasPoint = false;
    double parameter = 0.0;
};

// Reads the trim's values in set order; a later value of a kind replaces an earlier one.
Trim ReadTrim(const IFC_Set<IFC_TrimmingSelect>& values, double f) {
    Trim trim;
    for (IFC_ISet<IFC_TrimmingSelect> it(values); it.HasCurrent(); it.Next()) {
        IFC_TrimmingSelect value;
        it.Current(value);
        if (!value.IsSet()) continue;
        if (value.Kind() == IFC_TrimmingSelect::kPoint) {
            const IFC_Hnd point = value.Point();
            if (!point.IsKindOf(kIfcCartesianPoint)) continue;
            trim.point = GetCartesianPoint(IFC_CartesianPoint_Hnd(point.Instance())) / f;
            trim.hasPoint = true;
        } else if (value.Kind() == IFC_TrimmingSelect::kParameter) {
            trim.parameter = value.Parameter();
        }
    }
    return trim;
}

}  // namespace

bool ReadTrimmedCurve(const IFC_TrimmedCurve_Hnd& curve, double f, P3Vector* start, P3Vector* end,
                      double* angle) {
    const IFC_Curve_Hnd basis = curve.GetBasisCurve();
    const std::uint32_t master = curve.GetMasterRepresentation();
    const Trim trim1 = ReadTrim(curve.GetTrim1(), f);
    const Trim trim2 = ReadTrim(curve.GetTrim2(), f);
    if (trim1.hasPoint) *start = trim1.point;
    if (trim2.hasPoint) *end = trim2.point;
    // Parameter and Unspecified both let the parameter decide.
    const bool byParameter = master != 0 && master != kCartesian;
    const bool startByParameter = !trim1.hasPoint || byParameter;
    const bool endByParameter = !trim2.hasPoint || byParameter;

    if (basis.IsKindOf(kIfcLine)) {
        const IFC_Line_Hnd line(basis.Instance());
        const P3Vector origin = GetCartesianPoint(line.GetPnt()) / f;
        P3Vector direction;
        GetVector(line.GetDir(), &direction, nullptr);
        direction = direction.Normalized();
        if (startByParameter) *start = origin + direction * (trim1.parameter / f);
        if (endByParameter) *end = origin + direction * (trim2.parameter / f);
        *angle = 0.0;
        return true;
    }
    if (basis.IsKindOf(kIfcCircle)) {
        const IFC_Circle_Hnd circle(basis.Instance());
        P3Vector origin;
        P3Vector zAxis;
        P3Vector xAxis;
        bool is3D = false;
        GetAxis2Placement(circle.GetPosition(), &origin, &zAxis, &xAxis, &is3D);
        origin = origin / f;
        const LocalPlace place(origin, zAxis, xAxis);
        const LocalTran frame(&place);
        const double r = circle.GetRadius() / f;
        const double p1 = trim1.parameter / AngleUnitFactor;
        const double p2 = trim2.parameter / AngleUnitFactor;
        if (startByParameter)
            *start = frame.TransformPointXYZ(r * std::cos(p1), r * std::sin(p1), 0);
        if (endByParameter) *end = frame.TransformPointXYZ(r * std::cos(p2), r * std::sin(p2), 0);
        *angle = AngleAtPoint(origin, *start, *end);
        if (curve.GetSenseAgreement() != IFC_Bool::kTrue) *angle -= 2.0 * kArcPi;
        return true;
    }
    return false;
}
