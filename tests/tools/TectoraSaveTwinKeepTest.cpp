// Saved into a twin of the opened file ("Reload other IFC file") in which some elements were
// changed, every product the twin holds as the file has it keeps the twin's instance: the
// opening a deleted door left, the opening and door of a wall made higher, and their own records
// where they are placed relative to that wall or the wall's thickness changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

namespace tectora_save_twin_keep_test {

namespace {

const std::string kFixtures = std::string(LINTEL_TEST_DIR) + "/walls/fixtures/";

struct TwinCase {
    const char* twin;
    // What the twin changed, and what the save must keep of it.
    const char* why;
};

const TwinCase kTwins[] = {
    {"door-in-wall-door-deleted.ifc",
     "the door comes back in the empty opening it left, which keeps its instance"},
    {"door-in-wall-higher.ifc", "the wall gets its height back; its opening and door stay"},
};

class TwinsKeepUnedited : public ::testing::TestWithParam<TwinCase> {};

TEST_P(TwinsKeepUnedited, ProductsTheTwinHoldsAsTheFileHasThemKeepTheirInstances) {
    const TwinCase& c = GetParam();
    const std::string name = std::filesystem::path(c.twin).stem().string();
    const std::string fault =
        CheckReloadOtherRoundTrip(kFixtures + "door-in-wall.ifc", kFixtures + c.twin,
                                  FreshTestFolder("twin-keep", name), TwinKeep::kUneditedProducts);
    EXPECT_EQ(fault, "") << c.twin << ": " << c.why;
}

std::string TwinName(const ::testing::TestParamInfo<TwinCase>& info) {
    return FixtureCaseName(info.param.twin);
}

INSTANTIATE_TEST_SUITE_P(Twins, TwinsKeepUnedited, ::testing::ValuesIn(kTwins), TwinName);

// The opening the twin's deleted door left is filled again, not cut a second time beside it: the
// written file holds one opening, the twin's, and the door fills it.
TEST(TectoraSaveTwinKeepTest, ADeletedDoorFillsTheOpeningItLeft) {
    const std::filesystem::path folder = FreshTestFolder("twin-keep", "door-deleted-records");
    const std::string fault = CheckReloadOtherRoundTrip(kFixtures + "door-in-wall.ifc",
                                                        kFixtures + "door-in-wall-door-deleted.ifc",
                                                        folder, TwinKeep::kUneditedProducts);
    ASSERT_EQ(fault, "");
    // The written file, saved into itself once more by the check.
    const std::string written = ReadTextWithoutCr(folder / "out.ifc");
    std::size_t openings = 0;
    std::string fills;
    for (const auto& [number, record] : CanonicalRecords(written)) {
        if (record.find("=IFCOPENINGELEMENT(") != std::string::npos) ++openings;
        if (record.find("=IFCRELFILLSELEMENT(") != std::string::npos) fills = record;
    }
    EXPECT_EQ(openings, 1u) << written;
    EXPECT_NE(fills.find(",#5168,"), std::string::npos) << fills;
}

// The records a product holds of its own, as text: its record and every record it refers to,
// followed until another product or the spatial structure, which stand as their numbers.
std::string OwnRecords(const std::map<int, std::string>& records, int product) {
    static const std::regex kProductRecord(
        "^#[0-9]+=IFC(WALL|OPENINGELEMENT|DOOR|WINDOW|BUILDINGSTOREY|BUILDING|SITE|PROJECT)\\(");
    static const std::regex kReference("#([0-9]+)");
    std::string text;
    std::set<int> seen;
    std::vector<int> pending{product};
    while (!pending.empty()) {
        const int number = pending.back();
        pending.pop_back();
        const auto record = records.find(number);
        if (!seen.insert(number).second || record == records.end()) continue;
        if (number != product && std::regex_search(record->second, kProductRecord)) {
            text += "#" + std::to_string(number) + "\n";
            continue;
        }
        text += record->second + "\n";
        const std::string attributes = record->second.substr(record->second.find('='));
        for (std::sregex_iterator it(attributes.begin(), attributes.end(), kReference), end;
             it != end; ++it) {
            pending.push_back(std::stoi((*it)[1].str()));
        }
    }
    return text;
}

// The instance number of the product whose GlobalId this is; 0 when there is none.
int ProductNumber(const std::map<int, std::string>& records, const std::string& globalId) {
    for (const auto& [number, record] : records) {
        if (record.find("('" + globalId + "',") != std::string::npos) return number;
    }
    return 0;
}

struct PlacedInWallCase {
    const char* source;
    const char* twin;
    // The products placed relative to the wall the twin changed, and what the save must keep.
    std::vector<const char*> kept;
    const char* why;
};

const PlacedInWallCase kPlacedInWall[] = {
    {"door-in-wall-base-offset.ifc",
     "door-in-wall-base-offset-higher.ifc",
     {"Dm4tAad8U6DMa5lnbXZC", "RTWwmLZti7VDiWXDpWUo"},
     "the wall, whose profile holds its base offset, gets its height back in the placement it "
     "has; the opening placed relative to the wall and the door in it keep their records"},
    {"door-in-wall-beside-placement.ifc",
     "door-in-wall-beside-placement-higher.ifc",
     {"Dm4tAad8U6DMa5lnbXZC", "RTWwmLZti7VDiWXDpWUo"},
     "the wall's profile also holds its line 550 beside the placement: the new shape holds it "
     "there too, and the opening and the door keep their records"},
    {"door-in-wall-gable-beside-placement.ifc",
     "door-in-wall-gable-beside-placement-higher.ifc",
     {"Dm4tAad8U6DMa5lnbXZC", "RTWwmLZti7VDiWXDpWUo"},
     "the same wall clipped by a gable, which the file gives in the wall's placement: the wall "
     "keeps the placement with its gable there, and the opening and the door their records"},
    {"door-in-wall.ifc",
     "door-in-wall-thinner.ifc",
     {"Dm4tAad8U6DMa5lnbXZC", "RTWwmLZti7VDiWXDpWUo"},
     "the wall gets its thickness back, which moves its faces: the opening, cut from inside the "
     "wall, and the door, read on the wall as written, stay where they are and keep their "
     "records, the door its property sets"},
    {"door-in-wall.ifc",
     "door-in-wall-thicker.ifc",
     {"Dm4tAad8U6DMa5lnbXZC", "RTWwmLZti7VDiWXDpWUo"},
     "the same with the wall thicker in the twin"},
    {"door-in-wall-opening-on-wall.ifc",
     "door-in-wall-opening-on-wall-thicker.ifc",
     {"Dm4tAad8U6DMa5lnbXZC", "RTWwmLZti7VDiWXDpWUo"},
     "the same with the opening placed relative to the wall itself, not to its placement: the "
     "wall's new shape leaves the opening's and the door's records as they are"},
};

class PlacedInChangedWall : public ::testing::TestWithParam<PlacedInWallCase> {};

TEST_P(PlacedInChangedWall, KeepsItsOwnRecords) {
    const PlacedInWallCase& c = GetParam();
    const std::filesystem::path folder =
        FreshTestFolder("twin-keep", std::filesystem::path(c.twin).stem().string());
    ASSERT_EQ(CheckReloadOtherRoundTrip(kFixtures + c.source, kFixtures + c.twin, folder), "")
        << c.twin;
    const std::map<int, std::string> twin = CanonicalRecords(ReadTextWithoutCr(kFixtures + c.twin));
    // Written into the other file, and saved into itself once more by the check.
    const std::map<int, std::string> written =
        CanonicalRecords(ReadTextWithoutCr(folder / "out.ifc"));
    for (const char* product : c.kept) {
        const int number = ProductNumber(twin, product);
        ASSERT_NE(number, 0) << product;
        EXPECT_EQ(OwnRecords(written, number), OwnRecords(twin, number))
            << c.twin << ", " << product << ": " << c.why;
    }
}

std::string PlacedInWallName(const ::testing::TestParamInfo<PlacedInWallCase>& info) {
    return FixtureCaseName(info.param.twin);
}

INSTANTIATE_TEST_SUITE_P(Twins, PlacedInChangedWall, ::testing::ValuesIn(kPlacedInWall),
                         PlacedInWallName);

}  // namespace

}  // namespace tectora_save_twin_keep_test
