// CXGrid: the grid model, its comparisons, and its reading from an IfcDesignGrid.
#include "grids/CXGrid.h"

#include <cmath>

#include "addon/ui/OptionUnitFactors.h"
#include "geometry/CXHash.h"
#include "geometry/IfcPlacementChain.h"
#include "geometry/IfcPointReaders.h"
#include "geometry/LocalTran.h"
#include "step/values/IFC_AggrIter.h"
#include "step/values/Tolerances.h"

namespace {

const char* TextOf(const IFC_String& text) { return text.IsSet() ? text.Text() : ""; }

bool AreDirectionsEqual(const P3Vector& a, const P3Vector& b) { return ArePointsEqual(a, b); }

// The intersection points of one level, each kept once: a point within 1e-12 per coordinate
// of one held is the same point. The hash meets only equal keys, so points are entered under
// the index of their cell of 1e-9, and a point is looked for among the points of the cells of
// its corners 1e-12 away, which take in every cell that a point equal to it can lie in.
class LevelPointPool {
public:
    // The index of the held point equal to p, or -1.
    std::int32_t Find(const P3Vector& p, const PagedArray<P3Vector>& points) const {
        for (int corner = 0; corner < 8; ++corner) {
            const P3Vector probe{
                p.x + ((corner & 1) != 0 ? kIdentityTolerance : -kIdentityTolerance),
                p.y + ((corner & 2) != 0 ? kIdentityTolerance : -kIdentityTolerance),
                p.z + ((corner & 4) != 0 ? kIdentityTolerance : -kIdentityTolerance)};
            const P3Vector cell = Cell(probe);
            for (const CXHash<P3Vector>::Node* node = hash_.Head(hash_.Hash(cell));
                 node != nullptr; node = node->next) {
                const P3Vector& key = node->key;
                if (key.x == cell.x && key.y == cell.y && key.z == cell.z &&
                    ArePointsEqual(points.GetAt(node->value), p)) {
                    return node->value;
                }
            }
        }
        return -1;
    }
    void Insert(const P3Vector& p, std::int32_t index) { hash_.Insert(index, Cell(p)); }
    void Clear() { hash_.Clear(); }

private:
    static constexpr double kCell = 1e-9;
    static P3Vector Cell(const P3Vector& p) {
        return {std::floor(p.x / kCell) + 0.0, std::floor(p.y / kCell) + 0.0,
                std::floor(p.z / kCell) + 0.0};
    }

    CXHash<P3Vector> hash_;
};

}  // namespace

CXGridAxis::CXGridAxis() : curve(CurveEvaluator::kAppendMode, LengthUnitFactor) {}

CXGridAxis::CXGridAxis(const CXGridAxis& other) : CXGridAxis() { *this = other; }

CXGridAxis& CXGridAxis::operator=(const CXGridAxis& other) {
    if (this == &other) return *this;
    name = other.name;
    sameSense = other.sameSense;
    curve = other.curve;
    return *this;
}

CXGridLevel& CXGrid::AppendLevel() { return levels.Append(CXGridLevel()); }

CXGridAxis& CXGrid::AppendAxis(CXGridLevel& level) { return level.axes.Append(CXGridAxis()); }

CXGrid::CXGrid(const IFC_DesignGrid_Hnd& grid, double factor) : lengthFactor(factor) {
    globalId = TextOf(grid.GetProjectId());
    purpose = TextOf(grid.GetGridPurpose());
    const LocalTran placement = PlacementToLocalTran(grid.GetLocalPlacement());
    origin = placement.Origin() / lengthFactor;
    xDirection = placement.TransformDirection(P3Vector::XAxis);
    zDirection = placement.TransformDirection(P3Vector::ZAxis);
    LevelPointPool seen;
    for (IFC_ISet<IFC_GridLevel_Hnd> walkLevels(grid.GetHasGridLevels()); walkLevels.HasCurrent();
         walkLevels.Next()) {
        IFC_GridLevel_Hnd source;
        walkLevels.Current(source);
        CXGridLevel& level = AppendLevel();
        // Heights are lengths like every other, held in host units and written back times the
        // factor, so the file keeps its value; an unset one stands on the grid's plane.
        const double height = source.GetGridLevelHeight();
        level.height = height == IFC_Real::kUnset ? 0.0 : height / lengthFactor;
        level.name = TextOf(source.GetGridLevelName());
        for (IFC_ISet<IFC_GridAxis_Hnd> walkAxes(source.GetHasGridAxes()); walkAxes.HasCurrent();
             walkAxes.Next()) {
            IFC_GridAxis_Hnd axisSource;
            walkAxes.Current(axisSource);
            CurveEvaluator curve(CurveEvaluator::kAppendMode, lengthFactor);
            curve.EvaluateBoundedCurve(axisSource.GetAxisCurve(), 0);
            valid = 1;
            CXGridAxis& axis = AppendAxis(level);
            axis.name = TextOf(axisSource.GetAxisTag());
            axis.sameSense = axisSource.GetSameSense() == IFC_Bool::kTrue ? 1 : 0;
            // An axis without a start and an end (its curve unset or of one point) keeps its
            // place among the level's axes with an empty curve: the axes that follow keep
            // their positions, which the comparison and the update in place pair by.
            if (curve.Points().Count() >= 2) {
                axis.curve = curve;
                const double z = curve.Points().GetAt(0).z;
                if (z < lowestElevation) {
                    lowestElevation = z;
                    elevationKnown = 1;
                }
            }
            for (IFC_ISet<IFC_GridIntersection_Hnd> walkPoints(
                     axisSource.GetAlignedGridIntersections());
                 walkPoints.HasCurrent(); walkPoints.Next()) {
                IFC_GridIntersection_Hnd crossing;
                walkPoints.Current(crossing);
                const P3Vector p = GetCartesianPoint(crossing.GetIntersectionPoint()) / lengthFactor;
                if (seen.Find(p, level.points) >= 0) continue;
                seen.Insert(p, level.points.Count());
                level.points.Append(p);
            }
        }
        seen.Clear();
    }
}

bool CXGrid::IsEqual(const CXGrid& other) const {
    if (valid != other.valid || !purpose.IsEqual(other.purpose) ||
        levels.Count() != other.levels.Count()) {
        return false;
    }
    for (std::int32_t l = 0; l < levels.Count(); ++l) {
        const CXGridLevel& a = levels.GetAt(l);
        const CXGridLevel& b = other.levels.GetAt(l);
        if (a.height != b.height || !a.name.IsEqual(b.name) || a.axes.Count() != b.axes.Count() ||
            a.points.Count() != b.points.Count()) {
            return false;
        }
        for (std::int32_t k = 0; k < a.points.Count(); ++k) {
            if (!ArePointsEqual(a.points.GetAt(k), b.points.GetAt(k))) return false;
        }
        for (std::int32_t j = 0; j < a.axes.Count(); ++j) {
            const CXGridAxis& p = a.axes.GetAt(j);
            const CXGridAxis& q = b.axes.GetAt(j);
            if (!p.name.IsEqual(q.name) || p.sameSense != q.sameSense ||
                !p.curve.IsEqual(q.curve)) {
                return false;
            }
        }
    }
    return true;
}

bool CXGrid::HasSameTopology(const CXGrid& other) const {
    if (levels.Count() != other.levels.Count()) return false;
    for (std::int32_t l = 0; l < levels.Count(); ++l) {
        const CXGridLevel& a = levels.GetAt(l);
        const CXGridLevel& b = other.levels.GetAt(l);
        if (a.axes.Count() != b.axes.Count() || a.points.Count() != b.points.Count()) return false;
        for (std::int32_t j = 0; j < a.axes.Count(); ++j) {
            if (!a.axes.GetAt(j).curve.HasSameArcs(b.axes.GetAt(j).curve)) return false;
        }
    }
    return true;
}

bool CXGrid::IsSamePlacement(const CXGrid& other) const {
    return ArePointsEqual(origin, other.origin) &&
           AreDirectionsEqual(zDirection, other.zDirection) &&
           AreDirectionsEqual(xDirection, other.xDirection);
}
