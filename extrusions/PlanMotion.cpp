// PlanMotion: the move in plan that carries the points of an imported model onto a current one.
#include "extrusions/PlanMotion.h"

#include <cmath>

namespace {

double PlanLength(const P3Vector& d) { return std::hypot(d.x, d.y); }

// Whether every moved point of a lies within tolerance of some point of b.
bool Covers(const std::vector<P3Vector>& a, const std::vector<P3Vector>& b, double tolerance,
            const PlanMotion& motion) {
    for (const P3Vector& p : a) {
        const P3Vector moved = motion.ApplyToPoint(p);
        bool found = false;
        for (const P3Vector& q : b) {
            if ((moved - q).Length() <= tolerance) {
                found = true;
                break;
            }
        }
        if (!found) return false;
    }
    return true;
}

}  // namespace

P3Vector PlanMotion::ApplyToDirection(const P3Vector& d) const {
    const double c = std::cos(angleRad);
    const double s = std::sin(angleRad);
    return P3Vector(c * d.x - s * d.y, s * d.x + c * d.y, d.z);
}

P3Vector PlanMotion::ApplyToPoint(const P3Vector& p) const {
    return ApplyToDirection(p - from) + to;
}

bool FindPlanMotion(const std::vector<P3Vector>& a, const std::vector<P3Vector>& b,
                    double tolerance, PlanMotion* motion, FirstPoint firstPoint) {
    if (a.size() != b.size() || a.empty()) return false;
    *motion = PlanMotion{};
    if (Covers(a, b, tolerance, *motion)) return true;
    // The first edge of a that has a length in plan fixes the turn.
    std::size_t first = 0;
    while (first + 1 < a.size() && PlanLength(a[first + 1] - a[first]) < tolerance) ++first;
    if (first + 1 >= a.size()) return false;
    const P3Vector edge = a[first + 1] - a[first];
    const double edgeAngle = std::atan2(edge.y, edge.x);
    // A symmetric outline (a circle's quarter points) is covered by several motions; where both
    // lists begin at the same point, the one that carries a's first point onto b's first is it.
    bool covered = false;
    for (std::size_t j = 0; j + 1 < b.size(); ++j) {
        // Both senses of each edge of b.
        for (const auto& [start, end] : {std::pair{j, j + 1}, std::pair{j + 1, j}}) {
            const P3Vector other = b[end] - b[start];
            if (std::fabs(PlanLength(other) - PlanLength(edge)) > tolerance ||
                std::fabs(other.z - edge.z) > tolerance ||
                std::fabs(b[start].z - a[first].z) > tolerance) {
                continue;
            }
            const PlanMotion candidate{std::atan2(other.y, other.x) - edgeAngle, a[first],
                                       b[start]};
            if (!Covers(a, b, tolerance, candidate)) continue;
            const bool sameStart =
                firstPoint == FirstPoint::Any ||
                (candidate.ApplyToPoint(a.front()) - b.front()).Length() <= tolerance;
            if (sameStart || !covered) *motion = candidate;
            if (sameStart) return true;
            covered = true;
        }
    }
    return covered;
}
