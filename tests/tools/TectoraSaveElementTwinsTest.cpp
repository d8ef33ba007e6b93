// Elements other than walls saved by "Reload other IFC file" into an edited twin of their file:
// what the twin holds as the file does keeps the twin's instance, what the twin holds elsewhere
// comes back where the host has it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/SaveRoundTrip.h"
#include "tests/tools/ToolRun.h"

namespace {

const std::string kFixtures = std::string(LINTEL_TEST_DIR) + "/extrusions/fixtures/";

struct TwinCase {
    const char* source;
    const char* twin;
};

const TwinCase kTwins[] = {
    // On a moved and turned storey: a floor whose square hole is cut by an opening, and a roof
    // leaning down from its profile, both as the file has them; a floor drawn down with its
    // outline shifted, a roof leaning down moved along x, and a floor with two holes deleted.
    {"twin-slabs.ifc", "twin-slabs-twin.ifc"},
    // A site raised and turned, its shape a terrain the host holds as a mesh.
    {"twin-site-mesh.ifc", "twin-site-mesh-twin.ifc"},
    // Floors pointing down, each moved 2 along x in the twin.
    {"floor-pointing-down.ifc", "floor-pointing-down-twin.ifc"},
    // On a moved and turned storey: a hexagonal built-in turned, a box built-in moved and a
    // hexagonal proxy turned; each keeps its instance, placed where the host has it.
    {"twin-builtins.ifc", "twin-builtins-moved.ifc"},
    // Slabs written anew around the openings the twin holds as the file does: a floor whose
    // outline moved keeps its three openings (one in the floor's own placement, one round), a
    // flat roof slab whose outline moved keeps its one, and a floor whose outline and first
    // opening moved keeps the other, the moved one written where the host has its hole.
    {"twin-slab-holes.ifc", "twin-slab-holes-twin.ifc"},
    // Two round spaces, one moved and one turned in the twin: each comes back placed so that
    // its outline begins at the corner the host has first, not a quarter turn off.
    {"twin-round-spaces.ifc", "twin-round-spaces-twin.ifc"},
};

class ElementTwins : public ::testing::TestWithParam<TwinCase> {};

TEST_P(ElementTwins, UneditedElementsKeepTheTwinsInstancesAndEditedOnesComeBack) {
    const TwinCase& c = GetParam();
    const std::string name = std::filesystem::path(c.source).stem().string();
    const std::string fault = CheckReloadOtherRoundTrip(
        kFixtures + c.source, kFixtures + c.twin, FreshTestFolder("element-twins", "twin-" + name),
        TwinKeep::kUneditedProducts);
    EXPECT_EQ(fault, "") << c.source;
}

std::string TwinName(const ::testing::TestParamInfo<TwinCase>& info) {
    return FixtureCaseName(info.param.source);
}

INSTANTIATE_TEST_SUITE_P(Twins, ElementTwins, ::testing::ValuesIn(kTwins), TwinName);

class BuiltInTwinSave : public SaveRoundTripTest {
protected:
    BuiltInTwinSave() : SaveRoundTripTest("builtin-twin", "extrusions/fixtures") {}
};

// A built-in the twin deleted is written as a proxy under its GlobalId with the body the host
// holds: a new project made of the written file holds the object where the source's open has
// it, of a part with the same body (each open with a library folder of its own, so that the
// written proxy's body, not a part made before, gives the part). The part lists the body's
// numbers in the order its faces were written, so they compare as a sorted list.
TEST_F(BuiltInTwinSave, ABuiltInTheTwinDeletedComesBackWithItsBody) {
    const ToolRun run = OpenAndSave("twin-builtins.ifc", kReloadOther, "twin-builtins-twin.ifc");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string id = "0TwinBuiltIns0000902";
    EXPECT_NE(Written().find("IFCPROXY ('" + id + "'"), std::string::npos);
    const ProjectSummary source = SummaryOfDump(OpenedDump("twin-builtins.ifc", "source-parts"));
    const ProjectSummary written = SummaryOfDump(OpenedDump("out.ifc", "written-parts"));
    ASSERT_EQ(source.elements.count(id), 1u);
    ASSERT_EQ(written.elements.count(id), 1u);
    // The frame (x, y, level, angle), then the numbers of the part's body.
    constexpr std::size_t kFrameValues = 4;
    std::vector<double> before = source.elements.at(id).second;
    std::vector<double> after = written.elements.at(id).second;
    ASSERT_EQ(after.size(), before.size());
    ASSERT_GT(before.size(), kFrameValues);
    std::sort(before.begin() + kFrameValues, before.end());
    std::sort(after.begin() + kFrameValues, after.end());
    for (std::size_t k = 0; k < before.size(); ++k) EXPECT_NEAR(after[k], before[k], 1e-6) << k;
}

}  // namespace
