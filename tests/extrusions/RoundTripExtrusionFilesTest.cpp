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
    static const std::map<std::uint32_t, std::string> known = {};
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
