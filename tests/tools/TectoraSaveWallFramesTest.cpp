// Saves of walls whose file placement is not the host wall's frame: walls on a raised storey with
// their base offset in the segment, bodies beside the axis, a revolved wall, their holes, and
// two walls joined by a path connection. Each save must leave every wall and hole where it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/ToolRun.h"

namespace tectora_save_wall_frames_test {

namespace {

const std::string kFixtures = std::string(LINTEL_TEST_DIR) + "/walls/fixtures/";

// On a storey at elevation 1000: a wall with its 300 base offset in its segment and a hole, walls
// whose body lies 200 beside the axis (senses .T. and .F., one with a hole), a wall revolved by
// 90 degrees. Saved into a new file and twice into itself, none moves, turns or changes kind.
TEST(TectoraSaveWallFramesTest, WallsOnARaisedStoreyStayWhereTheyAre) {
    const std::string fault = CheckSaveRoundTrip(kFixtures + "raised-storey-walls.ifc",
                                                 FreshTestFolder("wall-frames", "raised"));
    EXPECT_EQ(fault, "");
}

// Saved into a twin without the holes, the holes are written anew into walls that keep the
// twin's placement (the base offset in the segment, the body beside the axis): they come back
// where the host has them.
TEST(TectoraSaveWallFramesTest, HolesWrittenIntoWallsThatKeepTheirPlacementStayInPlace) {
    const std::string fault = CheckReloadOtherRoundTrip(
        kFixtures + "raised-storey-walls.ifc", kFixtures + "raised-storey-walls-twin.ifc",
        FreshTestFolder("wall-frames", "twin"));
    EXPECT_EQ(fault, "");
}

// The walls that the import joins by their path connection are written with a connection again.
TEST(TectoraSaveWallFramesTest, AWallConnectionSurvivesTheSave) {
    const std::string fault = CheckSaveRoundTrip(kFixtures + "connections.ifc",
                                                 FreshTestFolder("wall-frames", "connections"));
    EXPECT_EQ(fault, "");
}

}  // namespace

}  // namespace tectora_save_wall_frames_test
