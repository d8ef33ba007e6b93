// Tests of the vertical prism tests of a B-rep.
#include <gtest/gtest.h>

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
    EXPECT_TRUE(cube.IsVerticalPrism(&bottom, &top));
    EXPECT_EQ(bottom, 0);
    EXPECT_TRUE(cube.IsBoxPrism(nullptr, nullptr, nullptr));
}
