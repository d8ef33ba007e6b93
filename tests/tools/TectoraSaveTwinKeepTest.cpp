// Saved into a twin of the opened file ("Reload other IFC file") in which some elements were
// changed, every product the twin holds as the file has it keeps the twin's instance: the
// opening a deleted door left, the opening and door of a wall made higher.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/SavedFileText.h"
#include "tests/tools/ToolRun.h"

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
    std::string name = std::filesystem::path(info.param.twin).stem().string();
    for (char& c : name) {
        if (c == '-') c = '_';
    }
    return name;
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

}  // namespace
