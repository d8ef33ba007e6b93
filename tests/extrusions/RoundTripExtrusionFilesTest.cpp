// The save round trip over seeded files of extruded elements: open, save into a new file, save
// twice into the held file, and every open is the first one. A failing seed prints its file. The
// same seeds run once more with stacks turned and shapes revolved.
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

// Seeds whose file with turned stacks and revolved shapes fails through faults of its own, with
// the fault; the plain file of the seed may hold. A listed seed that holds fails the test.
const std::map<std::uint32_t, std::string>& TurnedKnownFailures() {
    static const std::map<std::uint32_t, std::string> known = {};
    return known;
}

// The round trip a seed's file takes: the saves into a new and into the held file, or the save
// that writes every element anew.
using RoundTripCheck = std::string (*)(const std::filesystem::path& source,
                                       const std::filesystem::path& folder);

std::string RunSeed(std::uint32_t seed, const ExtrusionFileKinds& kinds, const std::string& group,
                    std::string* text, RoundTripCheck check) {
    const std::filesystem::path folder = FreshTestFolder(group, "seed-" + std::to_string(seed));
    *text = RoundTripExtrusionFile(seed, kinds);
    const std::filesystem::path source = folder / "source.ifc";
    std::ofstream(source, std::ios::binary) << *text;
    return check(source, folder);
}

// The seed's round trip against its list of known failures.
void ExpectSeedHolds(std::uint32_t seed, const ExtrusionFileKinds& kinds, const std::string& group,
                     const std::map<std::uint32_t, std::string>& knownFailures,
                     RoundTripCheck check = &CheckSaveRoundTrip) {
    std::string text;
    const std::string fault = RunSeed(seed, kinds, group, &text, check);
    const auto known = knownFailures.find(seed);
    if (known != knownFailures.end()) {
        if (fault.empty()) {
            ADD_FAILURE() << "seed " << seed << " now holds: take it off the list";
            return;
        }
        GTEST_SKIP() << "known (" << known->second << "): " << fault;
    }
    EXPECT_EQ(fault, "") << "seed " << seed << ", the file:\n" << text;
}

ExtrusionFileKinds TurnedAndRevolved() {
    ExtrusionFileKinds kinds;
    kinds.turnedSegmentAxes = true;
    kinds.revolvedSegments = true;
    return kinds;
}

class ExtrusionFileRoundTrip : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(ExtrusionFileRoundTrip, KeepsEveryElement) {
    ExpectSeedHolds(GetParam(), {}, "extrusion-round-trip", KnownFailures());
}

// A seed whose turned file is its plain file has run above already.
TEST_P(ExtrusionFileRoundTrip, KeepsEveryTurnedOrRevolvedElement) {
    const std::uint32_t seed = GetParam();
    if (RoundTripExtrusionFile(seed, TurnedAndRevolved()) == RoundTripExtrusionFile(seed)) {
        GTEST_SKIP() << "no stack turned or revolved: the plain file";
    }
    ExpectSeedHolds(seed, TurnedAndRevolved(), "turned-extrusion-round-trip",
                    TurnedKnownFailures());
}

// A save that writes every element anew from the host puts each where the file has it, plain
// and turned; every fifth seed.
class ExtrusionFileWrittenAnew : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(ExtrusionFileWrittenAnew, PutsEveryElementWhereTheFileHasIt) {
    const std::uint32_t seed = GetParam();
    const std::map<std::uint32_t, std::string> none;
    const RoundTripCheck writeAnew = [](const std::filesystem::path& source,
                                        const std::filesystem::path& folder) {
        return CheckNoReloadingSave(source, folder);
    };
    ExpectSeedHolds(seed, {}, "extrusion-written-anew", none, writeAnew);
    if (RoundTripExtrusionFile(seed, TurnedAndRevolved()) != RoundTripExtrusionFile(seed)) {
        ExpectSeedHolds(seed, TurnedAndRevolved(), "turned-extrusion-written-anew", none,
                        writeAnew);
    }
}

TEST(ExtrusionFileGenerator, TheSameSeedWritesTheSameFile) {
    EXPECT_EQ(RoundTripExtrusionFile(7), RoundTripExtrusionFile(7));
    EXPECT_NE(RoundTripExtrusionFile(7), RoundTripExtrusionFile(8));
    EXPECT_EQ(RoundTripExtrusionFile(7, TurnedAndRevolved()),
              RoundTripExtrusionFile(7, TurnedAndRevolved()));
}

std::size_t Occurrences(const std::string& text, const std::string& word) {
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        ++count;
    }
    return count;
}

// Turned and revolved shapes change only the stacks and solids: a seed's file holds the same
// elements and GlobalIds as its plain file, and over a few seeds every new kind turns up.
TEST(ExtrusionFileGenerator, TurnedAndRevolvedShapesLeaveTheOtherElementsAsTheyAre) {
    const char* const kinds[] = {"IFCATTDRIVENREVOLVEDSOLID", "IFCATTDRIVENTAPEREDREVOLVEDSEGMENT",
                                 "IFCATTDRIVENMORPHEDREVOLVEDSEGMENT"};
    std::map<std::string, std::size_t> seen;
    std::size_t turnedAxes = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        const std::string plain = RoundTripExtrusionFile(seed);
        const std::string turned = RoundTripExtrusionFile(seed, TurnedAndRevolved());
        for (const char* entity : {"IFCCOLUMN(", "IFCBEAM(", "IFCCOVERING(", "IFCFURNITURE(",
                                   "IFCFLOOR(", "IFCROOFSLAB(", "IFCSPACE(", "'0Gen"}) {
            EXPECT_EQ(Occurrences(turned, entity), Occurrences(plain, entity)) << entity;
        }
        EXPECT_EQ(Occurrences(plain, "REVOLVED"), 0u);
        for (const char* entity : kinds) seen[entity] += Occurrences(turned, entity);
        turnedAxes += Occurrences(turned, "IFCDIRECTION(") - Occurrences(plain, "IFCDIRECTION(");
    }
    EXPECT_GT(seen["IFCATTDRIVENREVOLVEDSOLID"], 0u);
    EXPECT_GT(seen["IFCATTDRIVENTAPEREDREVOLVEDSEGMENT"], 0u);
    EXPECT_GT(seen["IFCATTDRIVENMORPHEDREVOLVEDSEGMENT"], 0u);
    EXPECT_GT(turnedAxes, 0u);
}

std::string SeedName(const ::testing::TestParamInfo<std::uint32_t>& info) {
    return "seed" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ExtrusionFileRoundTrip, ::testing::Range(1u, kSeedCount + 1),
                         SeedName);
INSTANTIATE_TEST_SUITE_P(Seeds, ExtrusionFileWrittenAnew, ::testing::Range(1u, kSeedCount + 1, 5),
                         SeedName);

}  // namespace
