// Tests of the grid read from an IfcDesignGrid: levels, axes and crossings in the order of the
// inverse sets, lengths in metres whatever the file's unit, the comparisons of two grids, and
// the faults of grid-bad.ifc.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addon/ui/OptionUnitFactors.h"
#include "grids/CXGrid.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/geometry/VectorExpect.h"

namespace {

// The axis names of a level in reading order.
std::vector<std::string> AxisNames(const CXGridLevel& level) {
    std::vector<std::string> names;
    for (std::int32_t j = 0; j < level.axes.Count(); ++j) {
        names.emplace_back(level.axes.GetAt(j).name.CStr());
    }
    return names;
}

}  // namespace

TEST(GridFromIfcTest, ATwoByTwoGridReadsInMetresFromEitherUnit) {
    struct Case {
        const char* file;
        double factor;
    };
    for (const Case& c : {Case{"grid.ifc", 1000.0}, Case{"grid-metres.ifc", 1.0}}) {
        SCOPED_TRACE(c.file);
        FixtureModel model(c.file, "grids");
        ASSERT_TRUE(model.Started());
        LengthUnitFactor = c.factor;
        const CXGrid grid(model.Get<IFC_DesignGrid_Hnd>(43), c.factor);
        LengthUnitFactor = 1.0;
        EXPECT_EQ(grid.valid, 1);
        EXPECT_STREQ(grid.globalId.CStr(), "0GridDesign000000043");
        EXPECT_STREQ(grid.purpose.CStr(), "Structural grid");
        ExpectVector(grid.origin, {1.0, 2.0, 0.0});
        ExpectVector(grid.xDirection, P3Vector::XAxis);
        ExpectVector(grid.zDirection, P3Vector::ZAxis);
        EXPECT_EQ(grid.elevationKnown, 1);
        EXPECT_EQ(grid.lowestElevation, 0.0);
        ASSERT_EQ(grid.levels.Count(), 1);
        const CXGridLevel& level = grid.levels.GetAt(0);
        EXPECT_EQ(level.height, 3.0);
        EXPECT_STREQ(level.name.CStr(), "Ground \"main\"\nfloor");
        EXPECT_EQ(AxisNames(level), (std::vector<std::string>{"A1", "A2", "B1", "B2"}));
        const std::uint8_t senses[] = {1, 1, 0, 0};
        for (std::int32_t j = 0; j < 4; ++j) EXPECT_EQ(level.axes.GetAt(j).sameSense, senses[j]);
        const CurveEvaluator& arc = level.axes.GetAt(3).curve;
        ASSERT_EQ(arc.Points().Count(), 2);
        ASSERT_EQ(arc.Arcs().Count(), 1);
        ExpectVector(arc.Points().GetAt(0), {6.0, 4.0, 0.0});
        // Crossings as A1 meets them, then A2; those of B1 and B2 are held already.
        const P3Vector points[] = {{0, 1, 0}, {0, 4, 0}, {6, 1, 0}, {6, 4, 0}};
        ASSERT_EQ(level.points.Count(), 4);
        for (std::int32_t k = 0; k < 4; ++k) ExpectVector(level.points.GetAt(k), points[k]);
    }
}

TEST(GridFromIfcTest, FaultyGridsReadAsFarAsTheyCan) {
    FixtureModel model("grid-bad.ifc", "grids");
    ASSERT_TRUE(model.Started());
    struct Case {
        std::uint32_t number;
        std::uint8_t valid;
        std::int32_t axes;
        double height;
    };
    // A far axis reads (the writer refuses it); an unset height is 0; axes of fewer than two
    // vertices keep their places with empty curves.
    const Case cases[] = {{20, 1, 1, 0.0}, {30, 1, 1, 0.0}, {40, 1, 2, 0.0}, {50, 1, 1, 3.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const CXGrid grid(model.Get<IFC_DesignGrid_Hnd>(c.number), 1000.0);
        EXPECT_EQ(grid.valid, c.valid);
        ASSERT_EQ(grid.levels.Count(), 1);
        EXPECT_EQ(grid.levels.GetAt(0).axes.Count(), c.axes);
        EXPECT_EQ(grid.levels.GetAt(0).height, c.height);
    }
    const CXGrid shortAxes(model.Get<IFC_DesignGrid_Hnd>(40), 1000.0);
    const CXGridLevel& shortLevel = shortAxes.levels.GetAt(0);
    // The reader meets the axes of a level newest first.
    EXPECT_EQ(AxisNames(shortLevel), (std::vector<std::string>{"S2", "S1"}));
    for (std::int32_t j = 0; j < 2; ++j) {
        EXPECT_EQ(shortLevel.axes.GetAt(j).curve.Points().Count(), 0);
    }
    EXPECT_EQ(shortAxes.elevationKnown, 0) << "no axis has a vertex to stand on";
    const CXGrid pooled(model.Get<IFC_DesignGrid_Hnd>(50), 1000.0);
    const CXGridLevel& level = pooled.levels.GetAt(0);
    EXPECT_EQ(level.axes.GetAt(0).sameSense, 0);
    ASSERT_EQ(level.points.Count(), 1);
    ExpectVector(level.points.GetAt(0), {5.0, 3.0, 0.0});
}

TEST(GridFromIfcTest, ComparisonsTellShapeTopologyAndPlacementApart) {
    FixtureModel model("grid.ifc", "grids");
    ASSERT_TRUE(model.Started());
    const IFC_DesignGrid_Hnd handle = model.Get<IFC_DesignGrid_Hnd>(43);
    const CXGrid read(handle, 1000.0);
    struct Case {
        const char* change;
        bool equal, sameTopology, samePlacement;
        void (*apply)(CXGrid&);
    };
    const Case cases[] = {
        {"none", true, true, true, [](CXGrid&) {}},
        {"moved", true, true, false, [](CXGrid& g) { g.origin.x += 1e-9; }},
        {"height", false, true, true, [](CXGrid& g) { g.levels.At(0).height += 1e-10; }},
        {"renamed", false, true, true, [](CXGrid& g) { g.levels.At(0).axes.At(0).name = "X"; }},
        {"crossing moved", false, true, true,
         [](CXGrid& g) { g.levels.At(0).points.At(0).x += 1e-6; }},
        {"axis more", false, false, true,
         [](CXGrid& g) { CXGrid::AppendAxis(g.levels.At(0)) = g.levels.GetAt(0).axes.GetAt(0); }},
        {"arc straightened", false, false, true,
         [](CXGrid& g) { g.levels.At(0).axes.At(3).curve.Arcs().Clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        CXGrid other(handle, 1000.0);
        c.apply(other);
        EXPECT_EQ(read.IsEqual(other), c.equal);
        EXPECT_EQ(other.HasSameTopology(read), c.sameTopology);
        EXPECT_EQ(read.IsSamePlacement(other), c.samePlacement);
    }
}

TEST(GridFromIfcTest, CopiedAxesAndLevelsAreTheirOwn) {
    CXGridAxis source;
    source.name = "A";
    source.sameSense = 1;
    source.curve.Points().Append({0.0, 0.0, 0.0});
    source.curve.Points().Append({2.0, 0.0, 0.0});
    source.curve.Arcs().Append({0, 1, 1.5});
    LengthUnitFactor = 1000.0;
    CXGridAxis target;
    LengthUnitFactor = 1.0;
    target = source;
    EXPECT_EQ(target.curve.LengthFactor(), 1000.0);
    EXPECT_TRUE(target.curve.IsEqual(source.curve));
    EXPECT_STREQ(target.name.CStr(), "A");
    EXPECT_EQ(target.sameSense, 1);

    CXGridLevel first;
    first.axes.Append(source);
    CXGridLevel second;
    second = first;
    second.axes.At(0).curve.Points().At(1).x = 5.0;
    EXPECT_EQ(first.axes.GetAt(0).curve.Points().GetAt(1).x, 2.0);
}
