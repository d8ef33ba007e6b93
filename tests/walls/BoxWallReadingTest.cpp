// Tests of the walls read from bounding boxes whose placements stand or lean.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/geometry/GeometryTestSupport.h"
#include "walls/CXWall.h"

// A box under a placement with no upright axis has no wall direction of its own: it is
// reported and read along the placement's X as it lies, as before. A box whose placement's Y
// points down stands on its own: the same solid, read upright, with no report.
namespace box_wall_reading_test {

TEST(BoxWallReadingTest, ReportsABoxWithNoUprightAxisAndReadsItAsItLies) {
    FixtureModel model("leaning-box-wall.ifc", "walls");
    ASSERT_TRUE(model.Started());
    {
        CXWall leaning(model.Get<IFC_Wall_Hnd>(23), 1, 1.0, 1.0);
        ASSERT_EQ(leaning.IsSimple, 1);
        const WallParams& piece = *leaning.FirstPiece();
        EXPECT_NEAR(piece.Height, 3.0, 1e-9);
        EXPECT_NEAR(piece.Thickness, 0.3, 1e-9);
        EXPECT_NEAR(piece.EndX - piece.BeginX, 5.0, 1e-9);
        EXPECT_EQ(model.NewReportLines(),
                  std::vector<std::string>({"Warning: Unknown Wall direction !\r"}));
    }
    CXWall standing(model.Get<IFC_Wall_Hnd>(24), 1, 1.0, 1.0);
    ASSERT_EQ(standing.IsSimple, 1);
    const WallParams& piece = *standing.FirstPiece();
    // Y points down: the box's 0.3 is its height, hanging below the origin; Z runs along -Y.
    EXPECT_NEAR(piece.Height, 0.3, 1e-9);
    EXPECT_NEAR(piece.Thickness, 3.0, 1e-9);
    EXPECT_NEAR(piece.BottomZ, -0.3, 1e-9);
    EXPECT_NEAR(piece.EndX - piece.BeginX, 5.0, 1e-9);
    EXPECT_EQ(model.NewReportLines(), std::vector<std::string>());
}

}  // namespace box_wall_reading_test
