// Walls written anew on a storey that stands away from the project's origin, turned: each must
// land where the host has it, in the storey's frame, whether the save writes it because it
// changed ("Reload other IFC file" into a twin in which it stands elsewhere), because every
// element is written anew ("No Reloading"), or because its file shape is a solid of faces.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/ToolRun.h"

namespace tectora_save_storey_frame_walls_test {

namespace {

const std::string kFixtures = std::string(LINTEL_TEST_DIR) + "/walls/fixtures/";

struct TwinCase {
    const char* source;
    const char* twin;
};

// Each twin holds one wall of the source elsewhere; saved into the twin, that wall is written
// anew and must come back where the source has it, its storey's offset and turn applied once.
const TwinCase kTwins[] = {
    // A wall beside its reference line, beside two joined walls that stay.
    {"moved-storey-walls.ifc", "moved-storey-walls-twin.ifc"},
    // A wall whose base offset its profile holds, with a hole and a door.
    {"base-offset-profile-moved-storey.ifc", "base-offset-profile-moved-storey-twin.ifc"},
};

class StoreyFrameTwins : public ::testing::TestWithParam<TwinCase> {};

TEST_P(StoreyFrameTwins, AWallWrittenAnewLandsWhereTheHostHasIt) {
    const TwinCase& c = GetParam();
    const std::string name = std::filesystem::path(c.source).stem().string();
    const std::string fault =
        CheckReloadOtherRoundTrip(kFixtures + c.source, kFixtures + c.twin,
                                  FreshTestFolder("storey-frame-walls", "twin-" + name));
    EXPECT_EQ(fault, "") << c.source;
}

std::string TwinName(const ::testing::TestParamInfo<TwinCase>& info) {
    return FixtureCaseName(info.param.source);
}

INSTANTIATE_TEST_SUITE_P(Twins, StoreyFrameTwins, ::testing::ValuesIn(kTwins), TwinName);

// Walls on a moved and turned storey, and walls whose file gives no material: every one written
// anew from the host comes back as the source's open has it.
const char* const kWrittenAnew[] = {
    "moved-storey-walls.ifc",
    "brep-box-moved-storey.ifc",
    "pentagon-moved-storey.ifc",
    "filler-trouble.ifc",
    "curved-wall-window.ifc",
};

class StoreyFrameWrittenAnew : public ::testing::TestWithParam<const char*> {};

TEST_P(StoreyFrameWrittenAnew, NoReloadingWritesEveryWallWhereTheSourceHasIt) {
    const std::string name = std::filesystem::path(GetParam()).stem().string();
    const std::string fault = CheckNoReloadingSave(
        kFixtures + GetParam(), FreshTestFolder("storey-frame-walls", "anew-" + name));
    EXPECT_EQ(fault, "") << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, StoreyFrameWrittenAnew, ::testing::ValuesIn(kWrittenAnew));

// A wall the file gives no material keeps none when the project is saved into its own file: the
// save writes no material layer usage the source did not have.
TEST(TectoraSaveStoreyFrameWallsTest, AWallWithoutMaterialGainsNone) {
    const char* const fixtures[] = {"filler-trouble.ifc", "curved-wall-window.ifc"};
    for (const char* fixture : fixtures) {
        const std::string source = kFixtures + fixture;
        const std::filesystem::path folder =
            FreshTestFolder("storey-frame-walls", std::string("material-") + fixture);
        const std::string fault = CheckSaveRoundTrip(source, folder);
        EXPECT_EQ(fault, "") << fixture;
        const auto count = [](const std::string& text, const char* word) {
            std::size_t found = 0;
            for (std::size_t at = text.find(word); at != std::string::npos;
                 at = text.find(word, at + 1)) {
                ++found;
            }
            return found;
        };
        const std::string before = ReadFileText(source);
        const std::string written = ReadFileText(folder / "held.ifc");
        // Nor does the wall's kind change with a material it was not given.
        for (const char* word : {"IFCMATERIALLAYERSETUSAGE", ".LAYEREDWALL.", ".SOLIDWALL."}) {
            EXPECT_EQ(count(written, word), count(before, word)) << fixture << ": " << word;
        }
    }
}

}  // namespace

}  // namespace tectora_save_storey_frame_walls_test
