// Tests of grids from host lines, arcs and circles: the ends of a curve, the chaining of curves
// into axes, the levels per storey and the crossings, and the menu command on a selection.
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/LibPartParams.h"
#include "addon/elements/Storeys.h"
#include "addon/host/AddOnHandlers.h"
#include "addon/ui/OptionUnitFactors.h"
#include "grids/GridFromCurves.h"
#include "platform/host/HostLibrary.h"
#include "platform/host/HostProject.h"
#include "platform/host/HostSelection.h"
#include "platform/tectora/ElementRecordFields.h"
#include "tests/addon/elements/LibPartTestSupport.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/geometry/VectorExpect.h"

namespace grid_from_curves_test {

namespace {

constexpr double kPi = std::numbers::pi;

CXCurve Line(std::uint32_t id, P3Vector a, P3Vector b, std::uint32_t attribute = 1,
             std::int16_t storey = 0) {
    CXCurve c;
    c.elementId = id;
    c.kind = CXCurve::kLine;
    c.lineBegin = a;
    c.lineEnd = b;
    c.drawingAttribute = attribute;
    c.storey = storey;
    c.storeyLevel = 3.0 * storey;
    return c;
}

CXCurve Arc(std::uint32_t id, P3Vector centre, double radius, double begin, double end) {
    CXCurve c;
    c.elementId = id;
    c.kind = CXCurve::kArc;
    c.arcCentre = centre;
    c.arcRadius = radius;
    c.arcBeginAngle = begin;
    c.arcEndAngle = end;
    c.drawingAttribute = 1;
    return c;
}

CXCurve Circle(std::uint32_t id, P3Vector centre, double radius) {
    CXCurve c;
    c.elementId = id;
    c.kind = CXCurve::kCircle;
    c.circleCentre = centre;
    c.circleRadius = radius;
    c.drawingAttribute = 1;
    return c;
}

struct Axis {
    std::vector<P3Vector> vertices;
    std::vector<double> sweeps;  // of the arc records, in order
};

std::vector<Axis> AxesOf(const CXGridLevel& level) {
    std::vector<Axis> axes;
    for (std::int32_t j = 0; j < level.axes.Count(); ++j) {
        const CurveEvaluator& curve = level.axes.GetAt(j).curve;
        Axis axis;
        for (std::int32_t k = 0; k < curve.Points().Count(); ++k) {
            axis.vertices.push_back(curve.Points().GetAt(k));
        }
        for (std::int32_t k = 0; k < curve.Arcs().Count(); ++k) {
            const CXPolyArc& arc = curve.Arcs().GetAt(k);
            EXPECT_EQ(arc.last, arc.first + 1);
            axis.sweeps.push_back(arc.angleRad);
        }
        axes.push_back(axis);
    }
    return axes;
}

void ExpectAxes(const std::vector<Axis>& actual, const std::vector<Axis>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t j = 0; j < actual.size(); ++j) {
        SCOPED_TRACE(j);
        ASSERT_EQ(actual[j].vertices.size(), expected[j].vertices.size());
        for (std::size_t k = 0; k < actual[j].vertices.size(); ++k) {
            ExpectVector(actual[j].vertices[k], expected[j].vertices[k]);
        }
        ASSERT_EQ(actual[j].sweeps.size(), expected[j].sweeps.size());
        for (std::size_t k = 0; k < actual[j].sweeps.size(); ++k) {
            EXPECT_NEAR(actual[j].sweeps[k], expected[j].sweeps[k], 1e-12);
        }
    }
}

}  // namespace

TEST(GridFromCurvesTest, CurvesDeriveTheirEndsOnce) {
    struct Case {
        const char* name;
        CXCurve curve;
        P3Vector start, end;
        double sweep;
    };
    const Case cases[] = {
        {"line", Line(1, {1, 2, 0}, {3, 4, 0}), {1, 2, 0}, {3, 4, 0}, 0.0},
        {"arc from 0 to a quarter",
         Arc(2, {1, 1, 0}, 2, 0, kPi / 2),
         {3, 1, 0},
         {1, 3, 0},
         kPi / 2},
        {"arc from a quarter to 0",
         Arc(3, {1, 1, 0}, 2, kPi / 2, 0),
         {1, 3, 0},
         {3, 1, 0},
         3 * kPi / 2},
        {"arc of equal angles",
         Arc(4, {0, 0, 0}, 1, 1.0, 1.0),
         {std::cos(1.0), std::sin(1.0), 0},
         {std::cos(1.0), std::sin(1.0), 0},
         2 * kPi},
        {"circle", Circle(5, {1, 0, 0}, 2), {3, 0, 0}, {3, 0, 0}, 2 * kPi},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        ExpectVector(c.curve.GetStart(), c.start);
        ExpectVector(c.curve.GetEnd(), c.end);
        EXPECT_NEAR(c.curve.GetSweep(), c.sweep, 1e-12);
        // Computed once: later changes of the source values are not seen.
        c.curve.lineEnd = {9, 9, 0};
        c.curve.arcEndAngle = 0.25;
        ExpectVector(c.curve.GetEnd(), c.end);
    }
}

TEST(GridFromCurvesTest, CurvesMeetingEndToEndMakeOneAxis) {
    const P3Vector p1{0, 0, 0}, p2{4, 0, 0}, p3{4, 3, 0};
    struct Case {
        const char* name;
        std::vector<CXCurve> curves;
        std::vector<Axis> axes;
    };
    const Case cases[] = {
        {"P1 to P2, P2 to P3", {Line(1, p1, p2), Line(2, p2, p3)}, {{{p1, p2, p3}, {}}}},
        {"another attribute",
         {Line(1, p1, p2), Line(2, p2, p3, 2)},
         {{{p1, p2}, {}}, {{p2, p3}, {}}}},
        {"P3 to P2 second", {Line(1, p1, p2), Line(2, p3, p2)}, {{{p1, p2, p3}, {}}}},
        {"the seed in the middle", {Line(1, p2, p3), Line(2, p1, p2)}, {{{p1, p2, p3}, {}}}},
        {"the seed in the middle, reversed",
         {Line(1, p2, p3), Line(2, p2, p1)},
         {{{p1, p2, p3}, {}}}},
        // The arc from (4, 3) about (4, 0) to (1, 0) turns counterclockwise; run backwards it
        // turns clockwise.
        {"a line and an arc run backwards",
         {Line(1, {-2, 0, 0}, {1, 0, 0}), Arc(2, {4, 0, 0}, 3, kPi / 2, kPi)},
         {{{{-2, 0, 0}, {1, 0, 0}, {4, 3, 0}}, {-kPi / 2}}}},
        // A full turn becomes two halves through the opposite point, back to its start.
        {"a circle", {Circle(1, {0, 0, 0}, 2)}, {{{{2, 0, 0}, {-2, 0, 0}, {2, 0, 0}}, {kPi, kPi}}}},
        {"a closed square stops where it began",
         {Line(1, p1, p2), Line(2, p2, p3), Line(3, p3, {0, 3, 0}), Line(4, {0, 3, 0}, p1),
          Line(5, p1, {-1, 0, 0})},
         {{{p1, p2, p3, {0, 3, 0}, p1}, {}}, {{p1, {-1, 0, 0}}, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PagedArray<CXCurve> curves;
        for (const CXCurve& curve : c.curves) curves.Append(curve);
        const CXGrid grid(curves);
        EXPECT_EQ(grid.valid, 1);
        EXPECT_STREQ(grid.purpose.CStr(), "DesignGrid");
        ASSERT_EQ(grid.levels.Count(), 1);
        ExpectAxes(AxesOf(grid.levels.GetAt(0)), c.axes);
        EXPECT_STREQ(grid.levels.GetAt(0).axes.GetAt(0).name.CStr(), "A");
        EXPECT_EQ(grid.levels.GetAt(0).axes.GetAt(0).sameSense, 1);
    }
}

TEST(GridFromCurvesTest, StoreysMakeLevelsAndAxesCrossingMakePoints) {
    PagedArray<CXCurve> curves;
    curves.Append(Line(1, {0, -1, 0}, {0, 5, 0}, 1, 1));
    curves.Append(Line(2, {-1, 2, 0}, {5, 2, 0}, 1, 1));
    curves.Append(Line(3, {-1, -1, 0}, {5, 5, 0}, 1, 1));
    curves.Append(Line(4, {0, 0, 0}, {1, 0, 0}, 1, 2));
    curves.Append(Line(5, {0, 0, 0}, {0, 1, 0}, 1, 1));
    const CXGrid grid(curves);
    ASSERT_EQ(grid.levels.Count(), 3);
    EXPECT_EQ(grid.elevationKnown, 1);
    EXPECT_EQ(grid.lowestElevation, 3.0);
    const char* names[] = {"Level 1", "Level 2", "Level 1"};
    const double heights[] = {3.0, 6.0, 3.0};
    const std::int32_t axes[] = {3, 1, 1};
    for (std::int32_t l = 0; l < 3; ++l) {
        SCOPED_TRACE(l);
        EXPECT_STREQ(grid.levels.GetAt(l).name.CStr(), names[l]);
        EXPECT_EQ(grid.levels.GetAt(l).height, heights[l]);
        EXPECT_EQ(grid.levels.GetAt(l).axes.Count(), axes[l]);
    }
    const CXGridLevel& first = grid.levels.GetAt(0);
    EXPECT_STREQ(first.axes.GetAt(2).name.CStr(), "C");
    // B crosses A at (0, 2); C crosses A at (0, 0) and B at (2, 2).
    const P3Vector points[] = {{0, 2, 0}, {0, 0, 0}, {2, 2, 0}};
    ASSERT_EQ(first.points.Count(), 3);
    for (std::int32_t k = 0; k < 3; ++k) ExpectVector(first.points.GetAt(k), points[k]);
}

TEST(GridFromCurvesTest, SegmentSweepsFollowTheArcRecords) {
    PagedArray<P3Vector> vertices;
    for (std::int32_t k = 0; k < 4; ++k) vertices.Append({static_cast<double>(k), 0, 0});
    PagedArray<CXPolyArc> arcs;
    arcs.Append({1, 2, 0.5});
    std::int32_t cursor = 0;
    const double sweeps[] = {0.0, 0.5, 0.0, 0.0};
    for (std::int32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(GetSegmentSweep(k, cursor, vertices, arcs), sweeps[k]) << k;
    }
}

namespace {

// The host of grid.ifc's exchange, with drafting elements made on its current storey.
class GridCommandTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(model_.Started()); }
    HostProject& Project() { return model_.Host().State().Part<HostProject>(); }
    // Makes a line, arc or circle of the given values at their host offsets; answers its index.
    std::int32_t Make(std::int32_t type,
                      std::initializer_list<std::pair<std::size_t, double>> values,
                      std::int16_t pen = 1) {
        ElemRecords records = AllocRecords(1);
        EXPECT_TRUE(GetElementDefaults(records, 0, type, false));
        std::uint8_t* host = GetRecordPtr(records, 0)->element;
        WriteRecordField<std::int16_t>(host, 64, pen);
        for (const auto& [offset, value] : values) WriteRecordField<double>(host, offset, value);
        EXPECT_EQ(CreateRecordElement(records, 0), 0);
        const std::int32_t index = GetRecordIndex(records, 0);
        FreeRecords(&records);
        return index;
    }
    void Select(const std::string& text) {
        std::string error;
        ASSERT_TRUE(ParseHostSelection(text, model_.Host().State().Part<HostSelection>(), &error))
            << error;
    }

    FixtureModel model_{"grid.ifc", "grids"};
    LibPartFolder folder_;
};

}  // namespace

TEST_F(GridCommandTest, SelectedLinesArcsAndCirclesBecomeOnePlacedGrid) {
    const std::int32_t lineA = Make(LineTypeId(), {{144, 0}, {152, 0}, {160, 6}, {168, 0}});
    const std::int32_t lineB = Make(LineTypeId(), {{144, 3}, {152, -2}, {160, 3}, {168, 4}});
    const std::int32_t arc =
        Make(ArcTypeId(), {{144, 0}, {152, 0}, {160, 2}, {184, 0}, {192, kPi / 2}});
    const std::int32_t circle = Make(CircleTypeId(), {{128, 3}, {136, 3}, {144, 1}});
    ASSERT_GT(lineA * lineB * arc * circle, 0);
    // Line A twice, and an object that is no curve.
    Select("39:" + std::to_string(lineA) + " 39:" + std::to_string(lineB) + " 43:" +
           std::to_string(arc) + " 45:" + std::to_string(circle) + " 39:" + std::to_string(lineA));
    const std::int32_t objects = Project().elements.Count(ObjectTypeId());
    const tectora::MenuParams grid{32501, 3};
    EXPECT_EQ(MenuCommandHandler(&grid), 0);
    ASSERT_EQ(Project().elements.Count(ObjectTypeId()), objects + 1);

    PagedArray<CXCurve> curves;
    curves.Append(Line(1, {0, 0, 0}, {6, 0, 0}));
    curves.Append(Line(2, {3, -2, 0}, {3, 4, 0}));
    curves.Append(Arc(3, {0, 0, 0}, 2, 0, kPi / 2));
    curves.Append(Circle(4, {3, 3, 0}, 1));
    for (std::int32_t j = 0; j < 4; ++j) curves.At(j).storeyLevel = GetStoreyLevel(0);
    const CXGrid expected(curves);
    // B crosses A, and the circle B twice; an arc's start is not part of it, so the arc
    // starting on A does not cross it.
    ASSERT_EQ(expected.levels.GetAt(0).points.Count(), 3);

    ElemRecords records = AllocRecords(1);
    SetRecordType(records, 0, ObjectTypeId());
    SetRecordIndex(records, 0, Project().elements.Count(ObjectTypeId()));
    ASSERT_TRUE(GetRecordElement(records, 0));
    const CXGrid placed(records, 0, 1.0, P3Vector::Origin, P3Vector::ZAxis, P3Vector::XAxis);
    EXPECT_EQ(placed.valid, 1);
    EXPECT_TRUE(placed.IsEqual(expected));
    FreeRecordMemo(records, 0);
    FreeRecords(&records);

    // Nothing suitable selected: nothing made.
    Select("");
    CreateGridFromSelection();
    EXPECT_EQ(Project().elements.Count(ObjectTypeId()), objects + 1);
}

}  // namespace grid_from_curves_test
