// GridFromCurves: the selected host lines, arcs and circles chained into the axes of a grid, one
// level per storey, and placed as a grid library part.
#pragma once

#include <cstdint>

#include "addon/containers/PagedArray.h"
#include "addon/elements/CXElemRecord.h"
#include "geometry/CXBit.h"
#include "geometry/CXHash.h"
#include "geometry/CXPolyArc.h"
#include "geometry/P3Vector.h"
#include "grids/CXGrid.h"

// A host line, arc or circle as the grid command sees it, with its ends derived once.
class CXCurve {
public:
    static constexpr std::uint32_t kLine = 1;
    static constexpr std::uint32_t kArc = 2;
    static constexpr std::uint32_t kCircle = 3;

    CXCurve() = default;
    CXCurve(const CXCurve&) = default;
    CXCurve& operator=(const CXCurve&) = default;
    virtual ~CXCurve() = default;

    // Line: its two points, sweep 0. Arc: the points at its angles, sweeping counterclockwise
    // from the begin to the end angle (a full turn for equal angles). Circle: the point at angle
    // 0 twice, a full turn.
    void ComputeEnds();
    const P3Vector& GetStart();
    const P3Vector& GetEnd();
    double GetSweep();

    std::uint32_t elementId = 0;
    std::int16_t storey = 0;
    double storeyLevel = 0.0;
    std::uint32_t drawingAttribute = 0;
    std::uint32_t kind = 0;
    P3Vector lineBegin;
    P3Vector lineEnd;
    P3Vector arcCentre;
    double arcRadius = 0.0;
    double arcBeginAngle = 0.0;
    double arcEndAngle = 0.0;
    P3Vector circleCentre;
    double circleRadius = 0.0;
    std::uint8_t endsComputed = 0;
    P3Vector start;
    P3Vector end;
    double sweep = 0.0;
};

// The menu command: the lines, arcs and circles among the selected elements become one placed
// grid library part. Nothing suitable selected, nothing made; nothing is reported.
void CreateGridFromSelection();
// The callback of the selection walk (param: the PagedArray<CXCurve> being filled): keeps a line,
// arc or circle not kept yet, skips other elements; false, ending the walk, when the element
// cannot be read.
bool CollectSelectedCurve(ElemRecords records, std::int32_t i, void* param);
// No listed curve is the same host element.
bool IsCurveNew(const CXCurve& curve, const PagedArray<CXCurve>& curves);
// Chains the unused curves after the seed that share its storey and drawing attribute and meet
// it end to end into the axis curve, from the outer end of the chain behind the seed to that of
// the chain ahead; a circle joins as two half turns through its opposite point. Always true.
bool BuildAxisFromCurves(std::int32_t seed, PagedArray<CXCurve>& curves, CXBit& used,
                         CXGridAxis& axis);
// Appends the crossings of the level's last axis with its earlier axes not yet in the hash.
void AddLevelIntersections(CXGridLevel& level, CXHash<P3Vector>& hash);
// The sweep of segment k, 0 for a straight one; the cursor walks the arc records forward only.
double GetSegmentSweep(std::int32_t k, std::int32_t& cursor, const PagedArray<P3Vector>& vertices,
                       const PagedArray<CXPolyArc>& arcs);
