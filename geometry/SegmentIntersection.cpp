// SegmentIntersection: crossings of straight and circular boundary pieces in the plan.
#include "geometry/SegmentIntersection.h"

#include <cmath>

#include "geometry/Matrix3x4.h"
#include "geometry/PolygonArcs.h"
#include "step/values/Tolerances.h"

namespace {

// The plan projection: the arc computations work in the XY plane whatever the heights.
P3Vector Flat(const P3Vector& p) { return {p.x, p.y, 0.0}; }

// The crossing when one of the pieces is axis-parallel: x and y of out; false otherwise.
bool IntersectAxisParallel(const P3Vector& a, const P3Vector& b, const P3Vector& c,
                           const P3Vector& d, P3Vector* out) {
    if (std::fabs(b.x - a.x) < kLengthTolerance) {
        out->x = a.x;
        out->y = c.y + (d.y - c.y) * (a.x - c.x) / (d.x - c.x);
    } else if (std::fabs(b.y - a.y) < kLengthTolerance) {
        out->y = a.y;
        out->x = c.x + (d.x - c.x) * (a.y - c.y) / (d.y - c.y);
    } else if (std::fabs(d.x - c.x) < kLengthTolerance) {
        out->x = c.x;
        out->y = a.y + (b.y - a.y) * (c.x - a.x) / (b.x - a.x);
    } else if (std::fabs(d.y - c.y) < kLengthTolerance) {
        out->y = c.y;
        out->x = a.x + (b.x - a.x) * (c.y - a.y) / (b.y - a.y);
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool CalcArcCenter(const P3Vector& s, const P3Vector& e, double a, P3Vector* out) {
    P3Vector centre;
    GetArcCenter(s, e, a, &centre);
    if (out != nullptr) out->Set(centre.x, centre.y, s.z);
    return std::fabs(a) >= kLengthTolerance;
}

bool IsBetween(double v, double bound1, double bound2) {
    if (bound1 >= bound2) return bound2 <= v && v <= bound1;
    return bound1 <= v && v <= bound2;
}

bool IsPointOnArc(const P3Vector& p, const P3Vector& centre, const P3Vector& s, double a) {
    // The angle at the centre comes from the law of cosines and can miss the end direction by a
    // few units in the last place; the end still belongs to the arc.
    const double theta = AngleAtPoint(Flat(centre), Flat(s), Flat(p));
    if (a > 0.0) return 0.0 < theta && theta <= a + kIdentityTolerance;
    if (a < 0.0) return 0.0 < theta && theta - 2.0 * kArcPi >= a - kIdentityTolerance;
    return false;
}

int IntersectSegments(const P3Vector& s1, const P3Vector& e1, double a1, const P3Vector& s2,
                      const P3Vector& e2, double a2, P3Vector out[2]) {
    if (a1 != 0.0 && a2 != 0.0) return IntersectArcArc(s1, e1, a1, s2, e2, a2, out);
    if (a1 != 0.0) return IntersectLineArc(s2, e2, s1, e1, a1, out);
    if (a2 != 0.0) return IntersectLineArc(s1, e1, s2, e2, a2, out);
    return IntersectLineLine(s1, e1, s2, e2, out);
}

int IntersectLineLine(const P3Vector& a, const P3Vector& b, const P3Vector& c, const P3Vector& d,
                      P3Vector* out) {
    if (Cross((b - a).Normalized(), (d - c).Normalized()).Length() < kDirectionTolerance) return 0;
    P3Vector x = *out;
    if (!IntersectAxisParallel(a, b, c, d, &x) && !IntersectLinesBySines(a, b, c, d, &x) &&
        !IntersectLinesBySines(a, b, d, c, &x) && !IntersectLinesBySines(b, a, d, c, &x) &&
        !IntersectLinesBySines(b, a, c, d, &x)) {
        return 0;
    }
    const bool within = IsBetween(x.x, a.x, b.x) && IsBetween(x.y, a.y, b.y) &&
                        IsBetween(x.x, c.x, d.x) && IsBetween(x.y, c.y, d.y);
    if (!within) return 0;
    *out = x;
    return 1;
}

bool IntersectLinesBySines(const P3Vector& a, const P3Vector& b, const P3Vector& c,
                           const P3Vector& d, P3Vector* out) {
    const P3Vector u = (b - a).Normalized();
    const P3Vector v = (d - c).Normalized();
    const P3Vector w = (c - a).Normalized();
    const double sc = v.x * w.y - v.y * w.x;
    const double sa = u.x * w.y - u.y * w.x;
    const double gamma = kArcPi - std::asin(sc) - std::asin(sa);
    if (std::fabs(gamma) < kLengthTolerance) return false;
    const double ratio = (a - c).Length() / std::sin(gamma);
    const P3Vector fromA = a + u * (sc * ratio);
    const P3Vector fromC = c + v * (sa * ratio);
    *out = fromA;
    // The crossing as found from either line: the two agree only where the sines' angles hold.
    return (fromA - fromC).Length() <= kCounterpartReach;
}

int IntersectLineArc(const P3Vector& a, const P3Vector& b, const P3Vector& c, const P3Vector& d,
                     double angle, P3Vector out[2]) {
    const P3Vector e = b - a;
    P3Vector centre;
    GetArcCenter(c, d, angle, &centre);
    const P3Vector f = Flat(a) - centre;
    const double r = (Flat(c) - centre).Length();
    const P3Vector planE = Flat(e);
    const double qa = Dot(planE, planE);
    const double qb = 2.0 * Dot(f, planE);
    const double discriminant = qb * qb - 4.0 * qa * (Dot(f, f) - r * r);
    if (discriminant < -kLengthTolerance) return 0;
    int count = 0;
    if (std::fabs(discriminant) >= kLengthTolerance) {
        const double root = std::sqrt(discriminant);
        const double ts[2] = {(root - qb) / (2.0 * qa), (-qb - root) / (2.0 * qa)};
        for (double t : ts) {
            if (IsLineArcPoint(a, e, t, centre, c, angle)) out[count++] = a + e * t;
        }
    } else {
        const double t = -qb / (2.0 * qa);
        if (IsLineArcPoint(a, e, t, centre, c, angle)) out[count++] = a + e * t;
    }
    return count;
}

bool IsLineArcPoint(const P3Vector& a, const P3Vector& e, double t, const P3Vector& centre,
                    const P3Vector& c, double angle) {
    if (!(t >= 0.0 && t <= 1.0)) return false;
    return IsPointOnArc(a + e * t, centre, c, angle);
}

int IntersectArcArc(const P3Vector& s1, const P3Vector& e1, double a1, const P3Vector& s2,
                    const P3Vector& e2, double a2, P3Vector out[2]) {
    P3Vector c1;
    P3Vector c2;
    GetArcCenter(s1, e1, a1, &c1);
    GetArcCenter(s2, e2, a2, &c2);
    const double r1 = (Flat(s1) - c1).Length();
    const double r2 = (Flat(s2) - c2).Length();
    const double d = (c1 - c2).Length();
    if (d < kLengthTolerance) return 0;
    if (!(r1 + r2 >= d && d + r1 >= r2 && d + r2 >= r1)) return 0;
    const double x = (r1 * r1 - r2 * r2 + d * d) / (2.0 * d);
    double radicand = r1 * r1 - x * x;
    // Circles that touch can leave a radicand just below 0 by rounding: they meet in one point.
    if (radicand < 0.0 && radicand > -kLengthTolerance) radicand = 0.0;
    if (!(radicand >= 0.0)) return 0;
    const double h = std::sqrt(radicand);
    const P3Vector u = (c2 - c1).Normalized();
    const P3Vector foot = c1 + u * x;
    const P3Vector n = Cross(P3Vector::ZAxis, u);
    const P3Vector candidates[2] = {foot + n * h, foot - n * h};
    int count = 0;
    for (int k = 0; k < 2; ++k) {
        if (k == 1 && h <= kLengthTolerance) break;
        const P3Vector& p = candidates[k];
        if (IsPointOnArc(p, c1, s1, a1) && IsPointOnArc(p, c2, s2, a2)) out[count++] = p;
    }
    return count;
}
