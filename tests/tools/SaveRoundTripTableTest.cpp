// Every fixture that opens survives open, save into a new file and two saves into itself: the
// same elements, GlobalIds and geometry, no GlobalId twice, no new check error, no lost wall
// connection and no growth from the second save of the unchanged project.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <string>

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
    "tools/fixtures/cut_short.ifc",
    "tools/fixtures/no_data_section.ifc",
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
    "walls/fixtures/curved-downward-axis-negative.ifc",
    "walls/fixtures/curved-downward-axis.ifc",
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

INSTANTIATE_TEST_SUITE_P(Fixtures, SaveRoundTripTable, ::testing::ValuesIn(kFixtures),
                         FixtureName);

// Layouts whose elements other than walls stand away from the world's origin (a moved or turned
// site or storey, a raised or lowered building, a site and building moved, turned and raised
// together, storeys of two buildings at one level or apart), a space along whose edge a wall
// ends, a window in a curved wall, leaves of B-rep bodies standing inside straight and curved
// walls, turned against their openings or not, a site shaped as an object or a terrain mesh,
// objects of kinds without an export of their own, walls without height or of a vanishing chord,
// and walls joined where their lines beside their bodies meet: a save that writes every element
// anew from the host puts each where the source has it, in the shape the source gives it, and
// keeps every join.
const char* const kNoReloadingFixtures[] = {
    "exchange/fixtures/placed/site-building-turned-column.ifc",
    "exchange/fixtures/placed/two-buildings-columns.ifc",
    "exchange/fixtures/placed/two-buildings-one-level.ifc",
    "exchange/fixtures/placed/two-buildings-raised-apart.ifc",
    "exchange/fixtures/site-brep.ifc",
    "exchange/fixtures/site-mesh.ifc",
    "exchange/fixtures/space-wall-along.ifc",
    "extrusions/fixtures/objects.ifc",
    "extrusions/fixtures/placed/builtin-building-lowered.ifc",
    "extrusions/fixtures/placed/builtin-building-raised.ifc",
    "extrusions/fixtures/placed/builtin-storey-moved.ifc",
    "extrusions/fixtures/placed/storey-elevation-disagrees.ifc",
    "grids/fixtures/grid-moved.ifc",
    "grids/fixtures/grid-site-moved.ifc",
    "grids/fixtures/grid-storey-turned.ifc",
    "grids/fixtures/grid.ifc",
    "walls/fixtures/brep-leaf-turned-in-wall.ifc",
    "walls/fixtures/curved-brep-leaves.ifc",
    "walls/fixtures/curved-wall-window-raised.ifc",
    "walls/fixtures/curved-wall-window.ifc",
    "walls/fixtures/degenerate-walls.ifc",
    "walls/fixtures/joined-off-centre.ifc",
};

class NoReloadingSaveTable : public ::testing::TestWithParam<const char*> {};

TEST_P(NoReloadingSaveTable, EveryElementWrittenAnewStandsWhereTheSourceHasIt) {
    const std::string fixture = GetParam();
    const std::string name = std::filesystem::path(fixture).stem().string();
    const std::string fault =
        CheckNoReloadingSave(std::string(LINTEL_TEST_DIR) + "/" + fixture,
                             FreshTestFolder("no-reloading-save", name));
    EXPECT_EQ(fault, "") << fixture;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, NoReloadingSaveTable, ::testing::ValuesIn(kNoReloadingFixtures),
                         FixtureName);

}  // namespace
