// CurveEvaluator: an IFC bounded curve held as a contour of points and arc records.
#pragma once

#include <cstdint>

#include "addon/containers/PagedArray.h"
#include "entities/IFC151Handles.gen.h"
#include "geometry/CXPolyArc.h"
#include "geometry/P3Vector.h"
#include "step/values/Tolerances.h"

// The contour is an ordered list of points in host length units (coordinates read from IFC are
// divided by the length factor, file units per host unit) and arc records in increasing order of
// their first point, each with last = first + 1. The evaluation only appends, and only in mode 1
// (the mode every caller constructs); an evaluator that is to hold one curve must be fresh.
// Nothing here writes a message: what cannot be read contributes nothing.
class CurveEvaluator {
public:
    // The mode in which evaluation appends, and the mode that marks the contour closed.
    static constexpr std::int32_t kAppendMode = 1;
    static constexpr std::int32_t kClosedMode = 3;
    // Composite and trimmed curves nested this deep or deeper contribute nothing.
    static constexpr std::int32_t kMaxDepth = 20;

    CurveEvaluator(std::int32_t mode, double lengthFactor);
    CurveEvaluator(const CurveEvaluator&) = delete;
    // Takes the other contour: its closed flag, mode, points and arc records. The target keeps
    // its own length factor, so that copied points stay as they are.
    CurveEvaluator& operator=(const CurveEvaluator& other);
    virtual ~CurveEvaluator() = default;

    // Appends a polyline, a composite or 2D composite curve or a trimmed curve; a null or
    // deleted handle, or another kind, does nothing. depth is 0 at the top.
    void EvaluateBoundedCurve(const IFC_Hnd& curve, std::int32_t depth);
    // Appends the parent curves of the segments in order; a segment with SameSense FALSE
    // contributes its curve reversed. Parent curves that are circles, conics, ellipses or lines
    // are skipped, and so is a composite curve that is already being evaluated (a cycle).
    void EvaluateCompositeCurve(const IFC_CompoCurve_Hnd& curve, std::int32_t depth);
    // Appends the points; the first is dropped when it repeats the last point held (within 1e-12
    // per coordinate), which joins consecutive pieces without a doubled joint.
    void EvaluatePolyline(const IFC_Polyline_Hnd& polyline);
    // Appends a trimmed line or circle as a straight or arc piece. Its start is appended only to
    // an empty contour: the piece begins at the last point held.
    void EvaluateTrimmedCurve(const IFC_TrimmedCurve_Hnd& curve, std::int32_t depth);

    // The contour as host script polygon entries (x, y, status): the first point with 0, then
    // per edge its end with 0, or for an arc its centre with 900 and (0, angle in degrees) with
    // 4000. False, out untouched, for fewer than two points.
    bool GetScriptPolygon(PagedArray<P3Vector>& out) const;
    // Equal counts, points pairwise within 1e-12 per coordinate and arc records pairwise with
    // equal indices and angles within 1e-5.
    bool IsEqual(const CurveEvaluator& other) const;
    // Equal counts and arc records pairwise equal as in IsEqual; points are not compared.
    bool HasSameArcs(const CurveEvaluator& other) const;

    double LengthFactor() const { return lengthFactor_; }
    std::int32_t Mode() const { return mode_; }
    bool IsClosed() const { return closed_ != 0; }
    const PagedArray<P3Vector>& Points() const { return points_; }
    PagedArray<P3Vector>& Points() { return points_; }
    const PagedArray<CXPolyArc>& Arcs() const { return arcs_; }
    PagedArray<CXPolyArc>& Arcs() { return arcs_; }

private:
    // A segment's parent curve by its kind, one level deeper.
    void EvaluateSegmentCurve(const IFC_Curve_Hnd& parent, std::int32_t depth);
    // Appends a piece evaluated on its own in reverse: its last point first, arcs negated. The
    // piece's first point joins as the forward rules say: a trimmed piece always begins at the
    // last point held, another piece drops a first point that repeats it.
    void AppendReversed(const CurveEvaluator& piece, bool isTrimmed);
    bool IsOnPath(const IFC_Instance* composite) const;

    unsigned char closed_ = 0;
    double lengthFactor_ = 1.0;
    std::int32_t mode_ = kAppendMode;
    // Declared first, so that the arc pages are freed before the point pages.
    PagedArray<P3Vector> points_;
    PagedArray<CXPolyArc> arcs_;
    // The composite curves being evaluated, outermost first.
    const IFC_Instance* path_[kMaxDepth] = {};
    std::int32_t pathLength_ = 0;
};
