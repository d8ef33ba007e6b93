// Tests of doors and windows built from the host's elements for export: their place in the wall,
// their library part's property set, their identity and the chains a wall holds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "addon/elements/LibPartParams.h"
#include "addon/ui/CXOptions.h"
#include "openings/FillingFromHost.h"
#include "platform/host/HostElementStore.h"
#include "platform/host/HostOpeningParts.h"
#include "platform/host/HostState.h"
#include "tests/addon/elements/ElementsTestHost.h"
#include "tests/addon/elements/LibPartTestSupport.h"
#include "tests/openings/HostFillingSupport.h"

namespace door_window_from_host_test {

namespace {

constexpr double kThickness = 0.3;

class FillingFromHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host_.Started());
        FreeOptions();
        SetOptionKeepGlobalIds(true);
        HostState& state = host_.Host().State();
        // A single-swing part of known values before the installed ones.
        AddHostPart(state, 3, "IFC_DoorSglSwing",
                    {MakeNumberParam("FRW", 1, 0.07), MakeNumberParam("SANG", 3, 1.5),
                     MakeNumberParam("REFL", 13, 0.0), MakeNumberParam("OSIDE", 13, 1.0),
                     MakeNumberParam("FMAT", 9, 5.0), MakeTextParam("DESC", "Oak leaf")});
        AddHostPart(state, 3, "Garden Door",
                    {MakeNumberParam("THRD", 1, 0.04), MakeNumberParam("THRH", 1, 0.02)});
        AddHostPart(state, 2, "Round Window");
        AddOpeningParts(state.Part<HostLibrary>());
        wall_ = CreateHostWall(6.0);
        ASSERT_EQ(wall_, 1);
    }
    void TearDown() override { FreeOptions(); }

    std::int32_t Door(const HostFillingSpec& spec) {
        return CreateHostFilling(DoorTypeId(), wall_, spec);
    }
    std::int32_t Window(const HostFillingSpec& spec) {
        return CreateHostFilling(WindowTypeId(), wall_, spec);
    }

    ElementsTestHost host_;
    std::int32_t wall_ = 0;
};

HostFillingSpec DoorSpec(const char* part) {
    HostFillingSpec spec;
    spec.part = part;
    return spec;
}

HostFillingSpec WindowSpec(const char* part) {
    HostFillingSpec spec;
    spec.part = part;
    spec.width = 1.2;
    spec.height = 1.4;
    spec.sill = 0.9;
    return spec;
}

}  // namespace

TEST_F(FillingFromHostTest, TakesTheDoorsSizePositionAndRevealFromTheHost) {
    struct Case {
        const char* what;
        std::uint8_t mirrored, openingSide, referenceSide;
        std::uint8_t sideFlag;
        double reveal;
        std::uint8_t hinge, swing;
    };
    const Case cases[] = {
        // Swinging in, reference side 0: the reveal as it stands.
        {"swinging in", 0, 0, 0, 0, 0.1, 1, 1},
        // SwingToInterior 0: the side flag; with RefSide 0 as well the other face counts.
        {"swinging out", 0, 1, 0, 1, 0.2, 0, 0},
        // Both flags 1: the reveal from the other face.
        {"both flags set", 0, 0, 1, 0, 0.2, 1, 1},
        {"swinging out from the reference side", 0, 1, 1, 1, 0.1, 0, 0},
        {"hinged at the end", 1, 0, 0, 0, 0.1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostFillingSpec spec = DoorSpec("IFC_SimpleDoor");
        spec.mirrored = c.mirrored;
        spec.openingSide = c.openingSide;
        spec.referenceSide = c.referenceSide;
        spec.sill = 0.05;
        const std::int32_t index = Door(spec);
        ASSERT_GT(index, 0);
        const CXDoor door(index, kThickness, 1000.0, 1.0);
        EXPECT_EQ(door.valid, 1);
        EXPECT_DOUBLE_EQ(door.width, 0.9);
        EXPECT_DOUBLE_EQ(door.height, 2.1);
        EXPECT_DOUBLE_EQ(door.position.x, 1.0);
        EXPECT_DOUBLE_EQ(door.position.z, 0.05);
        EXPECT_NEAR(door.reveal, c.reveal, 1e-12);
        EXPECT_EQ(door.sideFlag, c.sideFlag);
        EXPECT_DOUBLE_EQ(door.thicknessAtOpening, kThickness);
        EXPECT_DOUBLE_EQ(door.lengthFactor, 1000.0);
        EXPECT_EQ(door.HingeAtStart, c.hinge);
        EXPECT_EQ(door.SwingToInterior, c.swing);
        EXPECT_EQ(door.RefSide, c.referenceSide);
        EXPECT_EQ(door.emptyHole, 0);
    }
    // A reveal beyond the thickness measured from the other face stops at 0.
    HostFillingSpec deep = DoorSpec("IFC_SimpleDoor");
    deep.referenceSide = 1;
    deep.reveal = 0.5;
    EXPECT_EQ(CXDoor(Door(deep), kThickness, 1.0, 1.0).reveal, 0.0);
}

TEST_F(FillingFromHostTest, DerivesThePropertySetFromTheLibraryPart) {
    struct Case {
        const char* part;
        std::uint32_t code;
        std::uint32_t typeCode;
        bool hasPset;
        std::uint32_t hostIndexSet;  // 1 when the host index is the door's
    };
    const Case cases[] = {
        {"IFC_DoorSglSwing", 2, 1, true, 1},  {"IFC_DoorDblSwing", 1, 2, true, 1},
        {"IFC_DoorRevolving", 3, 5, true, 1}, {"IFC_DoorRollUp", 4, 4, true, 1},
        {"IFC_DoorSliding", 5, 3, true, 1},   {"Garden Door", 6, 1, true, 1},
        {"IFC_SimpleDoor", 0, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        const std::int32_t index = Door(DoorSpec(c.part));
        const CXDoor door(index, kThickness, 1.0, 1.0);
        EXPECT_EQ(door.valid, 1);
        EXPECT_EQ(door.libPartCode, c.code);
        EXPECT_EQ(door.typeCode, c.typeCode);
        EXPECT_EQ(door.pset != nullptr, c.hasPset);
        EXPECT_EQ(door.hostIndex, c.hostIndexSet != 0 ? static_cast<std::uint32_t>(index) : 0u);
        EXPECT_EQ(door.libPartName.Length(), 0) << "the name stays empty on export";
    }
}

TEST_F(FillingFromHostTest, FillsTheSingleSwingSetFromThePartsParameters) {
    // The door's own fields come before the part's parameters: A, B and the left-handed flag
    // (the mirror flag). The threshold is the part's: the door's reveal (0.1) is not its depth.
    HostFillingSpec spec = DoorSpec("IFC_DoorSglSwing");
    spec.mirrored = 1;
    const CXDoor door(Door(spec), kThickness, 1.0, 1.0);
    const auto* set = dynamic_cast<const Pset_DoorSglSwing*>(door.pset.get());
    ASSERT_NE(set, nullptr);
    EXPECT_DOUBLE_EQ(set->NominalWidth, 0.9);
    EXPECT_DOUBLE_EQ(set->NominalHeight, 2.1);
    EXPECT_DOUBLE_EQ(set->LiningWidth, 0.07);
    EXPECT_DOUBLE_EQ(set->ThresholdDepth, 0.0) << "the part has no threshold";
    EXPECT_DOUBLE_EQ(set->IncludedSwingAngle, 1.5);
    EXPECT_EQ(set->LeftNotRightSwing, 1);
    EXPECT_EQ(set->SwingToExteriorNotInterior, 0) << "OSIDE is dropped";
    EXPECT_EQ(set->LiningMaterial, 0u);
    EXPECT_STREQ(set->Description.CStr(), "Oak leaf");
    EXPECT_STREQ(set->DoorReference.CStr(), "D") << "the element's ID text";
    EXPECT_EQ(set->Panel.StandardPanelType.Length(), 0);
}

TEST_F(FillingFromHostTest, APartOutsideTheTableGetsTheGeneralSet) {
    const CXDoor door(Door(DoorSpec("Garden Door")), kThickness, 1.0, 1.0);
    const auto* set = dynamic_cast<const Pset_DoorGeneral*>(door.pset.get());
    ASSERT_NE(set, nullptr);
    EXPECT_STREQ(set->ModelLabel.CStr(), "Garden Door");
    EXPECT_EQ(set->ArbitraryShapeRepresentation, 1);
    EXPECT_EQ(set->ParameterTakesPrecedence, 0);
    EXPECT_DOUBLE_EQ(set->NominalWidth, 0.9);
    EXPECT_DOUBLE_EQ(set->LiningWidth, 0.025);
    EXPECT_DOUBLE_EQ(set->LiningDepth, 0.025);
    EXPECT_DOUBLE_EQ(set->ThresholdHeight, 0.02) << "the part's parameter, not the sill depth";
    EXPECT_DOUBLE_EQ(set->ThresholdDepth, 0.04) << "the part's parameter, not the reveal";
    EXPECT_STREQ(set->ModelDescription.CStr(), "Orvane TC80");

    const CXWindow window(Window(WindowSpec("Round Window")), kThickness, 1.0, 1.0);
    const auto* windowSet = dynamic_cast<const Pset_WindowGeneral*>(window.pset.get());
    ASSERT_NE(windowSet, nullptr);
    EXPECT_EQ(window.libPartCode, 15u);
    EXPECT_EQ(window.typeCode, 2u);
    EXPECT_STREQ(windowSet->ModelLabel.CStr(), "Round Window");
    EXPECT_DOUBLE_EQ(windowSet->NominalHeight, 1.4);
}

TEST_F(FillingFromHostTest, SimplePartsTakeTheirFrameSizes) {
    const CXDoor door(Door(DoorSpec("IFC_SimpleDoor")), kThickness, 1.0, 1.0);
    EXPECT_DOUBLE_EQ(door.frameWidth, 0.05);
    EXPECT_DOUBLE_EQ(door.frameDepth, 0.1);
    const CXWindow window(Window(WindowSpec("IFC_SimpleWindow")), kThickness, 1.0, 1.0);
    EXPECT_EQ(window.valid, 1);
    EXPECT_EQ(window.libPartCode, 8u);
    EXPECT_EQ(window.pset, nullptr);
    EXPECT_DOUBLE_EQ(window.frameWidth, 0.038);
    EXPECT_DOUBLE_EQ(window.frameDepth, 0.051);
    EXPECT_DOUBLE_EQ(window.SashWidth, 0.044);
    EXPECT_DOUBLE_EQ(window.SashDepth, 0.031);
    EXPECT_DOUBLE_EQ(window.position.z, 0.9);
}

TEST_F(FillingFromHostTest, WindowsTakeTheirSideFromTheirTwoFlags) {
    struct Case {
        std::uint8_t openingSide, referenceSide;
        std::uint8_t sideFlag;
        double reveal;
    };
    const Case cases[] = {{0, 0, 0, 0.1}, {1, 0, 1, 0.2}, {0, 1, 0, 0.2}, {1, 1, 1, 0.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.openingSide) << int(c.referenceSide));
        HostFillingSpec spec = WindowSpec("IFC_WindowCasement");
        spec.openingSide = c.openingSide;
        spec.referenceSide = c.referenceSide;
        const CXWindow window(Window(spec), kThickness, 1.0, 1.0);
        EXPECT_EQ(window.sideFlag, c.sideFlag);
        EXPECT_NEAR(window.reveal, c.reveal, 1e-12);
        EXPECT_EQ(window.typeCode, 5u);
        EXPECT_NE(dynamic_cast<const Pset_WindowCasement*>(window.pset.get()), nullptr);
    }
}

TEST_F(FillingFromHostTest, ADoorWithoutPartIsAnEmptyHoleAndAMissingPartIsNotValid) {
    const CXDoor hole(Door(DoorSpec(nullptr)), kThickness, 1.0, 1.0);
    EXPECT_EQ(hole.valid, 1);
    EXPECT_EQ(hole.emptyHole, 1);
    HostFillingSpec missing = DoorSpec("IFC_SimpleDoor");
    missing.libIndex = 999;
    const CXDoor lost(Door(missing), kThickness, 1.0, 1.0);
    EXPECT_EQ(lost.valid, 0);
    EXPECT_EQ(lost.emptyHole, 0);
    EXPECT_EQ(CXDoor(77, kThickness, 1.0, 1.0).valid, 0) << "no such door";
}

TEST_F(FillingFromHostTest, KeepsTheStoredGlobalIdOnlyWhenAskedTo) {
    HostFillingSpec stored = DoorSpec("IFC_SimpleDoor");
    stored.globalId = "0StoredDoorGlobalId0";
    stored.instanceNumber = 42;
    const std::int32_t kept = Door(stored);
    const std::int32_t fresh = Door(DoorSpec("IFC_SimpleDoor"));
    struct Case {
        const char* what;
        bool keep;
        std::int32_t index;
        bool storedId;
    };
    const Case cases[] = {{"kept", true, kept, true},
                          {"not kept", false, kept, false},
                          {"without user data", true, fresh, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetOptionKeepGlobalIds(c.keep);
        const CXDoor door(c.index, kThickness, 1.0, 1.0);
        EXPECT_EQ(std::string(door.fillingGlobalId) == "0StoredDoorGlobalId0", c.storedId);
        EXPECT_EQ(std::strlen(door.fillingGlobalId), 20u);
        EXPECT_NE(door.hostElementId, 0u);
    }
    EXPECT_EQ(CXDoor(kept, kThickness, 1.0, 1.0).fillingNumber, 42u);
}

TEST_F(FillingFromHostTest, FollowsTheChainSkippingWhatCannotBeBuilt) {
    // Wall 2 holds doors 12 and 15 of fifteen; door 12's part is missing.
    const std::int32_t other = CreateHostWall(9.0);
    for (std::int32_t k = 1; k <= 15; ++k) {
        HostFillingSpec spec = DoorSpec("IFC_SimpleDoor");
        spec.leftEdge = 0.1 * k;
        if (k == 12) spec.libIndex = 999;
        ASSERT_EQ(CreateHostFilling(DoorTypeId(), k == 12 || k == 15 ? other : wall_, spec), k);
    }
    std::vector<std::int32_t> placed;
    const PlaceFilling place = [&placed](CXOpening& filling) {
        placed.push_back(static_cast<std::int32_t>(std::lround(filling.position.x * 10)));
        return true;
    };
    PagedArray<CXDoor> doors;
    const auto& window = host_.Host().State().reportWindow;
    const std::size_t before = window.size();
    CollectWallDoors(12, kThickness, 1.0, 1.0, place, doors);
    EXPECT_EQ(placed, (std::vector<std::int32_t>{15}));
    ASSERT_EQ(window.size(), before + 1);
    EXPECT_EQ(window.back().text.rfind("Error:   Unknown filler in wall, not handled (#12)!", 0),
              0u);
    ASSERT_EQ(doors.Count(), 1);
    EXPECT_DOUBLE_EQ(doors.GetAt(0).position.x, 1.5);

    // A door the wall cannot place is left out; the chain goes on.
    PagedArray<CXDoor> kept;
    std::int32_t calls = 0;
    CollectWallDoors(
        1, kThickness, 1.0, 1.0, [&calls](CXOpening&) { return ++calls % 2 == 0; }, kept);
    EXPECT_EQ(calls, 13);
    EXPECT_EQ(kept.Count(), 6);
}

TEST_F(FillingFromHostTest, ARepeatedIndexEndsTheChain) {
    for (std::int32_t k = 1; k <= 3; ++k) Door(DoorSpec("IFC_SimpleDoor"));
    // The host's chain turned back on itself: door 3 names door 1 again.
    HostElementStore& store = host_.Project().elements;
    auto* last = const_cast<HostElement*>(store.Find(DoorTypeId(), 3));
    ASSERT_NE(last, nullptr);
    const std::uint32_t first = 1;
    std::memcpy(last->record.data() + 232, &first, sizeof first);
    std::int32_t calls = 0;
    PagedArray<CXDoor> doors;
    CollectWallDoors(
        1, kThickness, 1.0, 1.0, [&calls](CXOpening&) { return ++calls > 0; }, doors);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(doors.Count(), 3);
    // The same chain of windows holds none.
    PagedArray<CXWindow> windows;
    CollectWallWindows(
        1, kThickness, 1.0, 1.0, [](CXOpening&) { return true; }, windows);
    EXPECT_EQ(windows.Count(), 0);
}

}  // namespace door_window_from_host_test
