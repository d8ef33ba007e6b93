// The round trip of generated files of walls, holes, doors and windows: for every seed, the file
// opened, saved into a new file and twice into itself (and, for the twin, saved into a twin edited
// elsewhere) keeps its walls, holes, doors and windows where they are. A failing seed names its
// file, which stays in the test folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/RoundTripWallFiles.h"
#include "tests/tools/ToolRun.h"

namespace {

namespace fs = std::filesystem;

// The seeds are split into shards that ctest runs side by side.
#ifdef LINTEL_SANITIZE
constexpr std::uint32_t kShards = 4;
constexpr std::uint32_t kSeedsPerShard = 5;
#else
constexpr std::uint32_t kShards = 16;
constexpr std::uint32_t kSeedsPerShard = 20;
#endif

// Seeds whose round trip does not hold yet, with what breaks. A pending seed that holds fails
// the test, so that the list only ever shrinks.
const std::map<std::uint32_t, const char*>& PendingSeeds() {
    static const std::map<std::uint32_t, const char*> pending = {};
    return pending;
}

// Twin seeds whose reload does not hold yet, with what breaks; the same rule.
const std::map<std::uint32_t, const char*>& PendingTwinSeeds() {
    static const std::map<std::uint32_t, const char*> pending = {};
    return pending;
}

// Seeds whose elements written anew do not all stand where the file has them yet; the same rule.
const std::map<std::uint32_t, const char*>& PendingWrittenAnewSeeds() {
    static const std::map<std::uint32_t, const char*> pending = {};
    return pending;
}

fs::path WriteFile(const fs::path& folder, const std::string& name,
                   const WallFileOptions& options) {
    const fs::path path = folder / name;
    std::ofstream(path, std::ios::binary) << GenerateWallFile(options);
    return path;
}

void Judge(const std::map<std::uint32_t, const char*>& pendingSeeds, std::uint32_t seed,
           const std::string& files, const std::string& fault) {
    const auto pending = pendingSeeds.find(seed);
    if (fault.empty()) {
        if (pending != pendingSeeds.end()) {
            ADD_FAILURE() << "seed " << seed << " now holds: take it off the pending list";
        }
        return;
    }
    if (pending != pendingSeeds.end()) return;
    ADD_FAILURE() << "seed " << seed << " (" << files << "): " << fault;
}

class WallRoundTripProperty : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(WallRoundTripProperty, SavesKeepEveryWallAndHole) {
    for (std::uint32_t k = 0; k < kSeedsPerShard; ++k) {
        const std::uint32_t seed = GetParam() * kSeedsPerShard + k + 1;
        const fs::path folder = FreshTestFolder("wall-round-trip", "seed-" + std::to_string(seed));
        const fs::path file = WriteFile(folder, "walls.ifc", {seed, false});
        Judge(PendingSeeds(), seed, file.string(), CheckSaveRoundTrip(file, folder / "run"));
    }
}

TEST_P(WallRoundTripProperty, ReloadingAnEditedTwinKeepsEveryWallAndHole) {
    // Fewer seeds: the twins repeat the walls of the same seeds.
    for (std::uint32_t k = 0; k < kSeedsPerShard / 4; ++k) {
        const std::uint32_t seed = GetParam() * kSeedsPerShard + k + 1;
        const fs::path folder =
            FreshTestFolder("wall-round-trip-twin", "seed-" + std::to_string(seed));
        const fs::path file = WriteFile(folder, "walls.ifc", {seed, false});
        const fs::path twin = WriteFile(folder, "twin.ifc", {seed, true});
        Judge(PendingTwinSeeds(), seed, file.string() + ", twin " + twin.string(),
              CheckReloadOtherRoundTrip(file, twin, folder / "run"));
    }
}

// A save that writes every element anew from the host. A set narrower than its hole gives the
// host element only the set's width, about the hole's middle, so here every set is its hole's.
TEST_P(WallRoundTripProperty, WritingEveryElementAnewPutsItWhereTheFileHasIt) {
    for (std::uint32_t k = 0; k < kSeedsPerShard / 4; ++k) {
        const std::uint32_t seed = GetParam() * kSeedsPerShard + k + 1;
        const fs::path folder =
            FreshTestFolder("wall-written-anew", "seed-" + std::to_string(seed));
        WallFileOptions options{seed, false};
        options.setsOfHoleSize = true;
        const fs::path file = WriteFile(folder, "walls.ifc", options);
        Judge(PendingWrittenAnewSeeds(), seed, file.string(),
              CheckNoReloadingSave(file, folder / "run"));
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, WallRoundTripProperty, ::testing::Range(0u, kShards));

// The generated files are valid, and the first seeds between them hold every kind of door and
// window the generator writes.
TEST(WallRoundTripFiles, FilesCheckWithoutErrorsAndHoldEveryKindOfFilling) {
    constexpr std::uint32_t kSeeds = 40;
    const fs::path folder = FreshTestFolder("wall-round-trip-files", "check");
    const std::regex kClean("errors: 0,");
    std::string everything;
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        for (const bool twin : {false, true}) {
            const fs::path file = WriteFile(folder, "walls.ifc", {seed, twin});
            const ToolRun check = RunToolKeepingErrorsApart(
                std::string(LINTEL_BIN_DIR) + "/tectora check '" + file.string() + "'");
            EXPECT_TRUE(std::regex_search(check.out, kClean))
                << "seed " << seed << (twin ? " twin" : "") << ": " << check.out;
            if (!twin) everything += ReadFileText(file);
        }
    }
    for (const char* kind :
         {"=IFCDOOR(", "=IFCWINDOW(", "=IFCRELFILLSELEMENT(", "=IFCPROPERTYTYPEDEF(",
          "=IFCOCCURRENCEPROPERTYSET(", "=IFCFACETEDBREP("}) {
        EXPECT_NE(everything.find(kind), std::string::npos) << kind;
    }
}

}  // namespace
