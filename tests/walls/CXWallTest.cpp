// Tests of the wall's shape analysis: walls of tests/walls/fixtures/wall-shapes.ifc read into
// their geometry records.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "addon/ui/OptionUnitFactors.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "walls/CXWall.h"

namespace {

constexpr double kTolerance = 1e-9;

// The import's length factor, which the material layers are read with, while a wall is read.
struct LengthUnitScope {
    explicit LengthUnitScope(double factor) : saved(LengthUnitFactor) { LengthUnitFactor = factor; }
    ~LengthUnitScope() { LengthUnitFactor = saved; }
    double saved;
};

// A wall of the fixture read with mode 1 and the given factors, as the import reads it.
struct ReadWall {
    ReadWall(FixtureModel& model, std::uint32_t number, double lengthFactor = 1.0,
             double angleFactor = 1.0)
        : units(lengthFactor),
          wall(model.Get<IFC_Wall_Hnd>(number), 1, lengthFactor, angleFactor) {}
    LengthUnitScope units;
    CXWall wall;
};

void ExpectLine(const WallParams& piece, double beginX, double beginY, double endX, double endY) {
    EXPECT_NEAR(piece.BeginX, beginX, kTolerance);
    EXPECT_NEAR(piece.BeginY, beginY, kTolerance);
    EXPECT_NEAR(piece.EndX, endX, kTolerance);
    EXPECT_NEAR(piece.EndY, endY, kTolerance);
}

bool IsFinitePiece(const WallParams& p) {
    for (double v : {p.Height, p.Thickness, p.Length, p.AxisOffset, p.RefOffset, p.BottomZ,
                     p.BeginX, p.BeginY, p.EndX, p.EndY, p.ArcAngle, p.ShiftX, p.ShiftY}) {
        if (!std::isfinite(v) || std::fabs(v) > 1e6) return false;
    }
    return true;
}

}  // namespace

TEST(CXWallTest, ReadsBoundingBoxWallsByTheirVerticalAxis) {
    FixtureModel model("wall-shapes.ifc", "walls");
    ASSERT_TRUE(model.Started());
    struct Case {
        std::uint32_t wall;
        double height, thickness, bottomZ, endX;
    };
    const Case cases[] = {
        {23, 3.0, 0.3, 0.0, 5.0},   // Z up
        {24, 0.3, 3.0, 0.0, 5.0},   // Y up: the height is YDim, the thickness ZDim
        {25, 3.0, 0.3, -3.0, 5.0},  // Z down: the bottom lies a height lower
        {29, 0.0, 0.3, 0.0, 5.0},   // ZDim unset: no height, and nothing unbounded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wall);
        ReadWall read(model, c.wall);
        ASSERT_EQ(read.wall.IsSimple, 1);
        EXPECT_EQ(read.wall.shapeReps[0].representationType, 1);
        const WallParams& piece = *read.wall.FirstPiece();
        EXPECT_TRUE(IsFinitePiece(piece));
        EXPECT_NEAR(piece.Height, c.height, kTolerance);
        EXPECT_NEAR(piece.Thickness, c.thickness, kTolerance);
        EXPECT_NEAR(piece.BottomZ, c.bottomZ, kTolerance);
        EXPECT_EQ(piece.ArcAngle, 0.0);
        ExpectLine(piece, 0, 0, c.endX, 0);
        ExpectVector(read.wall.WallDirection, P3Vector::XAxis);
    }
    EXPECT_EQ(model.NewReportLines(), std::vector<std::string>());
}

// A box standing beside its placement's X axis gives the host wall the reference line an
// extrusion of the same body gives: W2 of walls.ifc spans 0 to 300 to the left of its axis,
// like a profile at -300 whose Y runs to the right, so its reference line runs along the right
// face with the body on its left, and a wall written from it lies where the box does.
TEST(CXWallTest, ABoundingBoxWallLiesOnTheSideOfItsAxisThatItsBoxDoes) {
    FixtureModel model("walls.ifc", "walls");
    ASSERT_TRUE(model.Started());
    ReadWall read(model, 86);
    ASSERT_EQ(read.wall.IsSimple, 1);
    const WallParams& piece = *read.wall.FirstPiece();
    EXPECT_EQ(piece.Kind, 3);
    EXPECT_NEAR(piece.RefOffset, 300.0, kTolerance);
    EXPECT_NEAR(piece.Thickness, 300.0, kTolerance);
    ExpectLine(piece, 0, 3000, 5000, 3000);
}

TEST(CXWallTest, PlacesTheReferenceLineOfExtrudedWallsByTheLayerSense) {
    FixtureModel model("wall-shapes.ifc", "walls");
    struct Case {
        std::uint32_t wall;
        std::int32_t kind;
        double refOffset;
    };
    const Case cases[] = {{40, 1, -0.15}, {41, 2, 0.15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wall);
        ReadWall read(model, c.wall);
        ASSERT_EQ(read.wall.IsSimple, 1);
        EXPECT_EQ(read.wall.WallShapeKind, kExtrudedWallShape);
        const WallParams& piece = *read.wall.FirstPiece();
        EXPECT_EQ(piece.Kind, c.kind);
        EXPECT_NEAR(piece.RefOffset, c.refOffset, kTolerance);
        EXPECT_NEAR(piece.Height, 3.0, kTolerance);
        EXPECT_NEAR(piece.Thickness, 0.3, kTolerance);
        ExpectLine(piece, 0, 0, 5, 0);
    }
    EXPECT_EQ(model.NewReportLines(), std::vector<std::string>());
}

TEST(CXWallTest, ASolidOfTwoSegmentsIsNotSimple) {
    FixtureModel model("wall-shapes.ifc", "walls");
    ReadWall read(model, 48);
    EXPECT_EQ(read.wall.IsSimple, 0);
    EXPECT_EQ(read.wall.brep, nullptr);
    ASSERT_EQ(read.wall.shapeReps[0].geomRepCount, 1);
    const CWallGeomRep& geomRep = read.wall.shapeReps[0].geomReps[0];
    ASSERT_EQ(geomRep.paramCount, 2);
    ExpectLine(geomRep.params[1], 5, 0, 7, 0);
}

TEST(CXWallTest, ClearsTheStripOfAGableOverTheWholeLength) {
    FixtureModel model("wall-shapes.ifc", "walls");
    ReadWall read(model, 61);
    ASSERT_EQ(read.wall.IsSimple, 1);
    const CXCutParams& cuts = read.wall.shapeReps[0].geomReps[0].cutParams;
    ASSERT_EQ(cuts.Count(), 2);
    EXPECT_TRUE(cuts.IsValid());
    EXPECT_EQ(cuts.Record(0).nx, 0.0);
    EXPECT_EQ(cuts.Record(0).ny, 0.0);
    // A strip that only starts at the wall's start reaches one unit beyond it.
    EXPECT_EQ(cuts.Record(1).nx, 1.0);
    EXPECT_NEAR(cuts.Record(1).xBegin, -1.0, kTolerance);
    EXPECT_NEAR(cuts.Record(1).xEnd, 2.0, kTolerance);
}

TEST(CXWallTest, ReadsRevolvedWalls) {
    FixtureModel model("wall-shapes.ifc", "walls");
    const std::string thickness =
        "Warning: Thickness trouble: Wall Profile Thickness = 0.300000 MateriaLayer Thickness = "
        "0.000000 !\r";
    const std::string onAxis =
        "Warning: Revolved Wall - Profile is reaches or exceeds the axis of revolution !\r";
    // The profile spans radii 4.7 to 5 round the axis; without a layer sense the reference arc
    // is read as at a face with the body to its left (RefOffset 0 from the face its origin lies
    // on, towards the axis of a counterclockwise turn) or to its right (RefOffset 0.3).
    struct Case {
        std::uint32_t wall;
        double arcAngle, radius, endX, endY;
        std::vector<std::string> report;
        double refOffset;
    };
    const double quarter = std::numbers::pi / 2.0;
    const Case cases[] = {
        {95, quarter, 5.0, 5.0, -5.0, {thickness}, 0.0},
        {96, 6.274458660919614, 5.0, 0.0, 0.0, {thickness}, 0.0},  // 360 degrees: 359.5 kept
        {97, -quarter, -5.0, 5.0, 5.0, {thickness}, 0.3},  // clockwise: negative radius
        // The profile from the axis out to 0.3: the arc of radius 1e-5 from the axis along the
        // profile turns a quarter.
        {98, quarter, 1e-5, 0.0, 1e-5, {onAxis, thickness}, 0.3},
    };
    model.NewReportLines();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wall);
        ReadWall read(model, c.wall);
        ASSERT_EQ(read.wall.IsSimple, 1);
        EXPECT_EQ(read.wall.WallShapeKind, kRevolvedWallShape);
        const WallParams& piece = *read.wall.FirstPiece();
        EXPECT_NEAR(piece.ArcAngle, c.arcAngle, 1e-12);
        EXPECT_NEAR(read.wall.WallRadius, c.radius, kTolerance);
        EXPECT_NEAR(piece.Height, 3.0, kTolerance);
        EXPECT_NEAR(piece.Thickness, 0.3, kTolerance);
        EXPECT_EQ(piece.Kind, 2);
        EXPECT_NEAR(piece.RefOffset, c.refOffset, kTolerance);
        if (c.wall != 96) {
            EXPECT_NEAR(piece.EndX, c.endX, 1e-7);
            EXPECT_NEAR(piece.EndY, c.endY, 1e-7);
        }
        EXPECT_EQ(model.NewReportLines(), c.report);
    }
}

TEST(CXWallTest, ARevolvedWallFarFromTheOriginKeepsItsLineOnTheFaceTheRoundingMoves) {
    // One wall 60 m from the origin, turned 45 degrees, its body outside its line on the inner
    // face: as the file gives it, and as a save writes it anew, framed along its start tangent,
    // where the rounding of the coordinates puts the inner face a trillionth outside the arc.
    struct Case {
        const char* fixture;
        std::uint32_t wall;
    };
    const Case cases[] = {{"curved-far-turned.ifc", 109}, {"curved-far-turned-written.ifc", 109}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        FixtureModel model(c.fixture, "walls");
        ReadWall read(model, c.wall);
        ASSERT_EQ(read.wall.IsSimple, 1);
        const WallParams& piece = *read.wall.FirstPiece();
        EXPECT_NEAR(piece.BeginX, 60000.0, 1e-6);
        EXPECT_NEAR(piece.BeginY, 0.0, 1e-6);
        EXPECT_NEAR(piece.EndX, 44011.61925495141, 1e-6);
        EXPECT_NEAR(piece.EndY, -10883.434665171375, 1e-6);
        EXPECT_EQ(piece.Kind, 2);
        EXPECT_NEAR(piece.RefOffset, 187.1, 1e-9);
        EXPECT_NEAR(read.wall.WallRadius, 9843.5, 1e-6);
    }
}

TEST(CXWallTest, ReadsABoxShapedBrepAsOneStraightPiece) {
    FixtureModel model("wall-shapes.ifc", "walls");
    ReadWall read(model, 132);
    ASSERT_NE(read.wall.brep, nullptr);
    ASSERT_EQ(read.wall.IsSimple, 1);
    EXPECT_EQ(read.wall.shapeReps[0].representationType, 4);
    EXPECT_EQ(read.wall.shapeReps[0].geomReps[0].itemKind, CWallGeomRep::kBrepItemKind);
    const WallParams& piece = *read.wall.FirstPiece();
    EXPECT_EQ(piece.Kind, 2);
    EXPECT_NEAR(piece.Height, 3.0, kTolerance);
    EXPECT_NEAR(piece.Thickness, 0.3, kTolerance);
    EXPECT_NEAR(piece.Length, 5.0, kTolerance);
    ExpectLine(piece, 0, 0, 5, 0);
}

TEST(CXWallTest, ReportsItemsItDoesNotRead) {
    FixtureModel model("wall-shapes.ifc", "walls");
    model.NewReportLines();
    ReadWall read(model, 143);
    EXPECT_EQ(read.wall.IsSimple, 0);
    EXPECT_EQ(read.wall.WallShapeKind, kUnknownWallShape);
    ASSERT_EQ(read.wall.shapeReps[0].geomRepCount, 3);
    EXPECT_EQ(read.wall.FirstPiece(), nullptr);
    const std::vector<std::string> expected = {
        "Warning: ManifoldSolidBrep Wall Representation is not implemented !\r",
        "Warning: SweptAreaSolid Wall Representation is not implemented !\r",
        "Error:   Representation trouble, unknown wall representation !\r",
    };
    EXPECT_EQ(model.NewReportLines(), expected);
}

TEST(CXWallTest, ConvertsEveryLengthButTheBoxLengthToHostUnits) {
    FixtureModel model("wall-shapes.ifc", "walls");
    model.NewReportLines();
    ReadWall extruded(model, 40, 1000.0);
    const WallParams& piece = *extruded.wall.FirstPiece();
    EXPECT_EQ(piece.Kind, 1);
    EXPECT_NEAR(piece.Height, 0.003, 1e-12);
    EXPECT_NEAR(piece.Thickness, 0.0003, 1e-12);
    EXPECT_NEAR(piece.RefOffset, -0.00015, 1e-12);
    ExpectLine(piece, 0, 0, 0.005, 0);
    // The profile and the layers agree in host units: no thickness trouble.
    EXPECT_EQ(model.NewReportLines(), std::vector<std::string>());

    ReadWall brep(model, 132, 1000.0);
    EXPECT_NEAR(brep.wall.FirstPiece()->Height, 0.003, 1e-12);
    EXPECT_NEAR(brep.wall.FirstPiece()->Length, 5.0, 1e-9);
}

TEST(CXWallTest, TurnsCutRecordsBackByTheArcAngle) {
    CXWall wall(1.0, 2.0);
    wall.shapeReps = new CWallShapeRep[1];
    wall.shapeRepCount = 1;
    ASSERT_TRUE(wall.shapeReps[0].AllocGeomReps(1));
    CWallGeomRep& geomRep = wall.shapeReps[0].geomReps[0];
    ASSERT_TRUE(geomRep.AllocParams(1));
    geomRep.params[0].ArcAngle = std::numbers::pi;  // a half turn in a unit of half a radian
    ASSERT_TRUE(geomRep.cutParams.Reserve(1));
    CXCutRecord record;
    record.planeA = 1.0;
    record.nx = 1.0;
    ASSERT_TRUE(geomRep.cutParams.Append(record));
    EXPECT_TRUE(wall.ConvertWallUnits());
    EXPECT_NEAR(geomRep.params[0].ArcAngle, std::numbers::pi / 2.0, 1e-12);
    const CXCutRecord& turned = geomRep.cutParams.Record(0);
    EXPECT_NEAR(turned.planeA, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(turned.planeB, -std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(turned.ny, -std::sqrt(0.5), 1e-12);
}
