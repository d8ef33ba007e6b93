// End-to-end saves that write every element anew ("No Reloading") of projects holding elements of
// no extent along a side: a column of no height or width, a beam of no length, a table of no
// depth, a wall of no length with its door and window. Each is written flat, as its file holds it,
// comes back from the written file as the source's open has it, and leaves nothing behind that
// no instance refers to.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/ToolRun.h"

namespace {

struct NoExtentCase {
    const char* fixture;  // below the tests
    // The doors and windows whose frame the host does not hold (see lostReason).
    std::set<std::string> lostLeaves;
};

// A wall of no length gives the host no direction along it: its door and window keep their
// place along the wall, but a wall written anew runs along the storey's X axis, so they stand
// elsewhere in the world than the file frames them.
const NoExtentCase kCases[] = {
    {"tools/fixtures/save/column-height-0.ifc", {}},
    {"tools/fixtures/save/column-width-0.ifc", {}},
    {"tools/fixtures/save/beam-length-0.ifc", {}},
    {"tools/fixtures/save/furniture-depth-0.ifc", {}},
    {"tools/fixtures/save/wall-length-0.ifc", {"3hExampleHouse000036", "3hExampleHouse000044"}},
    // Ten tables of extruded solids, one of them a rectangle of no depth.
    {"brep/fixtures/extruded-prisms.ifc", {}},
};

class TectoraSaveNoExtent : public ::testing::TestWithParam<NoExtentCase> {};

TEST_P(TectoraSaveNoExtent, NoReloadingWritesAnElementOfNoExtentFlatAndLosesNone) {
    const NoExtentCase& c = GetParam();
    const std::string fault =
        CheckNoReloadingSave(std::string(LINTEL_TEST_DIR) + "/" + c.fixture,
                             FreshTestFolder("save-no-extent", FixtureCaseName(c.fixture)),
                             c.lostLeaves);
    EXPECT_EQ(fault, "") << c.fixture;
}

std::string CaseName(const ::testing::TestParamInfo<NoExtentCase>& info) {
    return FixtureCaseName(info.param.fixture);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TectoraSaveNoExtent, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
