// EdgeOverlap: the common stretches of the edges of two point chains in the plan.
#include "geometry/EdgeOverlap.h"

#include <algorithm>
#include <cmath>

#include "geometry/LocalPlace.h"
#include "geometry/LocalTran.h"

namespace {

bool IsCoincident(const P3Vector& a0, const P3Vector& a1, const P3Vector& b0, const P3Vector& b1,
                  const TouchRaster& raster, const TouchFrames& frames) {
    return (PointsTouch(a0, b0, raster, frames) && PointsTouch(a1, b1, raster, frames)) ||
           (PointsTouch(a0, b1, raster, frames) && PointsTouch(a1, b0, raster, frames));
}

// The stretch that both edges cover, appended as two points along edge a; false when they
// meet at most in a point or the middle stretch leaves either edge.
bool AppendOverlap(const P3Vector& a0, const P3Vector& a1, const P3Vector& b0, const P3Vector& b1,
                   const TouchRaster& raster, const TouchFrames& frames,
                   PagedArray<P3Vector>& common) {
    const LocalPlace place(a0, P3Vector::ZAxis, a1 - a0);
    LocalTran frame(&place);
    const P3Vector ends[4] = {a0, a1, b0, b1};
    double s[4];
    for (int k = 0; k < 4; ++k) {
        P3Vector local;
        frame.InverseTransformPoint(ends[k], &local);
        s[k] = local.x;
    }
    double sorted[4] = {s[0], s[1], s[2], s[3]};
    std::sort(sorted, sorted + 4);
    const double s1 = sorted[1];
    const double s2 = sorted[2];
    const P3Vector middle = frame.TransformPointXYZ((s1 + s2) / 2.0, 0.0, 0.0);
    const double reach = std::max((middle - frames.a).Length(), (middle - frames.b).Length());
    if (std::fabs(s2 - s1) < raster.At(reach)) return false;
    const bool withinA = std::min(s[0], s[1]) <= s1 && std::max(s[0], s[1]) >= s2;
    const bool withinB = std::min(s[2], s[3]) <= s1 && std::max(s[2], s[3]) >= s2;
    if (!withinA || !withinB) return false;
    common.Append(frame.TransformPointXYZ(s1, 0.0, 0.0));
    common.Append(frame.TransformPointXYZ(s2, 0.0, 0.0));
    return true;
}

// True when some edge of the chain has p and q as its ends, in either order: frames.a is where
// the chain is written, frames.b where p and q are.
bool HasEdge(const PagedArray<P3Vector>& chain, const P3Vector& p, const P3Vector& q,
             const TouchRaster& raster, const TouchFrames& frames) {
    for (std::int32_t i = 0; i + 1 < chain.Count(); ++i) {
        if (IsCoincident(chain.GetAt(i), chain.GetAt(i + 1), p, q, raster, frames)) return true;
    }
    return false;
}

}  // namespace

bool FindEdgeOverlap(const PagedArray<P3Vector>& a, const PagedArray<P3Vector>& b,
                     PagedArray<P3Vector>& common, std::int32_t* kind, const TouchRaster& raster,
                     const TouchFrames& frames) {
    *kind = 0;
    bool found = false;
    const std::int32_t firstCommon = common.Count();
    for (std::int32_t i = 0; i + 1 < a.Count(); ++i) {
        const P3Vector& a0 = a.GetAt(i);
        const P3Vector& a1 = a.GetAt(i + 1);
        for (std::int32_t j = 0; j + 1 < b.Count(); ++j) {
            const P3Vector& b0 = b.GetAt(j);
            const P3Vector& b1 = b.GetAt(j + 1);
            if (IsCoincident(a0, a1, b0, b1, raster, frames)) {
                common.Append(a0);
                common.Append(a1);
                *kind = 3;
                found = true;
            } else if (EdgesAlong(a0, a1, b0, b1, raster, frames) &&
                       AppendOverlap(a0, a1, b0, b1, raster, frames, common)) {
                found = true;
            }
        }
    }
    if (common.Count() - firstCommon == 2) {
        // One stretch, on a's edges: which chains have it as a whole edge.
        const P3Vector& p = common.GetAt(firstCommon);
        const P3Vector& q = common.GetAt(firstCommon + 1);
        *kind = (HasEdge(a, p, q, raster, {frames.a, frames.a}) ? 1 : 0) +
                (HasEdge(b, p, q, raster, {frames.b, frames.a}) ? 2 : 0);
    }
    return found;
}

bool FindEdgeOverlap(const PagedArray<P3Vector>& a, const PagedArray<P3Vector>& b,
                     PagedArray<P3Vector>& common, std::int32_t* kind) {
    return FindEdgeOverlap(a, b, common, kind, TouchRaster(), TouchFrames());
}
