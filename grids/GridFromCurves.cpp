// GridFromCurves: grids from the selected host lines, arcs and circles.
#include "grids/GridFromCurves.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "addon/elements/ElementWalk.h"
#include "addon/elements/Storeys.h"
#include "addon/host/AddOnHandlers.h"
#include "geometry/SegmentIntersection.h"
#include "grids/GridLibPart.h"
#include "step/values/Tolerances.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

bool Matches(const P3Vector& a, const P3Vector& b) {
    return a.x < b.x + kIdentityTolerance && b.x < a.x + kIdentityTolerance &&
           a.y < b.y + kIdentityTolerance && b.y < a.y + kIdentityTolerance &&
           a.z < b.z + kIdentityTolerance && b.z < a.z + kIdentityTolerance;
}

const bool kGridCommandInstalled = [] {
    InstallDesignGridCommand(&CreateGridFromSelection);
    return true;
}();

// A signed curve number: +(j + 1) runs curve j forward, -(j + 1) backward.
std::int32_t CurveOf(std::int32_t entry) { return (entry > 0 ? entry : -entry) - 1; }

void AppendVertex(CurveEvaluator& curve, const P3Vector& v, double sweep) {
    curve.Points().Append(v);
    if (sweep != 0.0) {
        const std::int32_t last = curve.Points().Count() - 1;
        curve.Arcs().Append({last - 1, last, sweep});
    }
}

// The vertices an entry adds after the one it starts from: its far end, or for a circle its
// opposite point and then its far end, each with the sweep run in the entry's direction.
void AppendEntry(CurveEvaluator& curve, CXCurve& c, std::int32_t entry) {
    const bool forward = entry > 0;
    if (c.kind == CXCurve::kCircle) {
        // A full turn has no centre of its own between equal ends: it is drawn as two halves.
        const double half = forward ? std::numbers::pi : -std::numbers::pi;
        const P3Vector opposite = c.circleCentre * 2.0 - c.GetStart();
        AppendVertex(curve, {opposite.x, opposite.y, c.GetStart().z}, half);
        AppendVertex(curve, c.GetStart(), half);
        return;
    }
    AppendVertex(curve, forward ? c.GetEnd() : c.GetStart(),
                 forward ? c.GetSweep() : -c.GetSweep());
}

}  // namespace

void CXCurve::ComputeEnds() {
    if (endsComputed != 0) return;
    endsComputed = 1;
    switch (kind) {
        case kLine:
            start = lineBegin;
            end = lineEnd;
            sweep = 0.0;
            break;
        case kArc:
            start = arcCentre + P3Vector{arcRadius * std::cos(arcBeginAngle),
                                         arcRadius * std::sin(arcBeginAngle), 0.0};
            end = arcCentre + P3Vector{arcRadius * std::cos(arcEndAngle),
                                       arcRadius * std::sin(arcEndAngle), 0.0};
            sweep = arcEndAngle - arcBeginAngle;
            if (arcEndAngle <= arcBeginAngle) sweep += kTwoPi;
            break;
        case kCircle:
            start = circleCentre + P3Vector{circleRadius, 0.0, 0.0};
            end = start;
            sweep = kTwoPi;
            break;
        default:
            break;
    }
}

const P3Vector& CXCurve::GetStart() {
    ComputeEnds();
    return start;
}

const P3Vector& CXCurve::GetEnd() {
    ComputeEnds();
    return end;
}

double CXCurve::GetSweep() {
    ComputeEnds();
    return sweep;
}

bool IsCurveNew(const CXCurve& curve, const PagedArray<CXCurve>& curves) {
    for (std::int32_t j = 0; j < curves.Count(); ++j) {
        if (curves.GetAt(j).elementId == curve.elementId) return false;
    }
    return true;
}

bool CollectSelectedCurve(ElemRecords records, std::int32_t i, void* param) {
    if (!GetRecordElement(records, i)) return false;
    auto& curves = *static_cast<PagedArray<CXCurve>*>(param);
    CXCurve curve;
    const WordViewHeader* header = nullptr;
    std::int16_t pen = 0;
    const std::int32_t type = GetRecordType(records, i);
    if (type == LineTypeId()) {
        const LineView* line = GetLineRecord(records, i);
        if (line == nullptr) return true;
        curve.kind = CXCurve::kLine;
        curve.lineBegin = {line->values[0], line->values[1], 0.0};
        curve.lineEnd = {line->values[2], line->values[3], 0.0};
        curve.ComputeEnds();
        header = &line->header;
        pen = line->pen;
    } else if (type == ArcTypeId()) {
        const ArcView* arc = GetArcRecord(records, i);
        if (arc == nullptr) return true;
        curve.kind = CXCurve::kArc;
        curve.arcCentre = {arc->values[0], arc->values[1], 0.0};
        curve.arcRadius = arc->values[2];
        curve.arcBeginAngle = arc->values[4];
        curve.arcEndAngle = arc->values[5];
        header = &arc->header;
        pen = arc->pen;
    } else if (type == CircleTypeId()) {
        const CircleView* circle = GetCircleRecord(records, i);
        if (circle == nullptr) return true;
        curve.kind = CXCurve::kCircle;
        curve.circleCentre = {circle->values[0], circle->values[1], 0.0};
        curve.circleRadius = circle->values[2];
        header = &circle->header;
        pen = circle->pen;
    } else {
        return true;
    }
    curve.elementId = header->uniqueId;
    curve.storey = header->storey;
    curve.drawingAttribute = static_cast<std::uint16_t>(pen);
    curve.storeyLevel = GetStoreyLevel(header->storey);
    if (IsCurveNew(curve, curves)) curves.Append(curve);
    return true;
}

bool BuildAxisFromCurves(std::int32_t seed, PagedArray<CXCurve>& curves, CXBit& used,
                         CXGridAxis& axis) {
    used.Set(seed);
    CXCurve& first = curves.At(seed);
    PagedArray<std::int32_t> forward;
    PagedArray<std::int32_t> backward;
    forward.Append(seed + 1);
    P3Vector chainStart = first.GetStart();
    P3Vector chainEnd = first.GetEnd();
    const std::int32_t after = curves.Count() - seed - 1;
    std::int32_t taken = 0;
    while (!Matches(chainEnd, chainStart) && taken < after) {
        std::int32_t found = -1;
        for (std::int32_t j = seed + 1; j < curves.Count() && found < 0; ++j) {
            if (used.Test(j)) continue;
            CXCurve& c = curves.At(j);
            if (c.drawingAttribute != first.drawingAttribute || c.storey != first.storey) continue;
            found = j;
            if (Matches(c.GetStart(), chainEnd)) {
                forward.Append(j + 1);
                chainEnd = c.GetEnd();
            } else if (Matches(c.GetEnd(), chainEnd)) {
                forward.Append(-(j + 1));
                chainEnd = c.GetStart();
            } else if (Matches(c.GetStart(), chainStart)) {
                backward.Append(-(j + 1));
                chainStart = c.GetEnd();
            } else if (Matches(c.GetEnd(), chainStart)) {
                backward.Append(j + 1);
                chainStart = c.GetStart();
            } else {
                found = -1;
            }
        }
        if (found < 0) break;
        used.Set(found);
        ++taken;
    }
    CurveEvaluator& curve = axis.curve;
    bool firstEntry = true;
    const auto walk = [&](std::int32_t entry) {
        CXCurve& c = curves.At(CurveOf(entry));
        if (firstEntry) {
            curve.Points().Append(entry < 0 ? c.GetEnd() : c.GetStart());
            firstEntry = false;
        }
        AppendEntry(curve, c, entry);
    };
    for (std::int32_t k = backward.Count() - 1; k >= 0; --k) walk(backward.GetAt(k));
    for (std::int32_t k = 0; k < forward.Count(); ++k) walk(forward.GetAt(k));
    return true;
}

double GetSegmentSweep(std::int32_t k, std::int32_t& cursor, const PagedArray<P3Vector>& vertices,
                       const PagedArray<CXPolyArc>& arcs) {
    if (k >= vertices.Count() - 1) return 0.0;
    for (; cursor < arcs.Count(); ++cursor) {
        const CXPolyArc& arc = arcs.GetAt(cursor);
        if (arc.first > k) return 0.0;
        if (arc.first == k) return arc.angleRad;
    }
    return 0.0;
}

void AddLevelIntersections(CXGridLevel& level, CXHash<P3Vector>& hash) {
    const std::int32_t n = level.axes.Count();
    if (n < 2) return;
    const CurveEvaluator& added = level.axes.GetAt(n - 1).curve;
    const PagedArray<P3Vector>& a = added.Points();
    for (std::int32_t m = 0; m + 1 < n; ++m) {
        const CurveEvaluator& earlier = level.axes.GetAt(m).curve;
        const PagedArray<P3Vector>& b = earlier.Points();
        std::int32_t cursorA = 0;
        for (std::int32_t k = 0; k + 1 < a.Count(); ++k) {
            const double sweepA = GetSegmentSweep(k, cursorA, a, added.Arcs());
            std::int32_t cursorB = 0;
            for (std::int32_t q = 0; q + 1 < b.Count(); ++q) {
                const double sweepB = GetSegmentSweep(q, cursorB, b, earlier.Arcs());
                P3Vector crossings[2];
                const int count = IntersectSegments(a.GetAt(k), a.GetAt(k + 1), sweepA, b.GetAt(q),
                                                    b.GetAt(q + 1), sweepB, crossings);
                for (int c = 0; c < count; ++c) {
                    if (hash.Find(crossings[c]) >= 0) continue;
                    hash.Insert(level.points.Count(), crossings[c]);
                    level.points.Append(crossings[c]);
                }
            }
        }
    }
}

CXGrid::CXGrid(PagedArray<CXCurve>& curves)
    : origin(0.0, 0.0, 0.0), zDirection(0.0, 0.0, 0.0), xDirection(0.0, 0.0, 0.0) {
    purpose = "DesignGrid";
    CXBit used(curves.Count());
    CXHash<P3Vector> crossings;
    std::int16_t storey = -1;
    std::uint8_t letter = 0;
    for (std::int32_t c = 0; c < curves.Count(); ++c) {
        if (used.Test(c)) continue;
        used.Set(c);
        const CXCurve& curve = curves.GetAt(c);
        if (levels.Count() == 0 || curve.storey != storey) {
            CXGridLevel& level = AppendLevel();
            level.height = curve.storeyLevel;
            char name[24];
            std::snprintf(name, sizeof name, "Level %d", static_cast<int>(curve.storey));
            level.name = name;
            storey = curve.storey;
            letter = 0;
            if (lowestElevation > curve.storeyLevel) {
                lowestElevation = curve.storeyLevel;
                elevationKnown = 1;
            }
        }
        CXGridLevel& level = levels.At(levels.Count() - 1);
        CXGridAxis& axis = AppendAxis(level);
        const char name[2] = {static_cast<char>('A' + letter), '\0'};
        axis.name = name;
        axis.sameSense = 1;
        BuildAxisFromCurves(c, curves, used, axis);
        crossings.Clear();
        AddLevelIntersections(level, crossings);
        ++letter;
    }
    valid = 1;
}

void CreateGridFromSelection() {
    ElemRecords records = AllocRecords(1);
    if (records == nullptr) return;
    PagedArray<CXCurve> curves;
    ForEachElement(records, 0, &curves, &CollectSelectedCurve);
    if (curves.Count() > 0) {
        // The grid stands on the storey the user works on, whatever an import reached last.
        FollowHostCurrentStorey();
        const CXGrid grid(curves);
        if (WriteGridLibPart(grid, records, 0)) CreateRecordElement(records, 0);
    }
    FreeRecordMemo(records, 0);
    FreeRecords(&records);
}
