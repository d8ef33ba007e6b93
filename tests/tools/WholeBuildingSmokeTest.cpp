// The whole-building smoke step: the synthetic office building the generator writes (about 10 MB)
// survives open, save into a new file and two saves into itself with every element where it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/ToolRun.h"

namespace {

namespace fs = std::filesystem;

// The size in megabytes and the seed the generator is given. The sanitizer build opens and saves
// several times slower, so it takes a smaller building of the same kind.
#ifdef LINTEL_SANITIZE
constexpr int kMegabytes = 2;
#else
constexpr int kMegabytes = 10;
#endif
constexpr int kSeed = 3;

TEST(WholeBuildingSmoke, TheGeneratedBuildingKeepsEveryElementThroughTheSaves) {
    const fs::path folder = FreshTestFolder("whole-building", "building");
    const fs::path file = folder / "building.ifc";
    const ToolRun generate =
        RunTool(std::string(LINTEL_BIN_DIR) + "/generate_synthetic_ifc --building '" +
                file.string() + "' " + std::to_string(kMegabytes) + " " + std::to_string(kSeed));
    ASSERT_EQ(generate.exitCode, 0) << generate.out;
    ASSERT_GE(fs::file_size(file), static_cast<std::uintmax_t>(kMegabytes) * 1000000u);
    EXPECT_EQ(CheckSaveRoundTrip(file, folder / "run"), "") << file;
}

}  // namespace
