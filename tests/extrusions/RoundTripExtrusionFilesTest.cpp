// The save round trip over seeded files of extruded elements: open, save into a new file, save
// twice into the held file, and every open is the first one. A failing seed prints its file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tests/extrusions/RoundTripExtrusionFiles.h"
#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/ToolRun.h"

namespace {

// Fewer seeds under the sanitizers, whose runs of the host are many times slower.
#ifdef LINTEL_SANITIZE
constexpr std::uint32_t kSeedCount = 24;
#else
constexpr std::uint32_t kSeedCount = 300;
#endif

// Seeds that fail through faults of their own, with the fault. A listed seed that holds fails
// the test, so that the list only shrinks.
const std::map<std::uint32_t, std::string>& KnownFailures() {
    static const std::string kRewrittenAgain = "a second unchanged save rewrites an element";
    static const std::map<std::uint32_t, std::string> known = {
        // The import of a covering's segment frame: its angle comes back as a whole turn
        // (6.2832) in place of 0 after the first save.
        {51, "a covering's angle 0 reads back as a whole turn"},
        // A second save of the unchanged project rewrites some element again (+49 to +119
        // instances).
        {32, kRewrittenAgain},
        {46, kRewrittenAgain},
        {55, kRewrittenAgain},
        {63, kRewrittenAgain},
        {64, kRewrittenAgain},
        {72, kRewrittenAgain},
        {90, kRewrittenAgain},
        {110, kRewrittenAgain},
        {117, kRewrittenAgain},
        {126, kRewrittenAgain},
        {134, kRewrittenAgain},
        {139, kRewrittenAgain},
        {140, kRewrittenAgain},
        {172, kRewrittenAgain},
        {188, kRewrittenAgain},
        {194, kRewrittenAgain},
        {196, kRewrittenAgain},
        {205, kRewrittenAgain},
        {234, kRewrittenAgain},
        {247, kRewrittenAgain},
        {258, kRewrittenAgain},
        {276, kRewrittenAgain},
        {283, kRewrittenAgain},
        {289, kRewrittenAgain},
        {298, kRewrittenAgain},
    };
    return known;
}

std::string RunSeed(std::uint32_t seed, const ExtrusionFileKinds& kinds, const std::string& group,
                    std::string* text) {
    const std::filesystem::path folder = FreshTestFolder(group, "seed-" + std::to_string(seed));
    *text = RoundTripExtrusionFile(seed, kinds);
    const std::filesystem::path source = folder / "source.ifc";
    std::ofstream(source, std::ios::binary) << *text;
    return CheckSaveRoundTrip(source, folder);
}

class ExtrusionFileRoundTrip : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(ExtrusionFileRoundTrip, KeepsEveryElement) {
    const std::uint32_t seed = GetParam();
    std::string text;
    const std::string fault = RunSeed(seed, {}, "extrusion-round-trip", &text);
    const auto known = KnownFailures().find(seed);
    if (known != KnownFailures().end()) {
        if (fault.empty()) {
            ADD_FAILURE() << "seed " << seed << " now holds: take it off the list";
            return;
        }
        GTEST_SKIP() << "known (" << known->second << "): " << fault;
    }
    EXPECT_EQ(fault, "") << "seed " << seed << ", the file:\n" << text;
}

TEST(ExtrusionFileGenerator, TheSameSeedWritesTheSameFile) {
    EXPECT_EQ(RoundTripExtrusionFile(7), RoundTripExtrusionFile(7));
    EXPECT_NE(RoundTripExtrusionFile(7), RoundTripExtrusionFile(8));
}

std::string SeedName(const ::testing::TestParamInfo<std::uint32_t>& info) {
    return "seed" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ExtrusionFileRoundTrip, ::testing::Range(1u, kSeedCount + 1),
                         SeedName);

}  // namespace
