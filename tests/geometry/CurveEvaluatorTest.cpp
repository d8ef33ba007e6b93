// Tests of the curve evaluator: IFC curves read into contours, the script polygon, comparisons.
#include <gtest/gtest.h>

#include <vector>

#include "addon/ui/OptionUnitFactors.h"
#include "geometry/CurveEvaluator.h"
#include "geometry/PolygonArcs.h"
#include "geometry/TrimmedCurveReader.h"
#include "tests/geometry/GeometryTestSupport.h"

namespace {

constexpr double kHalfPi = kArcPi / 2;
constexpr double kDegrees = 57.29577951308232;

// Sets the angle unit factor for one test and restores it afterwards.
class AngleUnitScope {
public:
    explicit AngleUnitScope(double factor) : saved_(AngleUnitFactor) { AngleUnitFactor = factor; }
    ~AngleUnitScope() { AngleUnitFactor = saved_; }

private:
    double saved_;
};

void ExpectContour(const CurveEvaluator& curve, const std::vector<P3Vector>& points,
                   const std::vector<CXPolyArc>& arcs = {}) {
    ASSERT_EQ(curve.Points().Count(), static_cast<std::int32_t>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectVector(curve.Points().GetAt(static_cast<std::int32_t>(i)), points[i], 1e-12);
    }
    ASSERT_EQ(curve.Arcs().Count(), static_cast<std::int32_t>(arcs.size()));
    for (std::size_t k = 0; k < arcs.size(); ++k) {
        const CXPolyArc& arc = curve.Arcs().GetAt(static_cast<std::int32_t>(k));
        EXPECT_EQ(arc.first, arcs[k].first);
        EXPECT_EQ(arc.last, arcs[k].last);
        EXPECT_NEAR(arc.angleRad, arcs[k].angleRad, 1e-12);
    }
}

}  // namespace

TEST(CurveEvaluatorTest, JoinsPiecesWithoutDoublingTheirJoint) {
    FixtureModel model("curve-joints.ifc");
    ASSERT_TRUE(model.Started());
    struct Case {
        std::uint32_t curve;
        std::vector<P3Vector> points;
    };
    const Case cases[] = {
        {9, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}},              // the shared joint once
        {13, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 1, 0}}},  // a polyline starting elsewhere
        {26, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}},             // the trimmed line's start left out
        {36, {{0, 0, 0}, {1, 0, 0}}},                        // circle and ellipse skipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curve);
        CurveEvaluator curve(1, 1000.0);
        curve.EvaluateBoundedCurve(model.Get<IFC_Hnd>(c.curve), 0);
        ExpectContour(curve, c.points);
    }
    // A null handle, and a handle of another kind, add nothing.
    CurveEvaluator curve(1, 1000.0);
    curve.EvaluateBoundedCurve(IFC_Hnd(), 0);
    curve.EvaluateBoundedCurve(model.Get<IFC_Hnd>(1), 0);
    ExpectContour(curve, {});
    EXPECT_TRUE(model.NewReportLines().empty());
}

TEST(CurveEvaluatorTest, ReadsTrimmedCirclesByPointsOrParameters) {
    FixtureModel model("curve-trimmed-circles.ifc");
    const AngleUnitScope degrees(kDegrees);
    struct Case {
        std::uint32_t curve;
        P3Vector start, end;
        double angle;
    };
    const Case cases[] = {
        {5, {1, 0.5, 0}, {0.5, 0, 0}, kHalfPi},                // parameters in degrees
        {8, {1, 0.5, 0}, {0.5, 0, 0}, kHalfPi},                // unspecified: the parameters
        {9, {1.5, 0, 0}, {0.5, 0, 0}, kArcPi},                 // Cartesian: the points
        {10, {1, 0.5, 0}, {0.5, 0, 0}, kHalfPi - 2 * kArcPi},  // no sense: clockwise
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curve);
        P3Vector start;
        P3Vector end;
        double angle = 9;
        ASSERT_TRUE(ReadTrimmedCurve(model.Get<IFC_TrimmedCurve_Hnd>(c.curve), 1000.0, &start, &end,
                                     &angle));
        ExpectVector(start, c.start, 1e-12);
        ExpectVector(end, c.end, 1e-12);
        EXPECT_NEAR(angle, c.angle, 1e-12);
    }
    // Without a basis curve: false, the trim points read, the angle untouched.
    P3Vector start;
    P3Vector end;
    double angle = 9;
    EXPECT_FALSE(
        ReadTrimmedCurve(model.Get<IFC_TrimmedCurve_Hnd>(13), 1000.0, &start, &end, &angle));
    ExpectVector(start, {1.5, 0, 0});
    ExpectVector(end, {0.5, 0, 0});
    EXPECT_EQ(angle, 9);
}

TEST(CurveEvaluatorTest, TakesTinyTrimmedCirclesAsArcsDownToTheThreshold) {
    FixtureModel model("curve-trimmed-circles.ifc");
    const AngleUnitScope degrees(kDegrees);
    CurveEvaluator arc(1, 1000.0);
    arc.EvaluateBoundedCurve(model.Get<IFC_Hnd>(11), 0);
    ASSERT_EQ(arc.Arcs().Count(), 1);
    EXPECT_NEAR(arc.Arcs().GetAt(0).angleRad, 1.00001e-5, 1e-10);
    EXPECT_EQ(arc.Points().Count(), 2);

    CurveEvaluator line(1, 1000.0);
    line.EvaluateBoundedCurve(model.Get<IFC_Hnd>(12), 0);
    EXPECT_EQ(line.Arcs().Count(), 0);
    EXPECT_EQ(line.Points().Count(), 2);

    // Another mode appends nothing.
    CurveEvaluator other(2, 1000.0);
    other.EvaluateBoundedCurve(model.Get<IFC_Hnd>(11), 0);
    other.EvaluateBoundedCurve(model.Get<IFC_Hnd>(12), 0);
    EXPECT_EQ(other.Points().Count(), 0);
}

TEST(CurveEvaluatorTest, DropsCurvesNestedTwentyDeepAndSkipsCycles) {
    FixtureModel model("curve-nesting.ifc");
    CurveEvaluator nested(1, 1000.0);
    nested.EvaluateBoundedCurve(model.Get<IFC_Hnd>(64), 0);
    // Polylines 0 to 19 sit at depths 0 to 19; the one at depth 20 is missing.
    ASSERT_EQ(nested.Points().Count(), 20);
    ExpectVector(nested.Points().GetAt(19), {19, 0, 0});

    CurveEvaluator cycle(1, 1000.0);
    cycle.EvaluateBoundedCurve(model.Get<IFC_Hnd>(500), 0);
    ExpectContour(cycle, {{3, 0, 0}});
}

TEST(CurveEvaluatorTest, ReversesSegmentsUsedAgainstTheirSense) {
    FixtureModel model("curve-reversed-segment.ifc");
    CurveEvaluator lines(1, 1000.0);
    lines.EvaluateBoundedCurve(model.Get<IFC_Hnd>(11), 0);
    ExpectContour(lines, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});

    CurveEvaluator arc(1, 1000.0);
    arc.EvaluateBoundedCurve(model.Get<IFC_Hnd>(27), 0);
    ExpectContour(arc, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {{1, 2, -kHalfPi}});
    P3Vector centre;
    GetArcCenter(arc.Points().GetAt(1), arc.Points().GetAt(2), -kHalfPi, &centre);
    ExpectVector(centre, {1, 0, 0});
}

TEST(CurveEvaluatorTest, RendersTheScriptPolygonWithArcStatuses) {
    CurveEvaluator curve(1, 1.0);
    PagedArray<P3Vector> out;
    curve.Points().Append({1, 0, 0});
    EXPECT_FALSE(curve.GetScriptPolygon(out));
    EXPECT_EQ(out.Count(), 0);

    curve.Points().Append({0, 1, 0});
    curve.Arcs().Append({0, 1, kHalfPi});
    ASSERT_TRUE(curve.GetScriptPolygon(out));
    ASSERT_EQ(out.Count(), 3);
    ExpectVector(out.GetAt(0), {1, 0, 0});
    ExpectVector(out.GetAt(1), {0, 0, 900});
    ExpectVector(out.GetAt(2), {0, 90, 4000});

    // A straight edge, then an arc, then a straight edge.
    curve.Points().Append({0, 2, 0});
    curve.Points().Append({-1, 2, 0});
    curve.Arcs().At(0) = {1, 2, -kArcPi};
    out.Clear();
    ASSERT_TRUE(curve.GetScriptPolygon(out));
    ASSERT_EQ(out.Count(), 5);
    ExpectVector(out.GetAt(1), {0, 1, 0});
    ExpectVector(out.GetAt(2), {0, 1.5, 900});
    ExpectVector(out.GetAt(3), {0, -180, 4000});
    ExpectVector(out.GetAt(4), {-1, 2, 0});
}

TEST(CurveEvaluatorTest, ComparesContoursAndTheirArcs) {
    CurveEvaluator a(1, 1.0);
    CurveEvaluator b(1, 1.0);
    for (CurveEvaluator* curve : {&a, &b}) {
        curve->Points().Append({0, 0, 0});
        curve->Points().Append({1, 0, 0});
        curve->Arcs().Append({0, 1, 1.0});
    }
    EXPECT_TRUE(a.IsEqual(b));
    b.Arcs().At(0).angleRad = 1.0 + 2e-5;
    EXPECT_FALSE(a.IsEqual(b));
    EXPECT_FALSE(a.HasSameArcs(b));
    b.Arcs().At(0).angleRad = 1.0 + 0.5e-5;
    EXPECT_TRUE(a.IsEqual(b));
    b.Points().At(1).x = 2.0;
    EXPECT_FALSE(a.IsEqual(b));
    EXPECT_TRUE(a.HasSameArcs(b));
    b.Points().Append({3, 0, 0});
    EXPECT_FALSE(a.HasSameArcs(b));
}
