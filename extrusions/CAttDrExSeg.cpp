// CAttDrExSeg: the empty model, its frames, and the area and volume of its outline.
#include "extrusions/CAttDrExSeg.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "addon/elements/SafeAtan2.h"
#include "geometry/LocalPlace.h"
#include "geometry/PolygonArcs.h"
#include "step/values/Tolerances.h"

namespace {

// The arcs of a point range, found by the lower index of their edge: the first record of each
// edge counts, as a scan of the list in its order would find it.
class EdgeArcs {
public:
    explicit EdgeArcs(const PagedArray<CXPolyArc>& arcs) {
        const std::int32_t count = arcs.Count();
        edges_.reserve(static_cast<std::size_t>(count));
        for (std::int32_t k = 0; k < count; ++k) {
            const CXPolyArc& arc = arcs.GetAt(k);
            if (arc.last - arc.first == 1 || arc.first - arc.last == 1) {
                edges_.push_back({std::min(arc.first, arc.last), k});
            }
        }
        std::stable_sort(edges_.begin(), edges_.end(),
                         [](const Edge& a, const Edge& b) { return a.low < b.low; });
    }

    // The position in the list of the first record over the edge (i, i + 1); -1 when none.
    std::int32_t Find(std::int32_t i) const {
        const auto it =
            std::lower_bound(edges_.begin(), edges_.end(), i,
                             [](const Edge& e, std::int32_t low) { return e.low < low; });
        if (it == edges_.end() || it->low != i) return -1;
        // Equal lows stay in list order, so the first of them is the first record.
        return it->record;
    }

private:
    struct Edge {
        std::int32_t low;
        std::int32_t record;
    };
    std::vector<Edge> edges_;
};

// The area between the chord p -> q and its arc of the included angle.
double ArcSegmentArea(const P3Vector& p, const P3Vector& q, double angleRad) {
    P3Vector centre;
    GetArcCenter(p, q, angleRad, &centre);
    const double dx = p.x - centre.x;
    const double dy = p.y - centre.y;
    const double r2 = dx * dx + dy * dy;
    return 0.5 * r2 * (angleRad - std::sin(angleRad));
}

}  // namespace

LocalTran FrameTransform(const CXFrame& frame) {
    const LocalPlace place(frame.origin, frame.axis, frame.refDirection);
    return LocalTran(&place);
}

CXFrame FrameAsOpened(const CXFrame& frame) {
    const P3Vector& ref = frame.refDirection;
    if (std::fabs(frame.axis.x) > kDirectionTolerance ||
        std::fabs(frame.axis.y) > kDirectionTolerance || ref.y == 0.0 ||
        PlanTurn(ref.y, ref.x) != 0.0) {
        return frame;
    }
    return {frame.origin, frame.axis, P3Vector(std::hypot(ref.x, ref.y), 0.0, ref.z)};
}

CAttDrExSeg::CAttDrExSeg(std::int32_t modelType) : typeCode(modelType) {}

bool CAttDrExSeg::GetOutlineArea(std::int32_t first, std::int32_t end, double* area) const {
    // The last point of every contour but the last: the edge leaving it joins two contours.
    std::vector<std::int32_t> contourLasts;
    if (contourEnds.Count() > 1) {
        for (std::int32_t k = 1; k < contourEnds.Count(); ++k) {
            contourLasts.push_back(contourEnds.GetAt(k));
        }
        std::sort(contourLasts.begin(), contourLasts.end());
    }
    const EdgeArcs edgeArcs(arcs);
    double sum = 0.0;
    std::int32_t i = first;
    while (i < end - 1) {
        const P3Vector& p = points.GetAt(i);
        const P3Vector& q = points.GetAt(i + 1);
        // The trapezoid rule: counter-clockwise contours count positive.
        sum += (q.y - p.y) * (p.x + q.x) * 0.5;
        if (arcs.Count() > 0) {
            const std::int32_t record = edgeArcs.Find(i);
            if (record >= 0) sum += ArcSegmentArea(p, q, arcs.GetAt(record).angleRad);
        }
        const bool contourEnd = std::binary_search(contourLasts.begin(), contourLasts.end(), i + 1);
        i += contourEnd ? 2 : 1;
    }
    if (!(std::fabs(sum) >= kLengthTolerance)) return false;
    if (area != nullptr) *area = sum;
    return true;
}

double CAttDrExSeg::GetSegmentDepth(std::int32_t index) const {
    const CADESegment& s = segments.GetAt(index);
    const P3Vector axis = s.transform.TransformDirection(P3Vector::ZAxis);
    return Dot(points.GetAt(s.topFirstPoint) - points.GetAt(s.firstPoint), axis);
}

bool CAttDrExSeg::GetAreaAndVolume(double* area, double* volume, double areaFactor,
                                   double volumeFactor) const {
    double outline = 0.0;
    double height = 0.0;
    if (typeCode == kPolygonModel) {
        GetOutlineArea(1, points.Count(), &outline);
        height = thickness;
    } else if (segments.Count() > 0) {
        const CADESegment& first = segments.GetAt(0);
        GetOutlineArea(first.firstPoint, first.topFirstPoint, &outline);
        height = GetSegmentDepth(0);
    }
    // A clockwise outline has a negative area and fails here too.
    if (!(outline >= kLengthTolerance)) return false;
    if (area != nullptr) *area = outline * areaFactor;
    if (!(height >= kLengthTolerance)) return false;
    if (volume != nullptr) *volume = height * outline * volumeFactor;
    return true;
}
