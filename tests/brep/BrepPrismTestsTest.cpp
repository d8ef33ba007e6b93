// Tests of the vertical prism tests of a B-rep.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tests/brep/BrepTestSupport.h"

TEST(BrepPrismTestsTest, AcceptsTheUnitCubeAsBoxAndPrism) {
    CManSolBRep cube(1.0);
    FillUnitCube(cube);
    std::int32_t bottom = 7;
    double top = 7;
    std::int32_t corner = -1;
    EXPECT_TRUE(cube.IsBoxPrism(&bottom, &top, &corner));
    EXPECT_EQ(bottom, 0);
    EXPECT_EQ(top, 1.0);
    EXPECT_EQ(corner, 0);
    bottom = 7;
    EXPECT_TRUE(cube.IsVerticalPrism(&bottom, &top));
    EXPECT_EQ(bottom, 0);
    EXPECT_TRUE(cube.IsBoxPrism(nullptr, nullptr, nullptr));
}

TEST(BrepPrismTestsTest, TellsBoxesAndPrismsFromOtherSolids) {
    const double r30 = std::numbers::pi / 6;
    // A hexagon round the origin.
    std::vector<P3Vector> hexagon;
    for (int k = 0; k < 6; ++k) hexagon.push_back({std::cos(k * r30 * 2), std::sin(k * r30 * 2), 0});
    struct Case {
        const char* name;
        std::vector<P3Vector> bottom;
        double height;
        double topTilt;  // added to z of the first top vertex
        bool box;
        bool prism;
    };
    const Case cases[] = {
        {"unit square", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 1.0, 0.0, true, true},
        {"right trapezoid", {{0, 0, 0}, {3, 0, 0}, {2, 1, 0}, {0, 1, 0}}, 1.0, 0.0, true, true},
        {"sloped top", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 1.0, 0.5, false, false},
        {"parallelogram", {{0, 0, 0}, {2, 0, 0}, {3, 1, 0}, {1, 1, 0}}, 1.0, 0.0, false, true},
        {"under 1e-5 high", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 5e-6, 0.0, false, false},
        {"hexagonal prism", hexagon, 2.0, 0.0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CManSolBRep brep(1.0);
        FillPrism(brep, c.bottom, c.height, false);
        brep.vertices.GetAt(static_cast<std::int32_t>(c.bottom.size())).z += c.topTilt;
        EXPECT_EQ(brep.IsBoxPrism(nullptr, nullptr, nullptr), c.box);
        EXPECT_EQ(brep.IsVerticalPrism(nullptr, nullptr), c.prism);
    }
}

TEST(BrepPrismTestsTest, RefusesABoxLyingOnItsSide) {
    // The unit cube turned by 30 degrees about the Y axis: no face is horizontal.
    CManSolBRep cube(1.0);
    FillUnitCube(cube);
    const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
    for (std::int32_t i = 0; i < cube.vertices.Count(); ++i) {
        P3Vector& p = cube.vertices.GetAt(i);
        p = {c * p.x + s * p.z, p.y, -s * p.x + c * p.z};
    }
    std::int32_t bottom = 7;
    double top = 7;
    EXPECT_FALSE(cube.IsBoxPrism(&bottom, &top, nullptr));
    EXPECT_EQ(bottom, -1);
    EXPECT_EQ(top, 0.0);
    EXPECT_FALSE(cube.IsVerticalPrism(nullptr, nullptr));
}
