// Walls the twin holds thicker, higher or moved, saved into it by "Reload other IFC file": the
// host's wall comes back with the source's geometry, in the placement the file gave it, whose
// frame stands apart from the wall's own (a base offset held by the profile or the segment).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

namespace {

const std::string kWallFixtures = std::string(LINTEL_TEST_DIR) + "/walls/fixtures/";

struct EditedWallTwin {
    const char* source;
    const char* twin;
};

const EditedWallTwin kEditedWallTwins[] = {
    // A straight wall whose profile holds its base offset, 450 thick in the twin.
    {"base-offset-profile-moved-storey.ifc", "base-offset-profile-thick-twin.ifc"},
    // The same wall 3600 high in the twin.
    {"base-offset-profile-moved-storey.ifc", "base-offset-profile-high-twin.ifc"},
    // A straight wall 115 thick whose segment's position holds its base offset, higher in the
    // twin: its profile, centred on the placement, lies on a bound between two readings of the
    // reference line.
    {"base-offset-segment-thin.ifc", "base-offset-segment-thin-high-twin.ifc"},
    // A curved wall whose profile holds its base offset, its placement turned against the
    // wall's frame, higher in the twin.
    {"curved-base-offset-profile.ifc", "curved-base-offset-profile-high-twin.ifc"},
    // The same wall moved in the twin: its placement, carried back with it, holds the kept shape.
    {"curved-base-offset-profile.ifc", "curved-base-offset-profile-moved-twin.ifc"},
};

class EditedWallTwins : public ::testing::TestWithParam<EditedWallTwin> {};

TEST_P(EditedWallTwins, TheWallComesBackInTheFilesPlacement) {
    const EditedWallTwin& c = GetParam();
    const std::filesystem::path folder = FreshTestFolder(
        "wall-edit-twins", std::filesystem::path(c.twin).stem().string());
    const std::string fault =
        CheckReloadOtherRoundTrip(kWallFixtures + c.source, kWallFixtures + c.twin, folder);
    EXPECT_EQ(fault, "") << c.twin;
    const std::map<std::string, WorldFrame> source = ProductWorldFrames(
        CanonicalRecords(ReadTextWithoutCr(kWallFixtures + c.source)), {"IFCWALL"});
    const std::map<std::string, WorldFrame> written = ProductWorldFrames(
        CanonicalRecords(ReadTextWithoutCr(folder / "out.ifc")), {"IFCWALL"});
    ASSERT_FALSE(source.empty()) << c.source;
    EXPECT_EQ(FrameDifference(source, written), "") << c.twin;
}

std::string EditedTwinName(const ::testing::TestParamInfo<EditedWallTwin>& info) {
    return FixtureCaseName(info.param.twin);
}

INSTANTIATE_TEST_SUITE_P(Twins, EditedWallTwins, ::testing::ValuesIn(kEditedWallTwins),
                         EditedTwinName);

}  // namespace
