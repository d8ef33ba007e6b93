// Tests of the wall built from a host wall for the export: gables as cut records, the wall frame,
// and the extruded, revolved and faceted shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "addon/elements/ElementBuilders.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementMemo.h"
#include "addon/elements/ElementViews.h"
#include "exchange/export/CXExportBuilder.h"
#include "platform/host/HostOpeningParts.h"
#include "platform/host/HostState.h"
#include "tests/exchange/ExportModelSupport.h"
#include "tests/geometry/VectorExpect.h"
#include "tests/openings/HostFillingSupport.h"
#include "walls/CXWall.h"

namespace wall_export_geometry_test {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kSqrt2 = std::numbers::sqrt2;

// Reference codes of BuildWall: 2 puts the reference line on the first face (kind 0), 3 on the
// other (kind 1).
constexpr std::int32_t kFirstFace = 2;
constexpr std::int32_t kOtherFace = 3;

// A straight piece (0, 0)-(4, 0), 0.3 thick and 3 high, of the given reference-line kind.
WallParams StraightPiece(std::int32_t kind) {
    WallParams piece;
    piece.Kind = kind;
    piece.Thickness = 0.3;
    piece.Height = 3.0;
    piece.BottomZ = 0.5;
    piece.EndX = 4.0;
    piece.Length = 4.0;
    return piece;
}

// A gable over the plane through (0, 0, 2) tilted about the y axis: z falls by 0.5 per unit x.
CXCutRecord Gable(double nx, double ny, double xb, double xe) {
    CXCutRecord record;
    const double norm = std::hypot(0.5, 1.0);
    record.planeA = 0.5 / norm;
    record.planeC = 1.0 / norm;
    record.planeD = 2.0 / norm;
    record.nx = nx;
    record.ny = ny;
    record.xBegin = xb;
    record.xEnd = xe;
    return record;
}

double PlaneHeight(double x) { return 2.0 - 0.5 * x; }

bool IsFiniteRecord(const CXCutRecord& record) {
    const double* values = &record.planeA;
    for (int k = 0; k < 36; ++k) {
        if (!std::isfinite(values[k])) return false;
    }
    return true;
}

}  // namespace

TEST(ConvertGableToCutRecordTest, BoundsAStraightWallsGableByTheWallBody) {
    struct Case {
        std::int32_t kind;
        double lo, hi;
    };
    const Case cases[] = {{0, 0.0, 0.3}, {1, -0.3, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CXCutRecord record = Gable(1.0, 0.0, 1.0, 3.0);
        ASSERT_TRUE(ConvertGableToCutRecord(StraightPiece(c.kind), record));
        EXPECT_DOUBLE_EQ(record.xBegin, 1.0);
        EXPECT_DOUBLE_EQ(record.xEnd, 3.0);
        EXPECT_DOUBLE_EQ(record.nx, 1.0);
        EXPECT_DOUBLE_EQ(record.ny, 0.0);
        EXPECT_DOUBLE_EQ(record.bandLow, c.lo);
        EXPECT_DOUBLE_EQ(record.bandHigh, c.hi);
        EXPECT_DOUBLE_EQ(record.further[0], 0.5);
        EXPECT_DOUBLE_EQ(record.further[1], 3.0);
        const P3Vector corners[4] = {{1.0, c.lo, PlaneHeight(1.0)},
                                     {1.0, c.hi, PlaneHeight(1.0)},
                                     {3.0, c.hi, PlaneHeight(3.0)},
                                     {3.0, c.lo, PlaneHeight(3.0)}};
        for (int k = 0; k < 4; ++k) ExpectVector(record.corners[k], corners[k], 1e-12);
        for (const P3Vector& corner : record.corners2) ExpectVector(corner, P3Vector(), 0.0);
    }
}

TEST(ConvertGableToCutRecordTest, AGableThatCannotBeBoundedClipsUnbounded) {
    struct Case {
        const char* name;
        CXCutRecord record;
        bool answer;
    };
    CXCutRecord vertical = Gable(1.0, 0.0, 1.0, 3.0);
    vertical.planeA = 1.0;
    vertical.planeC = 0.0;
    vertical.planeD = 2.0;
    const Case cases[] = {
        {"range lines along the wall", Gable(0.0, 1.0, 1.0, 3.0), false},
        {"vertical plane", vertical, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CXCutRecord record = c.record;
        EXPECT_EQ(ConvertGableToCutRecord(StraightPiece(0), record), c.answer);
        EXPECT_TRUE(record.IsUnlimited());
        EXPECT_EQ(record.xBegin, 0.0);
        EXPECT_EQ(record.xEnd, 0.0);
        EXPECT_TRUE(IsFiniteRecord(record));
        EXPECT_EQ(record.planeA, c.record.planeA);
        EXPECT_EQ(record.planeD, c.record.planeD);
    }
    // Without a direction the cut stays unlimited; the stretch it was read over becomes the
    // whole piece as it is now (0 to 4), with the band and height of the piece, so that the
    // stretch written around it covers the wall even after the wall was lengthened.
    CXCutRecord unbounded = Gable(0.0, 0.0, 1.0, 3.0);
    EXPECT_TRUE(ConvertGableToCutRecord(StraightPiece(0), unbounded));
    EXPECT_TRUE(unbounded.IsUnlimited());
    EXPECT_EQ(unbounded.xBegin, 0.0);
    EXPECT_EQ(unbounded.xEnd, 4.0);
    EXPECT_DOUBLE_EQ(unbounded.bandLow, 0.0);
    EXPECT_DOUBLE_EQ(unbounded.bandHigh, 0.3);
    EXPECT_DOUBLE_EQ(unbounded.further[1], 3.0);
    // One read without a stretch keeps none: it is written as a plain half space.
    CXCutRecord plain = Gable(0.0, 0.0, 0.0, 0.0);
    EXPECT_TRUE(ConvertGableToCutRecord(StraightPiece(0), plain));
    EXPECT_EQ(plain.xBegin, 0.0);
    EXPECT_EQ(plain.xEnd, 0.0);
}

TEST(ConvertGableToCutRecordTest, BoundsACurvedWallsGableWhereItsLinesCrossTheFaces) {
    // A quarter circle (0, 0)-(2, 0) about (1, 1): in the wall frame the chord runs along
    // (1, 1) / sqrt(2), which the gable's direction turns onto.
    WallParams piece = StraightPiece(0);
    piece.EndX = 2.0;
    piece.ArcAngle = kPi / 2;
    CXCutRecord record = Gable(1.0, 0.0, 0.5, 1.5);
    ASSERT_TRUE(ConvertGableToCutRecord(piece, record));
    const P3Vector normal(record.planeA, record.planeB, record.planeC);
    const P3Vector n(record.nx, record.ny, 0.0);
    ExpectVector(n, P3Vector(1.0, 1.0, 0.0) * (1.0 / kSqrt2), 1e-12);
    EXPECT_DOUBLE_EQ(record.xBegin, 0.5);
    EXPECT_DOUBLE_EQ(record.xEnd, 1.5);
    // Corners 0 and 3 on the first range line, 1 and 2 on the second, all on the plane.
    const double ranges[4] = {0.5, 1.5, 1.5, 0.5};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(Dot(record.corners[k], n), ranges[k], 1e-9);
        EXPECT_NEAR(Dot(record.corners[k], normal), record.planeD, 1e-12);
    }
    // The inner face (offset 0.3 towards the centre) stays on its circle, the outer edge lies
    // outside the arc.
    const P3Vector centre(0.0, kSqrt2, 0.0);
    EXPECT_NEAR(std::hypot(record.corners[2].x, record.corners[2].y - kSqrt2), kSqrt2 - 0.3, 1e-9);
    EXPECT_GE(std::hypot(record.corners[0].x - centre.x, record.corners[0].y - centre.y),
              kSqrt2 - 1e-9);

    // Range lines beyond the circle give no bound.
    CXCutRecord missing = Gable(1.0, 0.0, 5.0, 6.0);
    ASSERT_TRUE(ConvertGableToCutRecord(piece, missing));
    EXPECT_TRUE(missing.IsUnlimited());
    EXPECT_EQ(missing.xEnd, 0.0);
}

TEST(ConvertGableToCutRecordTest, ATinyArcAngleIsAStraightWall) {
    WallParams piece = StraightPiece(0);
    piece.ArcAngle = 1e-6;
    CXCutRecord record = Gable(1.0, 0.0, 1.0, 3.0);
    ASSERT_TRUE(ConvertGableToCutRecord(piece, record));
    // Not turned, bounded like the straight wall.
    EXPECT_DOUBLE_EQ(record.nx, 1.0);
    EXPECT_DOUBLE_EQ(record.ny, 0.0);
    ExpectVector(record.corners[2], P3Vector(3.0, 0.3, PlaneHeight(3.0)), 1e-12);
}

namespace {

// Host walls in records, made into export walls against a live storey placement.
class WallExportGeometryTest : public ExportModelTest {
protected:
    void SetUp() override {
        ExportModelTest::SetUp();
        records_ = AllocRecords(1);
        storey_ = builder_.NewLocalPlacement(IFC_ObjectWithPlacementSelect(),
                                             IFC_Axis2Placement(builder_.GetWorldPlacement()));
    }
    void TearDown() override {
        FreeRecordMemo(records_, 0);
        FreeRecords(&records_);
        ExportModelTest::TearDown();
    }

    // A wall (x1, y1)-(x2, y2), 0.3 thick and 3 high at level 0.5, fill 4, materials 1, 2, 3.
    void BuildHostWall(const RefLine& line, double arcAngle, std::int32_t code = kFirstFace) {
        BuildWall(records_, 0, "W", 0, 4, 1, 2, 3, code, 0.5, 3.0, 0.3, 0.0, line, arcAngle);
    }
    void AddGables(std::int32_t n) {
        ASSERT_TRUE(AllocGables(records_, 0, n));
        for (std::int32_t k = 0; k < n; ++k) {
            // Planes tilted about y, bounded from x 1 + k to 3.
            const double norm = std::hypot(0.5, 1.0);
            const GableValues gable{0.5 / norm, 0.0, 1.0 / norm, (2.0 + k) / norm,
                                    1.0,        0.0, 1.0 + k,    3.0};
            ASSERT_TRUE(SetGable(records_, 0, k, gable));
        }
    }
    // The report-window lines since the test began.
    std::string ReportText() {
        std::string text;
        for (const auto& line : host_.State().reportWindow) text += line.text;
        return text;
    }
    static std::size_t Occurrences(const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos;
             at = text.find(what, at + 1)) {
            ++n;
        }
        return n;
    }

    CXExportBuilder builder_{&file_, nullptr, nullptr};
    ElemRecords records_ = nullptr;
    IFC_LocalPlacement_Hnd storey_;
};

}  // namespace

TEST_F(WallExportGeometryTest, TakesThePieceMaterialsAndGablesOfTheHostWall) {
    BuildHostWall({1.0, 2.0, 5.0, 2.0}, 0.0, kOtherFace);
    AddGables(2);
    CXWall wall(records_, 0, 1, storey_, 1.0, 1.0);
    ASSERT_EQ(wall.IsSimple, 1);
    EXPECT_EQ(wall.WallShapeKind, 1);
    EXPECT_FALSE(wall.brep);
    ASSERT_EQ(wall.shapeRepCount, 1);
    const CWallShapeRep& shapeRep = wall.shapeReps[0];
    EXPECT_EQ(shapeRep.compositeIndex, 4);
    // The view's first, second and third material.
    const WallView& view = *GetWallRecord(records_, 0, 1.0, 1.0);
    EXPECT_EQ(shapeRep.referenceSideMaterial, view.materials[0]);
    EXPECT_EQ(shapeRep.oppositeSideMaterial, view.materials[1]);
    EXPECT_EQ(shapeRep.sideMaterial, view.materials[2]);
    EXPECT_NE(shapeRep.oppositeSideMaterial, shapeRep.sideMaterial);
    EXPECT_EQ(shapeRep.layerSense, 2);
    EXPECT_DOUBLE_EQ(shapeRep.profileThickness, 0.3);
    EXPECT_EQ(shapeRep.layerThickness, 0.0);
    // The body lies across from -0.3 to 0 of the reference line.
    EXPECT_DOUBLE_EQ(shapeRep.boxCornerOffset, -0.3);
    ASSERT_EQ(shapeRep.geomRepCount, 1);
    const CWallGeomRep& geomRep = shapeRep.geomReps[0];
    ASSERT_EQ(geomRep.paramCount, 1);
    const WallParams& piece = geomRep.params[0];
    EXPECT_EQ(piece.Kind, 1);
    EXPECT_DOUBLE_EQ(piece.Height, 3.0);
    EXPECT_DOUBLE_EQ(piece.Thickness, 0.3);
    EXPECT_DOUBLE_EQ(piece.BottomZ, 0.5);
    EXPECT_DOUBLE_EQ(piece.BeginX, 1.0);
    EXPECT_DOUBLE_EQ(piece.EndY, 2.0);
    EXPECT_DOUBLE_EQ(piece.Length, 4.0);
    EXPECT_DOUBLE_EQ(piece.RefOffset, 0.0);
    ASSERT_EQ(geomRep.cutParams.Count(), 2);
    EXPECT_TRUE(geomRep.cutParams.IsValid());
    for (std::int32_t k = 0; k < 2; ++k) {
        const CXCutRecord& record = geomRep.cutParams.Record(k);
        EXPECT_DOUBLE_EQ(record.xBegin, 1.0 + k);
        EXPECT_DOUBLE_EQ(record.bandLow, -0.3);
        EXPECT_DOUBLE_EQ(record.bandHigh, 0.0);
    }
    // The list elements take the defaults of doors and windows built from the host.
    EXPECT_EQ(wall.doors.DefaultElement().libPartCode, kNoDoorPartCode);
    EXPECT_EQ(wall.windows.FillElement().libPartCode, kNoWindowPartCode);
}

TEST_F(WallExportGeometryTest, ReportsAndStaysNotSimpleWithoutHostWallOrStorey) {
    {
        CXWall wall(records_, 0, 1, storey_, 1.0, 1.0);
        EXPECT_EQ(wall.IsSimple, 0);
        EXPECT_NE(ReportText().find("Unknown wall type !"), std::string::npos) << ReportText();
    }
    BuildHostWall({0.0, 0.0, 4.0, 0.0}, 0.0);
    CXWall wall(records_, 0, 1, IFC_LocalPlacement_Hnd(), 1.0, 1.0);
    EXPECT_EQ(wall.IsSimple, 0);
    EXPECT_NE(ReportText().find("Wall's BldgStorey for StoryIndex ("), std::string::npos)
        << ReportText();
    IFC_ProductShape_Hnd shape;
    EXPECT_FALSE(wall.MakeProductShape(shape, builder_).IsSet());
}

TEST_F(WallExportGeometryTest, GablesMakeTheExtrudedSolidClippedAndAdvanced) {
    struct Case {
        std::int32_t gables;
        std::int32_t kind;
        const char* solid;
        const char* type;
    };
    const Case cases[] = {
        {0, 1, "IFCATTDRIVENEXTRUDEDSOLID(", ".STANDARD."},
        {2, 2, "IFCATTDRIVENCLIPPEDEXTRUDEDSOLID(", ".ADVANCED."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gables);
        FreeRecordMemo(records_, 0);
        BuildHostWall({0.0, 0.0, 4.0, 0.0}, 0.0);
        if (c.gables > 0) AddGables(c.gables);
        CXWall wall(records_, 0, 1, storey_, 1000.0, 1.0);
        ASSERT_EQ(wall.IsSimple, 1);
        IFC_ProductShape_Hnd shape;
        ASSERT_TRUE(wall.MakeProductShape(shape, builder_).IsLive());
        EXPECT_EQ(builder_.wallKind, c.kind);
        EXPECT_EQ(builder_.clipped, c.gables > 0 ? 1 : 0);
        const CXWallSection& section = builder_.straightWall.section;
        EXPECT_DOUBLE_EQ(builder_.straightWall.depth, 4000.0);
        EXPECT_DOUBLE_EQ(section.xDim, 3000.0);
        EXPECT_DOUBLE_EQ(section.yDim, 300.0);
        EXPECT_DOUBLE_EQ(section.profileLocation[1], -300.0);
        ExpectVector(section.boxDimensions, P3Vector(4000.0, 300.0, 3000.0), 1e-9);
        ExpectVector(section.segmentAxis, P3Vector::XAxis, 0.0);
        ExpectVector(section.segmentReference, P3Vector::ZAxis, 0.0);
        const std::string data = Data();
        const std::string record = Record(data, shape.GetNumber());
        EXPECT_NE(data.find(c.solid), std::string::npos);
        EXPECT_NE(data.find(c.type), std::string::npos);
        EXPECT_EQ(Occurrences(data, "IFCHALFSPACESOLID("), static_cast<std::size_t>(c.gables));
        EXPECT_NE(record.find("'Wall'"), std::string::npos) << record;
    }
}

TEST_F(WallExportGeometryTest, ACurvedWallRevolvesAboutItsArcCentre) {
    struct Case {
        double arcAngle;
        P3Vector xDirection;
        P3Vector axisLocation;
        P3Vector axisDirection;
    };
    const Case cases[] = {
        {kPi / 2, P3Vector(1.0, -1.0, 0.0) * (1.0 / kSqrt2), {0.0, -kSqrt2, 0.0}, {1.0, 0.0, 0.0}},
        {-kPi / 2, P3Vector(1.0, 1.0, 0.0) * (1.0 / kSqrt2), {0.0, kSqrt2, 0.0}, {-1.0, 0.0, 0.0}},
        // Half a circle turns about the chord's middle.
        {kPi, {0.0, -1.0, 0.0}, {0.0, -1.0, 0.0}, {1.0, 0.0, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arcAngle);
        FreeRecordMemo(records_, 0);
        BuildHostWall({0.0, 0.0, 2.0, 0.0}, c.arcAngle);
        CXWall wall(records_, 0, 1, storey_, 1.0, 180.0 / kPi);
        ASSERT_EQ(wall.IsSimple, 1);
        EXPECT_EQ(wall.WallShapeKind, 2);
        ASSERT_TRUE(wall.SetPlacementBlock(builder_));
        ExpectVector(builder_.wallOrigin, P3Vector(0.0, 0.0, 0.5), 1e-12);
        ExpectVector(builder_.wallAxis, P3Vector::ZAxis, 0.0);
        ExpectVector(builder_.wallReference, c.xDirection, 1e-12);
        IFC_ProductShape_Hnd shape;
        ASSERT_TRUE(wall.MakeProductShape(shape, builder_).IsLive());
        EXPECT_EQ(builder_.wallKind, 3);
        EXPECT_NEAR(wall.WallRadius, std::fabs(c.axisLocation.y), 1e-12);
        EXPECT_NEAR(builder_.curvedWall.angle, std::fabs(c.arcAngle) * 180.0 / kPi, 1e-9);
        ExpectVector(builder_.curvedWall.axisLocation, c.axisLocation, 1e-12);
        ExpectVector(builder_.curvedWall.axisDirection, c.axisDirection, 0.0);
        ExpectVector(builder_.curvedWall.section.boxDimensions, P3Vector(2.0, 0.3, 3.0),
                           1e-12);
        const std::string data = Data();
        EXPECT_NE(data.find("IFCATTDRIVENREVOLVEDSOLID("), std::string::npos);
        EXPECT_NE(data.find(".ADVANCED."), std::string::npos);
    }
}

TEST_F(WallExportGeometryTest, ATinyArcAngleExportsAStraightWall) {
    BuildHostWall({0.0, 0.0, 2.0, 0.0}, 1e-6);
    CXWall wall(records_, 0, 1, storey_, 1.0, 180.0 / kPi);
    ASSERT_EQ(wall.IsSimple, 1);
    IFC_LocalPlacement_Hnd placement;
    ASSERT_TRUE(wall.MakeLocalPlacement(placement, builder_, storey_).IsLive());
    ExpectVector(builder_.wallReference, P3Vector(2.0, 0.0, 0.0), 1e-12);
    IFC_ProductShape_Hnd shape;
    ASSERT_TRUE(wall.MakeProductShape(shape, builder_).IsLive());
    EXPECT_EQ(builder_.wallKind, 1);
    EXPECT_EQ(wall.WallRadius, 0.0);
    const std::string data = Data();
    EXPECT_EQ(data.find("REVOLVED"), std::string::npos);
    EXPECT_NE(data.find("IFCATTDRIVENEXTRUDEDSOLID("), std::string::npos);
    // The placement is relative to the storey's.
    EXPECT_EQ(placement.GetPlacementRelTo().Reference().Instance(), storey_.Instance());
}

// A wall without height has no solid to extrude: its bounding box alone stands for it, which
// an open reads back as the same wall, rather than the wall being lost.
TEST_F(WallExportGeometryTest, AWallWithoutHeightIsWrittenAsItsBox) {
    BuildWall(records_, 0, "W", 0, 4, 1, 2, 3, kFirstFace, 0.5, 0.0, 0.3, 0.0,
              {0.0, 0.0, 4.0, 0.0}, 0.0);
    CXWall wall(records_, 0, 1, storey_, 1.0, 1.0);
    ASSERT_EQ(wall.IsSimple, 1);
    IFC_ProductShape_Hnd shape;
    ASSERT_TRUE(wall.MakeProductShape(shape, builder_).IsLive());
    const std::string data = Data();
    EXPECT_NE(data.find("IFCBOUNDINGBOX("), std::string::npos) << data;
    EXPECT_NE(data.find(".BOUNDINGBOX."), std::string::npos) << data;
    EXPECT_EQ(data.find("IFCATTDRIVENEXTRUDEDSOLID"), std::string::npos) << data;
    EXPECT_EQ(data.find("IFCRECTANGLEPROFILEDEF"), std::string::npos) << data;
}

// Revolved about an axis through its profile's edge, a curved wall's chord all but vanishes: it
// is revolved all the same, about its arc's centre.
TEST_F(WallExportGeometryTest, ACurvedWallOfAVanishingChordIsRevolved) {
    BuildHostWall({0.0, 0.0, 1e-7, 0.0}, kPi / 2);
    CXWall wall(records_, 0, 1, storey_, 1.0, 180.0 / kPi);
    ASSERT_EQ(wall.IsSimple, 1);
    IFC_ProductShape_Hnd shape;
    ASSERT_TRUE(wall.MakeProductShape(shape, builder_).IsLive());
    EXPECT_EQ(builder_.wallKind, 3);
    EXPECT_NEAR(wall.WallRadius, 1e-7 / kSqrt2, 1e-15);
    EXPECT_NE(Data().find("IFCATTDRIVENREVOLVEDSOLID("), std::string::npos);
}

// A gable read as an unlimited cut over the 5 of the wall as imported, the wall lengthened to 8
// since: the box that keeps the cut's stretch covers the whole wall as it is now.
TEST_F(WallExportGeometryTest, AnUnlimitedGableCoversTheLengthenedWall) {
    BuildHostWall({0.0, 0.0, 8.0, 0.0}, 0.0);
    ASSERT_TRUE(AllocGables(records_, 0, 1));
    const double norm = std::hypot(0.5, 1.0);
    ASSERT_TRUE(SetGable(records_, 0, 0, {0.5 / norm, 0.0, 1.0 / norm, 2.0 / norm, 0.0, 0.0, 0.0,
                                          5.0}));
    CXWall wall(records_, 0, 1, storey_, 1000.0, 1.0);
    ASSERT_EQ(wall.IsSimple, 1);
    IFC_ProductShape_Hnd shape;
    ASSERT_TRUE(wall.MakeProductShape(shape, builder_).IsLive());
    const std::string data = Data();
    const std::size_t at = data.find("=IFCBOXEDHALFSPACE(");
    ASSERT_NE(at, std::string::npos) << data;
    const std::string halfSpace = data.substr(at, data.find('\n', at) - at);
    const std::size_t box = halfSpace.rfind('#');
    const std::string boxRecord = Record(data, std::stoul(halfSpace.substr(box + 1)));
    EXPECT_NE(boxRecord.find(",8000.,300.,3000.)"), std::string::npos) << boxRecord;
    EXPECT_EQ(data.find(",5000.,"), std::string::npos) << data;
}

TEST_F(WallExportGeometryTest, TrapezoidAndPolygonalWallsAreFacetedBrepsInTheWallFrame) {
    struct Case {
        std::int32_t kind;
        double base;
        P3Vector boxMax;
        const char* box;
    };
    // A wall standing above its storey is in its frame from 0 to its height all the same.
    const Case cases[] = {
        {3, 0.0, {4.0, 0.5, 2.5}, "4000.,500.,2500."},
        {4, 0.0, {4.0, 0.5, 2.0}, "4000.,500.,2000."},
        {4, 0.5, {4.0, 0.5, 2.0}, "4000.,500.,2000."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SCOPED_TRACE(c.base);
        FreeRecordMemo(records_, 0);
        // The reference line (1, 2)-(5, 2) at the base above the storey's level.
        BuildWall(records_, 0, "W", 0, 4, 1, 2, 3, kFirstFace, c.base, 3.0, 0.3, 0.0,
                  {1.0, 2.0, 5.0, 2.0}, 0.0);
        if (c.kind == 3) {
            ASSERT_TRUE(SetWallGeometry(records_, 0, 2.5, {1.0, 2.0, 5.0, 2.0}, 0.3, 0.5, false));
        } else {
            ASSERT_TRUE(InitPolyWall(records_, 0, 2.0, 4));
            const double points[4][2] = {{1.0, 2.0}, {5.0, 2.0}, {5.0, 2.5}, {1.0, 2.5}};
            for (std::int32_t k = 0; k < 4; ++k) {
                ASSERT_TRUE(SetPolyWallPoint(records_, 0, k, points[k][0], points[k][1]));
            }
        }
        CXWall wall(records_, 0, 1, storey_, 1000.0, 1.0);
        ASSERT_EQ(wall.IsSimple, 1);
        EXPECT_EQ(wall.WallShapeKind, c.kind);
        ASSERT_TRUE(wall.brep);
        IFC_ProductShape_Hnd shape;
        ASSERT_TRUE(wall.MakeProductShape(shape, builder_).IsLive());
        ExpectVector(wall.brep->boxMin, P3Vector(0.0, 0.0, 0.0), 1e-9);
        ExpectVector(wall.brep->boxMax, c.boxMax, 1e-9);
        const std::string data = Data();
        EXPECT_NE(data.find("IFCFACETEDBREP("), std::string::npos);
        EXPECT_NE(data.find(".ARBITRARY."), std::string::npos);
        EXPECT_NE(data.find("'WALL'"), std::string::npos);
        EXPECT_NE(Record(data, shape.GetNumber()).find("'Wall'"), std::string::npos);
        EXPECT_EQ(data.find("IFCATTDRIVEN"), std::string::npos);
        // The bounding box in the file's unit.
        EXPECT_NE(data.find(c.box), std::string::npos);
        wall.ResetExportFields();
        EXPECT_EQ(wall.IsSimple, 0);
        EXPECT_FALSE(wall.brep);
        EXPECT_EQ(wall.shapeRepCount, 0);
        EXPECT_EQ(wall.shapeReps, nullptr);
        EXPECT_FALSE(wall.MakeProductShape(shape, builder_).IsSet());
    }
}

TEST_F(WallExportGeometryTest, OpeningsTakeTheWallFrameOfTheFirstPiece) {
    BuildHostWall({0.0, 0.0, 2.0, 0.0}, kPi / 2, kOtherFace);
    CXWall wall(records_, 0, 1, storey_, 1.0, 1.0);
    ASSERT_EQ(wall.IsSimple, 1);
    CXOpening opening;
    wall.SetOpeningWallFrame(opening);
    ExpectVector(opening.placement.arcStart, P3Vector(0.0, 0.0, 0.0), 0.0);
    ExpectVector(opening.placement.arcEnd, P3Vector(2.0, 0.0, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(opening.placement.arcAngle, kPi / 2);
    EXPECT_DOUBLE_EQ(opening.placement.thickness, 0.3);
    EXPECT_DOUBLE_EQ(opening.placement.referenceOffset, wall.shapeReps[0].profileOffset);
    EXPECT_EQ(opening.placement.arcSense, 1u);
}

TEST_F(WallExportGeometryTest, CollectsTheWindowsAndDoorsOfTheHostWallInItsFrame) {
    AddOpeningParts(host_.State().Part<HostLibrary>());
    const std::int32_t wallIndex = CreateHostWall(6.0);
    const std::int32_t otherWall = CreateHostWall(3.0);
    ASSERT_GT(wallIndex, 0);
    HostFillingSpec door;
    HostFillingSpec window;
    window.part = "IFC_SimpleWindow";
    window.height = 1.2;
    window.sill = 0.9;
    for (double leftEdge : {0.5, 2.0, 4.0}) {
        window.leftEdge = leftEdge;
        ASSERT_GT(CreateHostFilling(WindowTypeId(), wallIndex, window), 0);
    }
    ASSERT_GT(CreateHostFilling(WindowTypeId(), otherWall, window), 0);
    ASSERT_GT(CreateHostFilling(DoorTypeId(), wallIndex, door), 0);
    SetRecordType(records_, 0, WallTypeId());
    SetRecordIndex(records_, 0, wallIndex);
    ASSERT_TRUE(GetRecordElement(records_, 0));

    CXWall wall(records_, 0, 1, storey_, 1.0, 1.0);
    ASSERT_EQ(wall.IsSimple, 1);
    const WallParams& piece = *wall.FirstPiece();
    ASSERT_EQ(wall.windows.Count(), 3);
    ASSERT_EQ(wall.doors.Count(), 1);
    const double leftEdges[3] = {0.5, 2.0, 4.0};
    for (std::int32_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const CXWindow& placed = wall.windows.GetAt(k);
        EXPECT_DOUBLE_EQ(placed.position.x, leftEdges[k]);
        EXPECT_DOUBLE_EQ(placed.placement.thickness, piece.Thickness);
        ExpectVector(placed.placement.arcEnd, P3Vector(6.0, 0.0, 0.0), 0.0);
    }
    EXPECT_DOUBLE_EQ(wall.doors.GetAt(0).placement.thickness, piece.Thickness);
}

TEST(FillingListElementTest, InitListElementRestoresTheDefaults) {
    CXDoor door;
    door.HingeAtStart = door.SwingToInterior = 0;
    door.RefSide = 1;
    door.hostAuxWord = door.hostIndex = 9;
    door.libPartCode = 3;
    door.typeCode = 5;
    door.InitListElement(IFC_Door_Hnd());
    EXPECT_EQ(door.HingeAtStart, 1);
    EXPECT_EQ(door.SwingToInterior, 1);
    EXPECT_EQ(door.RefSide, 1);
    EXPECT_EQ(door.hostAuxWord, 0u);
    EXPECT_EQ(door.hostIndex, 0u);
    EXPECT_EQ(door.libPartCode, kNoDoorPartCode);
    EXPECT_EQ(door.typeCode, 1u);
    EXPECT_FALSE(door.pset);

    CXWindow window;
    window.SashWidth = window.SashDepth = 0.4;
    window.hostAuxWord = window.hostIndex = 9;
    window.libPartCode = 3;
    window.typeCode = 5;
    window.InitListElement(IFC_Window_Hnd());
    EXPECT_EQ(window.SashWidth, 0.0);
    EXPECT_EQ(window.SashDepth, 0.0);
    EXPECT_EQ(window.hostAuxWord, 0u);
    EXPECT_EQ(window.hostIndex, 0u);
    EXPECT_EQ(window.libPartCode, kNoWindowPartCode);
    EXPECT_EQ(window.typeCode, 1u);
}

}  // namespace wall_export_geometry_test
