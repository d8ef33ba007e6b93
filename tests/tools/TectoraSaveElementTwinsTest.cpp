// Elements other than walls saved by "Reload other IFC file" into an edited twin of their file:
// what the twin holds as the file does keeps the twin's instance, what the twin holds elsewhere
// comes back where the host has it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/tools/RoundTripInvariant.h"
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
    // Slabs written anew around the openings the twin holds as the file does: a floor whose
    // outline moved keeps its three openings (one in the floor's own placement, one round), a
    // flat roof slab whose outline moved keeps its one, and a floor whose outline and first
    // opening moved keeps the other, the moved one written where the host has its hole.
    {"twin-slab-holes.ifc", "twin-slab-holes-twin.ifc"},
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
    std::string name = std::filesystem::path(info.param.source).stem().string();
    for (char& c : name) {
        if (c == '-') c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Twins, ElementTwins, ::testing::ValuesIn(kTwins), TwinName);

}  // namespace
