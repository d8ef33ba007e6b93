// Tests of the openings that reading a wall makes no host element of, as a synchronize asks.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/geometry/GeometryTestSupport.h"
#include "walls/CXWall.h"

namespace {

struct SkipCase {
    const char* fixture;
    std::uint32_t wall;
    std::vector<std::uint32_t> skipped;
};

// The answer agrees with what reading the wall takes: an opening filled only by a column is
// skipped, one holding a door next to a column is not, nor are a window's and a plain hole's.
TEST(OpeningsReadingSkipsTest, NamesTheOpeningsReadingTheWallMakesNothingOf) {
    const SkipCase cases[] = {
        {"skipped-opening.ifc", 33, {56}},
        {"filler-trouble.ifc", 29, {}},
    };
    for (const SkipCase& c : cases) {
        SCOPED_TRACE(c.fixture);
        FixtureModel model(c.fixture, "walls");
        ASSERT_TRUE(model.Started());
        const IFC_Wall_Hnd wallHnd = model.Get<IFC_Wall_Hnd>(c.wall);
        std::vector<std::uint32_t> skipped;
        for (const IFC_Instance* opening : OpeningsReadingSkips(wallHnd)) {
            skipped.push_back(IFC_Hnd(const_cast<IFC_Instance*>(opening)).GetNumber());
        }
        EXPECT_EQ(skipped, c.skipped);
        CXWall wall(wallHnd, 1, 1.0, 1.0);
        ASSERT_EQ(wall.IsSimple, 1);
        wall.ReadOpenings();
        const std::int32_t made = wall.openings.Count() + wall.doors.Count() + wall.windows.Count();
        EXPECT_EQ(static_cast<std::size_t>(made) + skipped.size(),
                  wallHnd.GetHasOpenings().Count());
    }
}

}  // namespace
