// Every fixture that opens survives open, save into a new file and two saves into itself: the
// same elements, GlobalIds and geometry, no GlobalId twice, no new check error, no lost wall
// connection and no growth from the second save of the unchanged project.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/tools/RoundTripInvariant.h"
#include "tests/tools/ToolRun.h"

namespace {

// Fixtures below tests/, and the example.
const char* const kFixtures[] = {
    "../examples/house.ifc",
    "brep/fixtures/bounding-boxes.ifc",
    "brep/fixtures/faceted-breps.ifc",
    "brep/fixtures/host-round-trip.ifc",
    "exchange/fixtures/app-third-in-registry.ifc",
    "exchange/fixtures/door-type-sets.ifc",
    "exchange/fixtures/element-params-long-texts.ifc",
    "exchange/fixtures/exchange-base.ifc",
    "exchange/fixtures/placed/site-building-turned-column.ifc",
    "exchange/fixtures/placed/space-storey-moved.ifc",
    "exchange/fixtures/placed/two-buildings-columns.ifc",
    "exchange/fixtures/placed/two-buildings-one-level-moved.ifc",
    "exchange/fixtures/placed/two-buildings-one-level.ifc",
    "exchange/fixtures/placed/two-buildings-raised-apart.ifc",
    "exchange/fixtures/role0-team.ifc",
    "exchange/fixtures/site-brep.ifc",
    "exchange/fixtures/site-mesh.ifc",
    "exchange/fixtures/space-brep.ifc",
    "exchange/fixtures/space-extruded.ifc",
    "exchange/fixtures/space-wall-along.ifc",
    "exchange/fixtures/two-buildings.ifc",
    "exchange/fixtures/two-projects.ifc",
    "exchange/fixtures/two-sites.ifc",
    "exchange/fixtures/two-storeys.ifc",
    "exchange/fixtures/wide-texts.ifc",
    "exchange/fixtures/window-long-type-descriptor.ifc",
    "extrusions/fixtures/extrusion-shapes.ifc",
    "extrusions/fixtures/extrusions-metres.ifc",
    "extrusions/fixtures/extrusions-twin.ifc",
    "extrusions/fixtures/extrusions.ifc",
    "extrusions/fixtures/floor-drawn-down.ifc",
    "extrusions/fixtures/floor-pointing-down-twin.ifc",
    "extrusions/fixtures/floor-pointing-down.ifc",
    "extrusions/fixtures/objects.ifc",
    "extrusions/fixtures/placed/builtin-building-lowered.ifc",
    "extrusions/fixtures/placed/builtin-building-raised.ifc",
    "extrusions/fixtures/placed/builtin-storey-moved.ifc",
    "extrusions/fixtures/placed/storey-elevation-disagrees.ifc",
    "extrusions/fixtures/raised/beam-building-raised.ifc",
    "extrusions/fixtures/raised/column-both-raised.ifc",
    "extrusions/fixtures/raised/column-building-raised.ifc",
    "extrusions/fixtures/raised/column-elevation-disagrees.ifc",
    "extrusions/fixtures/raised/floor-building-raised.ifc",
    "extrusions/fixtures/raised/furniture-building-raised.ifc",
    "extrusions/fixtures/raised/mesh-building-raised.ifc",
    "extrusions/fixtures/raised/roof-building-raised.ifc",
    "extrusions/fixtures/raised/space-building-raised.ifc",
    "extrusions/fixtures/raised/wall-building-raised.ifc",
    "extrusions/fixtures/roofs/roof-drawn-down.ifc",
    "extrusions/fixtures/roofs/sloped-roof-brep.ifc",
    "extrusions/fixtures/roofs/sloped-roof-extruded-down.ifc",
    "extrusions/fixtures/roofs/sloped-roof-extruded-up.ifc",
    "extrusions/fixtures/segment-frames-twin.ifc",
    "extrusions/fixtures/segment-frames.ifc",
    "extrusions/fixtures/segment-writers.ifc",
    "extrusions/fixtures/slabs-roofs-metres.ifc",
    "extrusions/fixtures/slabs-roofs-twin.ifc",
    "extrusions/fixtures/slabs-roofs.ifc",
    "extrusions/fixtures/spaces.ifc",
    "extrusions/fixtures/twin-round-spaces.ifc",
    "extrusions/fixtures/unmade-shapes.ifc",
    "geometry/fixtures/half-spaces.ifc",
    "geometry/fixtures/placement-cycle.ifc",
    "geometry/fixtures/placement-relto.ifc",
    "geometry/fixtures/placing-millimetre.ifc",
    "geometry/fixtures/point-readers.ifc",
    "geometry/fixtures/shape-representations.ifc",
    "grids/fixtures/grid-axis.ifc",
    "grids/fixtures/grid-building-raised.ifc",
    "grids/fixtures/grid-bad.ifc",
    "grids/fixtures/grid-interval.ifc",
    "grids/fixtures/grid-metres.ifc",
    "grids/fixtures/grid-moved.ifc",
    "grids/fixtures/grid-site-moved.ifc",
    "grids/fixtures/grid-storey-turned.ifc",
    "grids/fixtures/grid-unset-axis.ifc",
    "grids/fixtures/grid.ifc",
    "schema/fixtures/accented_name.ifc",
    "schema/fixtures/user_defined_unset_patterns.ifc",
    "schema/fixtures/wall_without_parameters.ifc",
    "tools/fixtures/save_new.ifc",
    "tools/fixtures/storeys-one-level.ifc",
    "tools/fixtures/storeys-one-level-unmade.ifc",
    "tools/fixtures/structure.ifc",
    "tools/fixtures/unmade-beside-column.ifc",
    "walls/fixtures/base-offset-placement.ifc",
    "walls/fixtures/base-offset-profile-moved-storey.ifc",
    "walls/fixtures/base-offset-profile.ifc",
    "walls/fixtures/base-offset-segment.ifc",
    "walls/fixtures/brep-box-moved-storey.ifc",
    "walls/fixtures/brep-door.ifc",
    "walls/fixtures/brep-leaf-turned-in-wall.ifc",
    "walls/fixtures/centred-doors.ifc",
    "walls/fixtures/connections.ifc",
    "walls/fixtures/curved-brep-leaves.ifc",
    "walls/fixtures/curved-clockwise.ifc",
    "walls/fixtures/curved-counter-clockwise.ifc",
    "walls/fixtures/curved-door-leaf-in-wall-clockwise.ifc",
    "walls/fixtures/curved-door-leaf-in-wall-counter-clockwise.ifc",
    "walls/fixtures/curved-downward-axis-negative.ifc",
    "walls/fixtures/curved-downward-axis.ifc",
    "walls/fixtures/curved-far-turned.ifc",
    "walls/fixtures/curved-wall-window-raised.ifc",
    "walls/fixtures/curved-wall-window.ifc",
    "walls/fixtures/degenerate-walls.ifc",
    "walls/fixtures/door-choices.ifc",
    "walls/fixtures/door-psets.ifc",
    "walls/fixtures/doors-windows-twin.ifc",
    "walls/fixtures/doors-windows.ifc",
    "walls/fixtures/extruded-leaves.ifc",
    "walls/fixtures/filler-trouble.ifc",
    "walls/fixtures/hole-starts/at-first-narrow.ifc",
    "walls/fixtures/hole-starts/at-first-set.ifc",
    "walls/fixtures/hole-starts/at-second-narrow.ifc",
    "walls/fixtures/hole-starts/at-second-set.ifc",
    "walls/fixtures/hole-starts/before-first-narrow.ifc",
    "walls/fixtures/hole-starts/before-first-set.ifc",
    "walls/fixtures/hole-starts/before-second-narrow.ifc",
    "walls/fixtures/hole-starts/before-second-set.ifc",
    "walls/fixtures/hole-starts/empty-inside.ifc",
    "walls/fixtures/hole-starts/inside-first-narrow.ifc",
    "walls/fixtures/hole-starts/inside-first-set.ifc",
    "walls/fixtures/hole-starts/inside-second-narrow.ifc",
    "walls/fixtures/hole-starts/inside-second-set.ifc",
    "walls/fixtures/hole-starts/outward-first.ifc",
    "walls/fixtures/hole-starts/outward-second.ifc",
    "walls/fixtures/hole-starts/outward-turned-first.ifc",
    "walls/fixtures/hole-starts/outward-turned-second.ifc",
    "walls/fixtures/hole-starts/turned-first.ifc",
    "walls/fixtures/hole-starts/turned-second.ifc",
    "walls/fixtures/hole-starts/window-profile.ifc",
    "walls/fixtures/inset-brep-leaves.ifc",
    "walls/fixtures/joined-off-centre-gap.ifc",
    "walls/fixtures/joined-off-centre.ifc",
    "walls/fixtures/moved-storey-walls.ifc",
    "walls/fixtures/narrow-fillings-placement.ifc",
    "walls/fixtures/narrow-fillings-segment.ifc",
    "walls/fixtures/nine-layers.ifc",
    "walls/fixtures/openings.ifc",
    "walls/fixtures/pentagon-moved-storey.ifc",
    "walls/fixtures/pentagon-wall.ifc",
    "walls/fixtures/profile-position.ifc",
    "walls/fixtures/raised-storey-walls-twin.ifc",
    "walls/fixtures/raised-storey-walls.ifc",
    "walls/fixtures/round-trip-sets.ifc",
    "walls/fixtures/skipped-opening.ifc",
    "walls/fixtures/wall-shapes.ifc",
    "walls/fixtures/walls-bare-sets.ifc",
    "walls/fixtures/walls-twin.ifc",
    "walls/fixtures/walls.ifc",
    // Kept after the others, so that the sanitizers' every fourth stays the same fixtures.
    "walls/fixtures/layers-offset.ifc",
    "walls/fixtures/t-off3e-5.ifc",
    "walls/fixtures/x-joint-window-layers.ifc",
    "walls/fixtures/x-joint.ifc",
    // A desk the site holds beside its building, whose storeys stand above the host's level 0.
    "walls/fixtures/twin-openings/in-leaf-along-159mm.ifc",
};

// Fixtures whose round trip does not hold yet, with what breaks. A pending fixture that holds
// fails the test, so that the list only ever shrinks.
const std::map<std::string, std::string>& Pending() {
    static const std::map<std::string, std::string> pending = {};
    return pending;
}

class SaveRoundTripTable : public ::testing::TestWithParam<const char*> {};

TEST_P(SaveRoundTripTable, OpenSaveOpenKeepsTheProject) {
    const std::string fixture = GetParam();
    const std::string name = std::filesystem::path(fixture).stem().string();
    const std::string fault =
        CheckSaveRoundTrip(std::string(LINTEL_TEST_DIR) + "/" + fixture,
                           FreshTestFolder("save-round-trip", name));
    const auto pending = Pending().find(fixture);
    if (pending == Pending().end()) {
        EXPECT_EQ(fault, "") << fixture;
    } else if (fault.empty()) {
        ADD_FAILURE() << fixture << " now holds: take it off the pending list";
    } else {
        GTEST_SKIP() << "pending (" << pending->second << "): " << fault;
    }
}

std::string FixtureName(const ::testing::TestParamInfo<const char*>& info) {
    std::string name = std::filesystem::path(info.param).stem().string();
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// The fixtures a table runs. Built for use, both tables run every fixture. Under the sanitizers,
// whose runs of the host cost many times more, each fixture runs through one table of the two:
// the round trip takes every other fixture, and the save writing every element anew the rest.
std::vector<const char*> FixturesOfTable(std::size_t table) {
#ifdef LINTEL_SANITIZE
    constexpr std::size_t kTables = 2;
#else
    constexpr std::size_t kTables = 1;
    table = 0;
#endif
    std::vector<const char*> fixtures;
    for (std::size_t k = table; k < std::size(kFixtures); k += kTables) {
        fixtures.push_back(kFixtures[k]);
    }
    return fixtures;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SaveRoundTripTable, ::testing::ValuesIn(FixturesOfTable(0)),
                         FixtureName);

// Leaves whose frame the host does not hold, so that a save writing every element anew cannot
// frame them where the file does.
constexpr char kNarrowedBySet[] =
    "a set narrower than the hole gives the host element the set's width about the hole's "
    "middle, so the leaf written anew is framed at that width's jamb";
constexpr char kOutwardSwing[] =
    "a set that swings the door outward turns the host door's opening side over: the host holds "
    "one side for both the file's turned frame and its outward swing, its part keeping no outward "
    "flag, so the door written anew is framed from the other jamb, turned, opening inward, the "
    "leaf where it stood";
constexpr char kLeafAwayFromHole[] =
    "the leaf is framed along the wall away from its hole: the host element stands in its hole "
    "and takes from the leaf only its depth in the wall and its side, so the leaf written anew is "
    "framed at the hole's jamb";
constexpr char kLeafOutsideCurvedWall[] =
    "the leaf stands outside the curved wall, at the start of a hole cut from beyond its face: "
    "the host's reveal runs only across the wall, so the leaf written anew stands at the face";

struct LostLeaves {
    std::set<std::string> leaves;
    const char* reason;
};

// Fixtures with such leaves: the rest of their save must hold, and each of the leaves must stand
// elsewhere, so that one which starts to hold is noticed and taken off the list.
const std::map<std::string, LostLeaves>& LostLeafFrames() {
    static const std::map<std::string, LostLeaves> lost = {
        {"walls/fixtures/curved-clockwise.ifc", {{"0LayoutDoor000000143"}, kLeafOutsideCurvedWall}},
        {"walls/fixtures/curved-counter-clockwise.ifc",
         {{"0LayoutDoor000000143"}, kLeafOutsideCurvedWall}},
        {"walls/fixtures/curved-downward-axis-negative.ifc",
         {{"0LayoutDoor000000143"}, kLeafOutsideCurvedWall}},
        {"walls/fixtures/curved-downward-axis.ifc",
         {{"0LayoutDoor000000143"}, kLeafOutsideCurvedWall}},
        {"walls/fixtures/doors-windows-twin.ifc", {{"0DoorsD2000000000166"}, kOutwardSwing}},
        {"walls/fixtures/doors-windows.ifc", {{"0DoorsD2000000000166"}, kOutwardSwing}},
        {"walls/fixtures/extruded-leaves.ifc", {{"0FillW00000000000223"}, kLeafAwayFromHole}},
        {"walls/fixtures/hole-starts/at-first-narrow.ifc",
         {{"0SAFNLeaf00000000074"}, kNarrowedBySet}},
        {"walls/fixtures/hole-starts/at-second-narrow.ifc",
         {{"0SASNLeaf00000000074"}, kNarrowedBySet}},
        {"walls/fixtures/hole-starts/before-first-narrow.ifc",
         {{"0SBFNLeaf00000000074"}, kNarrowedBySet}},
        {"walls/fixtures/hole-starts/before-second-narrow.ifc",
         {{"0SBSNLeaf00000000074"}, kNarrowedBySet}},
        {"walls/fixtures/hole-starts/inside-first-narrow.ifc",
         {{"0SIFNLeaf00000000074"}, kNarrowedBySet}},
        {"walls/fixtures/hole-starts/inside-second-narrow.ifc",
         {{"0SISNLeaf00000000074"}, kNarrowedBySet}},
        {"walls/fixtures/hole-starts/outward-first.ifc", {{"0OAFELeaf00000000074"}, kOutwardSwing}},
        {"walls/fixtures/hole-starts/outward-second.ifc",
         {{"0OASELeaf00000000074"}, kOutwardSwing}},
        {"walls/fixtures/hole-starts/outward-turned-first.ifc",
         {{"0OTFLeaf000000000074"}, kOutwardSwing}},
        {"walls/fixtures/hole-starts/outward-turned-second.ifc",
         {{"0OTSLeaf000000000074"}, kOutwardSwing}},
        {"walls/fixtures/narrow-fillings-placement.ifc",
         {{"0FillD00000000000223", "0FillW00000000000123"}, kNarrowedBySet}},
        {"walls/fixtures/narrow-fillings-segment.ifc",
         {{"0FillD00000000000223", "0FillW00000000000123"}, kNarrowedBySet}},
        {"walls/fixtures/profile-position.ifc", {{"0FillW00000000000123"}, kLeafAwayFromHole}},
        {"walls/fixtures/twin-openings/in-leaf-along-159mm.ifc",
         {{"aUqS0gNtD6afqDU07oom", "yc8_rpfnhbjXTDR_96DE"}, kLeafAwayFromHole}},
    };
    return lost;
}

// Fixtures whose save writing every element anew does not hold yet, with what breaks; the same
// rule as the round trip's list.
const std::map<std::string, std::string>& PendingWrittenAnew() {
    static const std::map<std::string, std::string> pending = {
        {"walls/fixtures/wall-shapes.ifc",
         "eleven walls whose GlobalIds are too long share the one the host cuts them to: written "
         "anew, all but the first take new ones"},
    };
    return pending;
}

// A save that writes every element anew from the host ("No Reloading") puts each where the file
// has it, in the shape the file gives it, and loses none of them, none of their GlobalIds and no
// wall connection.
class NoReloadingSaveTable : public ::testing::TestWithParam<const char*> {};

TEST_P(NoReloadingSaveTable, EveryElementWrittenAnewStandsWhereTheSourceHasIt) {
    const std::string fixture = GetParam();
    const std::string name = std::filesystem::path(fixture).stem().string();
    const auto lost = LostLeafFrames().find(fixture);
    const bool hasLost = lost != LostLeafFrames().end();
    const std::string fault = CheckNoReloadingSave(
        std::string(LINTEL_TEST_DIR) + "/" + fixture, FreshTestFolder("no-reloading-save", name),
        hasLost ? lost->second.leaves : std::set<std::string>{});
    const std::string why =
        hasLost ? std::string(" (its leaves: ") + lost->second.reason + ")" : "";
    const auto pending = PendingWrittenAnew().find(fixture);
    if (pending == PendingWrittenAnew().end()) {
        EXPECT_EQ(fault, "") << fixture << why;
    } else if (fault.empty()) {
        ADD_FAILURE() << fixture << " now holds: take it off the pending list";
    } else {
        GTEST_SKIP() << "pending (" << pending->second << "): " << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, NoReloadingSaveTable, ::testing::ValuesIn(FixturesOfTable(1)),
                         FixtureName);

}  // namespace
