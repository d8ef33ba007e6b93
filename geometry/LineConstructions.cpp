// LineConstructions: plan-view constructions on lines and on the circle of a curved wall.
#include "geometry/LineConstructions.h"

#include <cmath>

#include "geometry/LocalTran.h"
#include "geometry/Matrix3x4.h"
#include "step/values/Tolerances.h"

namespace {

P3Vector Flat(const P3Vector& v) { return {v.x, v.y, 0.0}; }

// The frame whose local x axis is the line through origin along direction.
LocalTran LineFrame(const P3Vector& origin, const P3Vector& direction) {
    const LocalPlace level(origin, P3Vector::ZAxis, direction);
    return LocalTran(&level);
}

// The two crossings of the line y = m x + k with the circle of radius r centred at (0, r).
bool CrossSlopedLine(double m, double k, double r, double (&x)[2], double (&y)[2]) {
    const double divisor = m * m + 1.0;
    const double bHalf = (k - r) * m / divisor;
    const double e = ((k - r) * (k - r) - r * r) / divisor;
    const double d = bHalf * bHalf - e;
    if (d < 0.0) return false;
    x[0] = -std::sqrt(d) - bHalf;
    x[1] = std::sqrt(d) - bHalf;
    y[0] = m * x[0] + k;
    y[1] = m * x[1] + k;
    return true;
}

}  // namespace

double DistancePointToLine(const P3Vector& p, const P3Vector& a, const P3Vector& b) {
    const P3Vector point = Flat(p);
    const P3Vector start = Flat(a);
    const P3Vector along = start - Flat(b);
    if (along.Length() < kLengthTolerance) return (point - start).Length();
    LocalTran frame = LineFrame(point, along.Normalized());
    P3Vector local;
    frame.InverseTransformPoint(start, &local);
    return std::fabs(local.y);
}

double GetAbscissaOnLine(const P3Vector& o, const P3Vector& r, const P3Vector& p) {
    LocalTran frame = LineFrame(Flat(o), Flat(r));
    P3Vector local;
    frame.InverseTransformPoint(Flat(p), &local);
    return local.x;
}

bool IntersectLinesXY(const P3Vector& p1, const P3Vector& d1, const P3Vector& p2,
                      const P3Vector& d2, P3Vector* out) {
    if (d1.Length() < kLengthTolerance || d2.Length() < kLengthTolerance) return false;
    LocalTran frame = LineFrame(p1, d1.Normalized());
    P3Vector start;
    P3Vector direction;
    frame.InverseTransformPoint(p2, &start);
    frame.InverseTransformDirection(d2, &direction);
    direction = direction.Normalized();
    if (std::fabs(direction.y) < kDirectionTolerance) return false;
    // The crossing itself, also where the lines stand nearly square: taking the foot of the
    // perpendicular there would move it off the second line by its distance times the skew.
    const double x = start.x - start.y * direction.x / direction.y;
    if (out != nullptr) *out = frame.TransformPointXYZ(x, 0.0, 0.0);
    return true;
}

bool IntersectLineCircle(const P3Vector& p, const P3Vector& q, double h, double b, P3Vector* out1,
                         P3Vector* out2, double* angle1, double* angle2) {
    // Shifted down by b, the circle has its centre at (0, r) and touches the x axis.
    const double r = h - b;
    const P3Vector delta = q - p;
    double x[2];
    double y[2];
    if (std::fabs(delta.x) >= kLengthTolerance) {
        const double m = delta.y / delta.x;
        if (!CrossSlopedLine(m, (p.y - b) - p.x * m, r, x, y)) return false;
    } else {
        const double d = r * r - p.x * p.x;
        if (d < 0.0) return false;
        x[0] = x[1] = p.x;
        y[0] = r - std::sqrt(d);
        y[1] = r + std::sqrt(d);
    }
    if (out1 != nullptr) out1->Set(x[0], y[0] + b, p.z);
    if (out2 != nullptr) out2->Set(x[1], y[1] + b, p.z);
    const P3Vector centre(0.0, r, 0.0);
    if (angle1 != nullptr) *angle1 = AngleAtPoint(centre, P3Vector::Origin, {x[0], y[0], 0.0});
    if (angle2 != nullptr) *angle2 = AngleAtPoint(centre, P3Vector::Origin, {x[1], y[1], 0.0});
    return true;
}

bool AdjustToMidTangent(P3Vector (&quad)[4], double h) {
    const P3Vector centre(0.0, h, 0.0);
    // The far corners a and b, each moving along its end side.
    const bool farIsSecond = (centre - quad[1]).Length() < (centre - quad[2]).Length();
    const int a = farIsSecond ? 2 : 0;
    const int b = farIsSecond ? 3 : 1;
    const P3Vector alongA = farIsSecond ? quad[2] - quad[1] : quad[0] - quad[3];
    const P3Vector alongB = farIsSecond ? quad[3] - quad[0] : quad[1] - quad[2];
    // The middle direction as the sum of the unit vectors holds also where the arc crosses the
    // negative x axis, where the angles of its ends jump by 2pi.
    const P3Vector middle = (quad[a] - centre).Normalized() + (quad[b] - centre).Normalized();
    const double phi = SafeAtan2(middle.y, middle.x);
    const double radius = (quad[a] - centre).Length();
    const P3Vector touch = centre + radius * P3Vector(std::cos(phi), std::sin(phi), 0.0);
    const P3Vector tangent(std::sin(phi), -std::cos(phi), 0.0);
    P3Vector movedA;
    P3Vector movedB;
    if (!IntersectLinesXY(touch, tangent, quad[a], alongA, &movedA) ||
        !IntersectLinesXY(touch, tangent, quad[b], alongB, &movedB)) {
        return false;
    }
    quad[a] = movedA;
    quad[b] = movedB;
    return true;
}
