// PlanTouch: whether points, lines and edges of a plan touch.
#include "geometry/PlanTouch.h"

#include <algorithm>
#include <cmath>

namespace {

double SpanOf(const P3Vector& v) { return v.Length(); }

// The distance of p from the line through a along the unit direction u.
double AcrossLine(const P3Vector& p, const P3Vector& a, const P3Vector& u) {
    return Cross(p - a, u).Length();
}

double Reach(const P3Vector& p, const P3Vector& origin) { return (p - origin).Length(); }

}  // namespace

double TouchRaster::At(double reach) const {
    return std::max(length, kHostTouchLength) +
           std::min(std::fabs(reach) * angle, kCoarsestTouchStep);
}

TouchRaster TouchRaster::Covering(int placements) const {
    TouchRaster covering = *this;
    if (length > kHostTouchLength && placements > 2) covering.length = length * placements / 2.0;
    return covering;
}

bool PointsTouch(const P3Vector& p, const P3Vector& q, const TouchRaster& raster,
                 const TouchFrames& frames) {
    return (p - q).Length() < raster.At(std::max(Reach(p, frames.a), Reach(q, frames.b)));
}

bool PointOnLine(const P3Vector& p, const P3Vector& a, const P3Vector& b, const TouchRaster& raster,
                 double reach) {
    const P3Vector along = b - a;
    const double length = SpanOf(along);
    const double tolerance = raster.At(reach);
    if (length < tolerance) return SpanOf(p - a) < tolerance;
    const P3Vector unit = along * (1.0 / length);
    return AcrossLine(p, a, unit) < tolerance;
}

bool EdgesAlong(const P3Vector& a0, const P3Vector& a1, const P3Vector& b0, const P3Vector& b1,
                const TouchRaster& raster, const TouchFrames& frames) {
    const double lengthA = SpanOf(a1 - a0);
    const double lengthB = SpanOf(b1 - b0);
    const double shortest = raster.At(0.0);
    if (lengthA < shortest || lengthB < shortest) return false;
    const double reachA = std::max(Reach(a0, frames.a), Reach(a1, frames.a));
    const double reachB = std::max(Reach(b0, frames.b), Reach(b1, frames.b));
    if (lengthA >= lengthB) {
        return PointOnLine(b0, a0, a1, raster, std::max(reachA, Reach(b0, frames.b))) &&
               PointOnLine(b1, a0, a1, raster, std::max(reachA, Reach(b1, frames.b)));
    }
    return PointOnLine(a0, b0, b1, raster, std::max(reachB, Reach(a0, frames.a))) &&
           PointOnLine(a1, b0, b1, raster, std::max(reachB, Reach(a1, frames.a)));
}
