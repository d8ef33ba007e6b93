// Tests of openings measured from their IFC shape and placed on straight and curved walls.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "openings/CXOpening.h"
#include "tests/geometry/GeometryTestSupport.h"

namespace {

constexpr double kMillimetres = 1000.0;

// A wall along X from the origin, 0.3 thick, straight unless a radius (file units) is given.
OpeningWallLine StraightWall(double radius = 0.0) {
    OpeningWallLine wall;
    wall.radius = radius;
    wall.thickness = 0.3;
    return wall;
}

class CXOpeningTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(model_.Started()); }

    CXOpening Read(std::uint32_t number, const OpeningWallLine& wall = StraightWall()) {
        return CXOpening(model_.Get<IFC_OpeningElement_Hnd>(number), IFC_LocalPlacement_Hnd(), wall,
                         0.0, 0.0, kMillimetres, 1.0);
    }

    FixtureModel model_{"openings.ifc", "walls"};
};

}  // namespace

TEST_F(CXOpeningTest, MeasuresRectangleExtrusionsAcrossAStraightWall) {
    struct Case {
        std::uint32_t number;
        const char* what;
        double width, height, depth;
        P3Vector position;
    };
    const Case cases[] = {
        {24, "one segment", 1.0, 2.1, 0.3, {2.0, 0.3, 0.0}},
        {35, "two segments: depths summed", 1.0, 2.1, 0.3, {2.0, 0.3, 0.0}},
        {43, "bounding box only", 0.0, 0.0, 0.0, {0.0, 0.0, 0.0}},
        {76, "offset beyond the thickness", 1.0, 2.1, 0.3, {2.0, 0.0, 0.9}},
        {89, "offset a rounding beyond the thickness", 1.0, 2.1, 0.3, {2.0, 0.3, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CXOpening opening = Read(c.number);
        EXPECT_EQ(opening.valid, 1);
        EXPECT_NEAR(opening.width, c.width, 1e-12);
        EXPECT_NEAR(opening.height, c.height, 1e-12);
        EXPECT_NEAR(opening.placement.depth, c.depth, 1e-12);
        ExpectVector(opening.position, c.position);
        EXPECT_EQ(opening.outline.Count(), 0);
        EXPECT_EQ(opening.instanceNumber, c.number);
        EXPECT_EQ(std::string(opening.globalId), "00000000000000000000" + std::to_string(c.number));
    }
    EXPECT_TRUE(model_.NewReportLines().empty());
}

TEST_F(CXOpeningTest, KeepsThePointsOfAPolylineProfile) {
    const CXOpening opening = Read(60);
    EXPECT_NEAR(opening.width, 0.9, 1e-12);
    EXPECT_NEAR(opening.height, 2.1, 1e-12);
    ExpectVector(opening.position, {2.0, 0.3, 0.0});
    const std::vector<P3Vector> expected = {{0, 0, 0}, {0.9, 0, 0}, {0.9, 2.1, 0}, {0, 2.1, 0}};
    ASSERT_EQ(opening.outline.Count(), 4);
    for (std::int32_t k = 0; k < 4; ++k) ExpectVector(opening.outline.GetAt(k), expected[k]);
    // A convex outline needs no pieces.
    EXPECT_EQ(opening.contour.Count(), 0);
    EXPECT_NEAR(opening.frameWidth, 100.0, 1e-12);
}

TEST_F(CXOpeningTest, ReportsRepresentationsItCannotRead) {
    const CXOpening opening = Read(83);
    EXPECT_EQ(model_.NewReportLines(),
              (std::vector<std::string>{
                  "Error:   Representation trouble, representation is missing !\r",
                  "Warning: Representation trouble, only the AttDrivenExtrudedSolid is "
                  "implemented !\r"}));
    EXPECT_EQ(opening.width, 0.0);
}

TEST_F(CXOpeningTest, TakesNoBoxFromARectangleWithoutHeight) {
    const CXOpening opening = Read(95);
    EXPECT_EQ(opening.width, 0.0);
    EXPECT_EQ(opening.height, 0.0);
    EXPECT_NEAR(opening.placement.depth, 0.3, 1e-12);
    EXPECT_TRUE(std::isfinite(opening.position.x));
}

TEST_F(CXOpeningTest, MeasuresAlongTheArcOfACurvedWall) {
    // The opening's line x = 2500 meets the arc of radius 5000 at 30 degrees.
    const CXOpening opening = Read(24, StraightWall(5000.0));
    EXPECT_NEAR(opening.position.x, 5.0 * std::numbers::pi / 6.0 - 0.5, 1e-9);
    EXPECT_EQ(opening.position.y, 0.0);
    EXPECT_NEAR(opening.placement.radius, 5.0, 1e-12);
    EXPECT_TRUE(model_.NewReportLines().empty());
}

TEST_F(CXOpeningTest, KeepsTheStraightPositionWhenTheLineMissesTheArc) {
    const CXOpening opening = Read(24, StraightWall(1000.0));
    EXPECT_EQ(model_.NewReportLines(), std::vector<std::string>{"Error:   No cross point !\r"});
    ExpectVector(opening.position, {2.0, 0.3, 0.0});
}

TEST(CXOpeningArcTest, TakesTheNearerCrossingOfTheArc) {
    struct Case {
        const char* what;
        P3Vector point, direction;
        double radius;
        double arcLength;
    };
    const double r = 5.0;
    // A negative radius is a wall turning clockwise about (0, radius), to the right of its
    // start: the mirror image of the counterclockwise one, with the same arc lengths.
    const Case cases[] = {
        {"vertical line near the start", {2.5, 0.3, 0}, {0, 1, 0}, r, r * std::numbers::pi / 6.0},
        {"vertical line from beyond the centre",
         {2.5, 9.0, 0},
         {0, -1, 0},
         r,
         r * 5.0 * std::numbers::pi / 6.0},
        {"radial line at 90 degrees", {4.0, 5.0, 0}, {1, 0, 0}, r, r * std::numbers::pi / 2.0},
        {"radial line at 270 degrees",
         {-4.0, 5.0, 0},
         {1, 0, 0},
         r,
         r * 3.0 * std::numbers::pi / 2.0},
        {"clockwise: vertical line near the start",
         {2.5, -0.3, 0},
         {0, -1, 0},
         -r,
         r * std::numbers::pi / 6.0},
        {"clockwise: radial line at 90 degrees",
         {4.0, -5.0, 0},
         {1, 0, 0},
         -r,
         r * std::numbers::pi / 2.0},
        {"clockwise: radial line at 270 degrees",
         {-4.0, -5.0, 0},
         {-1, 0, 0},
         -r,
         r * 3.0 * std::numbers::pi / 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double arcLength = -1.0;
        EXPECT_TRUE(
            CXOpeningPlacement::ArcPositionOnWall(c.point, c.direction, c.radius, &arcLength));
        EXPECT_NEAR(arcLength, c.arcLength, 1e-9);
    }
    // Radii of either sign below 1e-5 make a straight wall.
    for (const double straight : {0.0, -1e-6}) {
        double arcLength = -1.0;
        EXPECT_FALSE(
            CXOpeningPlacement::ArcPositionOnWall({1, 0, 0}, {0, 1, 0}, straight, &arcLength));
        EXPECT_EQ(arcLength, -1.0);
    }
}

TEST(CXOpeningPlaceTest, PlacesABoxAcrossAStraightWall) {
    CXOpening opening;
    opening.width = 0.9;
    opening.height = 2.1;
    opening.position.Set(1.5, 0.0, 0.2);
    opening.SetWall({0, 0, 0}, {5, 0, 0}, 0.0, 0.3, 0.1, 2);
    ASSERT_TRUE(opening.PlaceInWall());
    ExpectVector(opening.placement.boxSize, {0.9, 0.3, 2.1});
    ExpectVector(opening.placement.position, {1.5, -0.4, 0.2});
    EXPECT_EQ(opening.placement.depth, 0.3);
}

TEST(CXOpeningPlaceTest, PlacesAnOpeningOnTheArcOfACurvedWall) {
    // A quarter circle of radius 5 around (0, 5), thickness towards the centre.
    CXOpening opening;
    opening.width = 1.0;
    opening.height = 2.0;
    opening.position.Set(1.0, 0.0, 0.5);
    opening.SetWall({0, 0, 0}, {5, 5, 0}, std::numbers::pi / 2.0, 0.3, 0.0, 2);
    ASSERT_TRUE(opening.PlaceInWall());
    const double alpha = 1.5 / 5.0;
    const double inner = 4.7;
    const double s1 = 0.5 / inner;
    ExpectVector(opening.placement.position,
                 {std::sin(alpha) * 5.0, 5.0 - std::cos(alpha) * 5.0, 0.5}, 1e-12);
    ExpectVector(opening.placement.xAxis, {std::cos(alpha), std::sin(alpha), 0.0});
    EXPECT_NEAR(opening.placement.depth, (1.0 - std::sqrt(1.0 - s1 * s1)) * inner + 0.3, 1e-12);
    ExpectVector(opening.placement.boxSize, {1.0, opening.placement.depth, 2.0});
}

TEST(CXOpeningPlaceTest, RefusesAnOpeningWiderThanTheArcAllows) {
    AddOnTestHost host;
    ASSERT_TRUE(host.Start());
    const std::size_t before = host.State().reportWindow.size();
    CXOpening opening;
    opening.width = 3.0;
    opening.height = 2.0;
    // Radius 1, thickness 0.6 towards the centre: the inner face has radius 0.4.
    opening.SetWall({0, 0, 0}, {1, 1, 0}, std::numbers::pi / 2.0, 0.6, 0.0, 2);
    EXPECT_FALSE(opening.PlaceInWall());
    ASSERT_EQ(host.State().reportWindow.size(), before + 1);
    EXPECT_EQ(host.State().reportWindow.back().text,
              "Error:   Opening width too large: 3.000000 !\r");
    EXPECT_EQ(opening.placement.width, 3.0);
}

// A file on a 0.1 mm raster writes an opening that begins on a face of the 0.3 thick wall up to
// that raster off it, either side: it begins at that face. Read at the host's own touch, one
// begun 0.1 mm beyond the far face counts as beyond the wall, and its offset becomes 0.
TEST(CXOpeningRasterTest, AnOpeningBegunWithinTheFilesRasterOfAFaceBeginsAtThatFace) {
    FixtureModel model("openings-at-raster.ifc", "walls");
    ASSERT_TRUE(model.Started());
    TouchRaster fileRaster;
    fileRaster.length = std::sqrt(2.0) * 1e-4;
    fileRaster.angle = 1e-6;
    const TouchRaster hostRaster;
    const double unknown = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::uint32_t number;
        double firstFace;  // host units; NaN when the faces are unknown
        const TouchRaster& raster;
        double across;
    };
    const Case cases[] = {
        {"0.1 beyond the far face, faces unknown", 26, unknown, fileRaster, 0.3},
        {"0.1 beyond the far face, at the host's touch", 26, unknown, hostRaster, 0.0},
        {"0.1 beyond the far face", 26, 0.0, fileRaster, 0.3},
        {"0.1 inside the far face", 36, 0.0, fileRaster, 0.3},
        {"0.1 before the near face", 46, 0.0, fileRaster, 0.0},
        {"50 before the near face, entering it", 56, 0.0, fileRaster, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CXOpeningPlacement placement;
        placement.ReadFromIfc(model.Get<IFC_OpeningElement_Hnd>(c.number), 0.0, 0.3,
                              P3Vector::Origin, P3Vector::XAxis, nullptr, kMillimetres,
                              c.firstFace, nullptr, c.raster);
        EXPECT_NEAR(placement.position.y, c.across, 1e-12);
        EXPECT_NEAR(placement.position.x, 2.0, 1e-12);
    }
    EXPECT_TRUE(model.NewReportLines().empty());
}
