// The round trip of generated files of walls, holes, doors and windows: for every seed, the file
// opened, saved into a new file and twice into itself (and, for the twin, saved into a twin edited
// elsewhere) keeps its walls, holes, doors and windows where they are. A failing seed names its
// file, which stays in the test folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/RoundTripWallFiles.h"
#include "tests/tools/SavedFileText.h"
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
    static const std::map<std::uint32_t, const char*> pending = {
        {24,
         "a door carried across a curved wall whose placement the save replaces, its leaf placed "
         "in the wall at another reveal, reopens 1.7e-11 m along the wall: the leaf is placed "
         "where the host has it only after the carry is weighed, so the carry is not slid"},
    };
    return pending;
}

// Seeds whose elements written anew do not all stand where the file has them yet; the same rule.
const std::map<std::uint32_t, const char*>& PendingWrittenAnewSeeds() {
    static const std::map<std::uint32_t, const char*> pending = {};
    return pending;
}

// Seeds whose file rounded to fewer decimals does not open or save as the file does yet; the
// same rule.
const std::map<std::uint32_t, const char*>& PendingRoundedSeeds() {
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

// The summary of the file's open; none when it does not open.
std::optional<ProjectSummary> OpenSummary(const fs::path& file, const fs::path& folder) {
    const fs::path json = folder / (file.stem().string() + ".json");
    const ToolRun run = RunToolKeepingErrorsApart(
        std::string(LINTEL_BIN_DIR) + "/tectora open '" + file.string() + "' --json '" +
        json.string() + "' --options-folder '" + (folder / "options").string() +
        "' --library-folder '" + (folder / "parts").string() + "'");
    if (run.exitCode != 0) return std::nullopt;
    const nlohmann::json dump = nlohmann::json::parse(ReadFileText(json), nullptr, false);
    if (dump.is_discarded()) return std::nullopt;
    return SummaryOfDump(dump);
}

// "" when the rounded open holds the walls of the exact one, each as long, as thick and as high,
// and their doors and windows of the same sizes at the same places, within 0.1 mm, and each
// wall's ends where the exact open has them within the rounding of the file: `step` (metres,
// one unit of the last decimal written in the file's unit) at its placement's origin, and the
// rounding of its direction over its length; a join moves an end with both walls' roundings.
std::string RoundedOpenDifference(const ProjectSummary& exact, const ProjectSummary& rounded,
                                  double step, double directionStep) {
    // Two values each rounded to four decimals of a metre lie up to 1e-4 apart.
    constexpr double kRounding = 1e-4 + 1e-9;
    if (exact.counts != rounded.counts) return "other element counts";
    for (const auto& [id, element] : exact.elements) {
        const auto other = rounded.elements.find(id);
        if (other == rounded.elements.end()) return id + " is missing";
        const auto& [label, values] = element;
        const auto& later = other->second.second;
        if (label != other->second.first || values.size() != later.size()) {
            return id + " is another " + other->second.first;
        }
        std::vector<double> mine = values, theirs = later;
        if (label == "wall" && values.size() >= 4) {
            // A wall's ends move with its rounded placement; its length and sizes stay.
            const auto length = [](const std::vector<double>& v) {
                return std::hypot(v[2] - v[0], v[3] - v[1]);
            };
            const double reach = length(values);
            const double endTolerance = 4.0 * (step + reach * directionStep) + 1e-9;
            for (std::size_t k = 0; k < 4; ++k) {
                if (std::fabs(values[k] - later[k]) > endTolerance) {
                    return label + " " + id + ": end value " + std::to_string(k) + " " +
                           std::to_string(values[k]) + " -> " + std::to_string(later[k]);
                }
            }
            mine.erase(mine.begin(), mine.begin() + 4);
            theirs.erase(theirs.begin(), theirs.begin() + 4);
            mine.push_back(length(values));
            theirs.push_back(length(later));
        }
        for (std::size_t k = 0; k < mine.size(); ++k) {
            if (std::fabs(mine[k] - theirs[k]) > kRounding) {
                return label + " " + id + ": value " + std::to_string(k) + " " +
                       std::to_string(mine[k]) + " -> " + std::to_string(theirs[k]);
            }
        }
    }
    return "";
}

// "" when a save of the unchanged project into its own file, a copy of the source, touches
// none of the source's products, else the first one touched.
std::string HeldSaveTouched(const fs::path& source, const fs::path& folder) {
    const fs::path held = folder / ("held-" + source.filename().string());
    fs::copy_file(source, held, fs::copy_options::overwrite_existing);
    const ToolRun run = RunToolKeepingErrorsApart(
        std::string(LINTEL_BIN_DIR) + "/tectora open '" + held.string() + "' --save '" +
        held.string() + "' --method 5 --options-folder '" + (folder / "options").string() +
        "' --library-folder '" + (folder / "parts").string() + "'");
    if (run.exitCode != 0) return "the save into the held file failed";
    return ProductsTouched(ResolvedProducts(CanonicalRecords(ReadTextWithoutCr(source))),
                           ResolvedProducts(CanonicalRecords(ReadTextWithoutCr(held))));
}

// The file with every point and direction rounded to 4 and to 6 decimals in its own unit opens
// to the walls, joins, doors and windows of the file as drawn, and its save into itself touches
// none of its products.
TEST_P(WallRoundTripProperty, RoundedPointsAndDirectionsOpenAndSaveAsDrawn) {
    for (std::uint32_t k = 0; k < std::max(1u, kSeedsPerShard / 10); ++k) {
        const std::uint32_t seed = GetParam() * kSeedsPerShard + k + 1;
        const fs::path folder = FreshTestFolder("wall-rounded", "seed-" + std::to_string(seed));
        WallFileOptions options{seed, false};
        options.joints = true;
        const fs::path file = WriteFile(folder, "walls.ifc", options);
        const std::optional<ProjectSummary> exact = OpenSummary(file, folder);
        if (!exact) {
            Judge(PendingRoundedSeeds(), seed, file.string(), "the file does not open");
            continue;
        }
        std::string fault;
        std::string files = file.string();
        for (const int decimals : {4, 6}) {
            options.roundedDecimals = decimals;
            const fs::path rounded =
                WriteFile(folder, "rounded-" + std::to_string(decimals) + ".ifc", options);
            files += ", " + rounded.filename().string();
            const std::optional<ProjectSummary> summary = OpenSummary(rounded, folder);
            const double metresPerUnit =
                ReadFileText(rounded).find(".MILLI.,.METRE.") != std::string::npos ? 1e-3 : 1.0;
            const double decimalStep = std::pow(10.0, -decimals);
            fault = summary ? RoundedOpenDifference(*exact, *summary, decimalStep * metresPerUnit,
                                                    decimalStep)
                            : "it does not open";
            if (fault.empty()) fault = HeldSaveTouched(rounded, folder);
            if (!fault.empty()) {
                fault = std::to_string(decimals) + " decimals: " + fault;
                break;
            }
        }
        Judge(PendingRoundedSeeds(), seed, files, fault);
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
