// Curved walls whose other file holds them elsewhere or with other faces: saved with "Reload
// other IFC file" into that file, each door keeps the reveal and side the source gives it, its
// opening and leaf carried to where the host has the wall's faces.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

namespace {

const std::string kCurvedTwinFixtures =
    std::string(LINTEL_TEST_DIR) + "/walls/fixtures/twin-openings/";

struct CurvedTwinCase {
    const char* source;
    const char* twin;
};

const CurvedTwinCase kCurvedTwins[] = {
    // The wall moved and made thicker in the twin, the door's opening deeper: the opening kept
    // from the twin is carried across the wall with its leaf, so that the leaf stands as far
    // from the host's outer face as the source has it.
    {"curved-thicker-outside.ifc", "curved-thicker-outside-twin.ifc"},
    // The same wall made thicker where it stands, its placement kept: nothing moved, yet the
    // outer face did, and the door with it; the opening is carried back across the wall.
    {"curved-thicker-in-place.ifc", "curved-thicker-in-place-twin.ifc"},
};

void PrintTo(const CurvedTwinCase& c, std::ostream* out) { *out << c.source; }

std::map<std::string, WorldFrame> CurvedLeafFrames(const std::filesystem::path& file) {
    static const std::set<std::string> kLeaves = {"IFCDOOR", "IFCWINDOW"};
    return ProductWorldFrames(CanonicalRecords(ReadTextWithoutCr(file)), kLeaves);
}

class CurvedTwins : public ::testing::TestWithParam<CurvedTwinCase> {};

TEST_P(CurvedTwins, EachLeafKeepsItsRevealFromTheHostsFace) {
    const CurvedTwinCase& c = GetParam();
    const std::string name = std::filesystem::path(c.source).stem().string();
    const std::filesystem::path folder = FreshTestFolder("curved-twins", name);
    const std::string fault = CheckReloadOtherRoundTrip(kCurvedTwinFixtures + c.source,
                                                        kCurvedTwinFixtures + c.twin, folder);
    ASSERT_EQ(fault, "") << c.source;
    // The host writes the source's wall, so each leaf stands where the source has it.
    EXPECT_EQ(FrameDifference(CurvedLeafFrames(kCurvedTwinFixtures + c.source),
                              CurvedLeafFrames(folder / "out.ifc")),
              "")
        << c.source;
}

std::string CurvedTwinName(const ::testing::TestParamInfo<CurvedTwinCase>& info) {
    std::string name = std::filesystem::path(info.param.source).stem().string();
    for (char& c : name) {
        if (c == '-') c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Twins, CurvedTwins, ::testing::ValuesIn(kCurvedTwins), CurvedTwinName);

}  // namespace
