// Tests of the door, window and opening-hole builders.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "BuilderTestFixture.h"
#include "LibPartTestSupport.h"
#include "addon/elements/LibPartParams.h"

namespace {

// The door or window view of the record, cleared, with its frame depths set.
template <typename View>
View& OpeningViewOf(ElemRecords records, std::int32_t type) {
    ClearRecord(records, 0);
    SetRecordType(records, 0, type);
    auto& view = *reinterpret_cast<View*>(GetRecordPtr(records, 0)->view);
    view.reveal = 1;
    view.headDepth = 0.11;
    view.sillDepth = 0.12;
    view.jambDepth = 0.13;
    view.jambDepth2 = 0.14;
    view.parapetCorrection = 0.15;
    return view;
}

}  // namespace

TEST_F(ElementBuildersTest, BuildsDoorsCentredWithTheViewsDepthsAndThePartsParameters) {
    // The host hands out the array's values in a handle of their own.
    const double widths[] = {0.5, 1.5};
    tectora::LibPartParam array = MakeNumberParam("IFC_Widths", 2, 0.0);
    array.arrayKind = tectora::kParamArray;
    array.firstDimension = 2;
    array.secondDimension = 1;
    const tectora::LibPartParam params[] = {MakeNumberParam("A", 2, 0.9), array};
    HostLibPart door;
    door.type = 3;
    door.name = "Door 90";
    door.params = std::vector<std::uint8_t>(sizeof params);
    std::memcpy(door.params->Edit().data(), params, sizeof params);
    door.paramArrays = {std::nullopt, std::vector<std::uint8_t>(sizeof widths)};
    std::memcpy(door.paramArrays[1]->Edit().data(), widths, sizeof widths);
    const std::int32_t part = host_.Host().State().Part<HostLibrary>().Add(door);
    DoorView& view = OpeningViewOf<DoorView>(records_, DoorTypeId());
    view.referenceSide = 1;
    *GetDoorMirrorFlag(records_, 0) = 1;
    ASSERT_TRUE(
        BuildDoor(records_, 0, "Door 90", "D-1{#4}", 3, 2.0, 99.0, 0.1, 0.9, 2.1, 0.05, 1, false));
    EXPECT_EQ(Field<std::int32_t>(208), part);
    EXPECT_EQ(GetRecordFloor(records_, 0), kStoreyIndex);
    EXPECT_EQ(GetRecordLayer(records_, 0), 3);
    EXPECT_EQ(Field<double>(88), 0.9);
    EXPECT_EQ(Field<double>(96), 0.1);
    EXPECT_EQ(Field<double>(104), 2.1);
    EXPECT_EQ(Field<double>(112), 0.05);
    EXPECT_EQ(Text(160), "D-1");
    EXPECT_EQ(Host()[85], 1);
    EXPECT_EQ(Field<double>(120), 0.11);
    EXPECT_EQ(Field<double>(136), 0.13);
    EXPECT_EQ(Field<double>(152), 0.15);
    EXPECT_EQ(Field<double>(216), 2.45) << "the host keeps the centre";
    EXPECT_EQ(Field<std::int32_t>(224), 0);
    EXPECT_EQ(Host()[244], 1);
    EXPECT_EQ(Host()[245], 1);
    EXPECT_EQ(Host()[246], 1);
    // The part's parameters, the array's values with them; the fixture checks that every
    // handle is given back once.
    ASSERT_EQ(GetParamCount(records_, 0), 2);
    double width = 0.0;
    EXPECT_TRUE(GetLibPartParamNum(records_, 0, "IFC_Widths", 1, &width));
    EXPECT_EQ(width, 1.5);
}

TEST_F(ElementBuildersTest, BuildsDoorsWithoutFrameOrKnownPart) {
    DoorView& view = OpeningViewOf<DoorView>(records_, DoorTypeId());
    WriteRecordField<std::int32_t>(GetRecordPtr(records_, 0)->element, 208, 12);
    ASSERT_TRUE(BuildDoor(records_, 0, nullptr, "", 0, 0.0, 0.0, 0.1, 1.0, 2.0, 0.05, 1, true));
    EXPECT_EQ(Field<std::int32_t>(208), 12) << "without a name the record's own part stays";
    EXPECT_EQ(Field<double>(112), 0.0);
    EXPECT_EQ(Host()[245], 0);
    EXPECT_EQ(view.hingeAtStart, 1);
    EXPECT_EQ(view.swingToInterior, 1);
    EXPECT_EQ(Host()[244], 0);
    EXPECT_EQ(Host()[246], 0);
    EXPECT_EQ(Text(160).rfind("IfcDoor-", 0), 0u);

    ASSERT_TRUE(
        BuildDoor(records_, 0, "No Such Door", "", 0, 0.0, 0.0, 0.1, 1.0, 2.0, 0.05, 2, false));
    EXPECT_EQ(Field<std::int32_t>(208), 0);
    EXPECT_EQ(Host()[245], 0) << "only opening side 1 is stored as 1";
    EXPECT_EQ(GetParamCount(records_, 0), 0);

    SetRecordType(records_, 0, WindowTypeId());
    EXPECT_FALSE(BuildDoor(records_, 0, nullptr, "", 0, 0.0, 0.0, 0.1, 1.0, 2.0, 0.05, 1, false));
}

TEST_F(ElementBuildersTest, BuildsWindowsWithTheViewsFlagsAndDepths) {
    const std::int32_t part =
        AddHostPart(host_.Host().State(), 2, "Window 2", {MakeTextParam("IFC_Glass", "Clear")});
    WindowView& view = OpeningViewOf<WindowView>(records_, WindowTypeId());
    view.referenceSide = 1;
    WriteRecordField<std::uint8_t>(GetRecordPtr(records_, 0)->element, 244, 1);
    ASSERT_TRUE(
        BuildWindow(records_, 0, "Window 2", "", 0, 1.0, 0.0, 0.2, 1.2, 1.4, 0.07, 2, false));
    EXPECT_EQ(Field<std::int32_t>(208), part);
    EXPECT_EQ(Host()[245], 2);
    EXPECT_EQ(Host()[246], 1);
    EXPECT_EQ(Host()[244], 0);
    EXPECT_EQ(Field<double>(112), 0.07);
    EXPECT_EQ(Field<double>(128), 0.12);
    EXPECT_EQ(Field<double>(144), 0.14);
    EXPECT_EQ(Field<double>(216), 1.6);
    EXPECT_EQ(Text(160).rfind("IfcWindow-", 0), 0u);
    char glass[32] = {};
    EXPECT_TRUE(GetIfcStrParam(records_, 0, "Glass", glass, 31));
    EXPECT_STREQ(glass, "Clear");

    ASSERT_TRUE(BuildWindow(records_, 0, nullptr, "", 0, 1.0, 0.0, 0.2, 1.2, 1.4, 0.07, 2, true));
    EXPECT_EQ(Field<double>(112), 0.0);
    EXPECT_EQ(Host()[245], 0);
}

TEST_F(ElementBuildersTest, BuildsWindowAndDoorHolesCountedTogether) {
    BuildOpeningHole(records_, 0, nullptr, 4, 3.0, 0.3, 0.0, 1.0, 1.2, true, 6);
    EXPECT_EQ(GetRecordType(records_, 0), WindowTypeId());
    const std::string first = Text(160);
    ASSERT_EQ(first.rfind("IfcWindowHole-", 0), 0u);
    EXPECT_EQ(Field<std::int32_t>(208), 6);
    EXPECT_EQ(Field<double>(112), 0.3);
    EXPECT_EQ(Field<double>(216), 3.5);
    EXPECT_EQ(GetRecordLayer(records_, 0), 4);

    BuildOpeningHole(records_, 0, nullptr, 0, 3.0, 0.3, 0.0, 1.0, 1.2, false, 0);
    EXPECT_EQ(GetRecordType(records_, 0), DoorTypeId());
    const int number = std::stoi(first.substr(std::strlen("IfcWindowHole-")));
    EXPECT_EQ(Text(160), "IfcDoorHole-" + std::to_string(number + 1));
    EXPECT_EQ(Host()[245], 0);
}

TEST_F(ElementBuildersTest, BuildsDoorsWhoseDefaultParametersCannotBeRead) {
    const std::int32_t part =
        AddHostPart(host_.Host().State(), 3, "Door 80", {MakeNumberParam("A", 2, 0.8)});
    OpeningViewOf<DoorView>(records_, DoorTypeId());
    host_.Host().FailSlot(tectora::kSlotLibPartGetParams, 0x81060001);
    ASSERT_TRUE(BuildDoor(records_, 0, "Door 80", "", 0, 1.0, 0.0, 0.1, 0.8, 2.0, 0.05, 0, false));
    host_.Host().HealSlot(tectora::kSlotLibPartGetParams);
    EXPECT_EQ(Field<std::int32_t>(208), part);
    EXPECT_EQ(Field<double>(216), 1.4);
    EXPECT_EQ(GetParamCount(records_, 0), 0);
}
