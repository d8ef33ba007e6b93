// Tests of the working views of host elements.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "ElementsTestHost.h"
#include "LibPartTestSupport.h"
#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "addon/elements/LibPartParams.h"

namespace element_views_test {

namespace {

class ElementViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host_.Started());
        records_ = AllocRecords(1);
    }
    void TearDown() override {
        FreeParamArrayHandle(&GetRecordPtr(records_, 0)->memo.handles[tectora::kMemoParamsHandle]);
        FreeRecords(&records_);
        EXPECT_EQ(host_.NewLiveHandles(), 0);
    }
    // A record of the type with its host element cleared.
    std::uint8_t* Element(std::int32_t type) {
        ClearRecord(records_, 0);
        SetRecordType(records_, 0, type);
        return GetRecordPtr(records_, 0)->element;
    }
    template <typename T>
    void Set(std::size_t offset, T value) {
        WriteRecordField<T>(GetRecordPtr(records_, 0)->element, offset, value);
    }

    ElementsTestHost host_;
    ElemRecords records_ = nullptr;
};

}  // namespace

TEST_F(ElementViewsTest, TellsWallKindsByShapeAndArc) {
    struct Case {
        std::int32_t shape;
        double arc;
        std::int32_t kind;
    };
    const Case cases[] = {{0, 5e-13, 1}, {0, -2e-12, 2}, {1, 0.0, 3}, {2, 0.0, 4}, {7, 0.0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        Element(WallTypeId());
        Set<std::int32_t>(88, c.shape);
        Set<double>(280, c.arc);
        const WallView* view = GetWallRecord(records_, 0, 1.0, 2.0);
        if (c.kind == 0) {
            EXPECT_EQ(view, nullptr);
            continue;
        }
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->wallKind, c.kind);
        EXPECT_EQ(view->arcAngle, 2.0 * c.arc);
    }
    SetRecordType(records_, 0, SlabTypeId());
    EXPECT_EQ(GetWallRecord(records_, 0, 1.0, 1.0), nullptr);
}

TEST_F(ElementViewsTest, ScalesWallMeasuresAndKeepsAThicknessAboveZero) {
    Element(WallTypeId());
    Set<double>(96, 3.0);
    Set<double>(208, 1.0);
    Set<double>(232, 4.0);
    Set<double>(120, 0.0);
    Set<std::int32_t>(88, 1);
    std::strcpy(reinterpret_cast<char*>(GetRecordPtr(records_, 0)->element + 160), "Wall-001");
    const WallView* view = GetWallRecord(records_, 0, 1000.0, 1.0);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->height, 3000.0);
    EXPECT_EQ(view->beginX, 1000.0);
    EXPECT_EQ(view->endY, 4000.0);
    EXPECT_EQ(view->thickness, 1e-5);
    EXPECT_EQ(view->endThickness, 1e-5);  // a trapezoid's end thickness, unscaled
    EXPECT_STREQ(view->info, "Wall-001");
    EXPECT_STREQ(view->header.layerName, "IFC Extra");
}

TEST_F(ElementViewsTest, LaysOutFaceOffsetsByHostVersion) {
    // Thickness 0.3 and offset 0.1, as scaled.
    struct Case {
        std::uint16_t versionCode;
        std::uint16_t release;
        std::int32_t code;
        double faces[3];
    };
    const Case cases[] = {
        {4, 1, 1, {-0.15, -0.15, -0.15}}, {4, 1, 3, {-0.15, -0.15, -0.15}},
        {4, 1, 2, {-0.1, -0.1, -0.2}},    {4, 1, 0, {-0.2, 0.1, -0.1}},
        {1, 5, 2, {-0.1, -0.1, -0.2}},    {1, 4, 2, {-0.4, -0.4, 0.1}},
        {1, 4, 0, {-0.4, -0.1, 0.1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.versionCode << "." << c.release << " code " << c.code);
        host_.Host().SetApplication(0, c.versionCode, c.release);
        Element(WallTypeId());
        Set<double>(112, 0.3);
        Set<double>(128, 0.1);
        Set<std::int32_t>(92, c.code);
        const WallView* view = GetWallRecord(records_, 0, 1.0, 1.0);
        ASSERT_NE(view, nullptr);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(view->faceOffsets[k], c.faces[k], 1e-12) << k;
    }
}

TEST_F(ElementViewsTest, KeepsSlabAndRoofThicknessesAboveZero) {
    Element(SlabTypeId());
    const SlabView* slab = GetSlabRecord(records_, 0, 1.0);
    ASSERT_NE(slab, nullptr);
    EXPECT_EQ(slab->thickness, 1e-5);

    Element(RoofTypeId());
    Set<double>(104, 0.3);
    Set<double>(112, std::acos(0.0));
    Set<double>(184, 2.0);
    const RoofView* roof = GetRoofRecord(records_, 0, 10.0);
    ASSERT_NE(roof, nullptr);
    EXPECT_EQ(roof->verticalThickness, 1e-5);
    EXPECT_EQ(roof->slopeAngle, -std::acos(0.0));
    EXPECT_EQ(roof->lineBegin[0], 20.0);
}

TEST_F(ElementViewsTest, FillsFrameValuesFromTheFirstParametersOrDefaults) {
    struct Case {
        std::int32_t params;
        double expected[4];
    };
    const Case cases[] = {
        {3, {0.038, 0.051, 0.044, 0.031}}, {4, {1, 2, 3, 4}}, {5, {0.038, 0.051, 0.044, 0.031}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params);
        Element(WindowTypeId());
        const auto p = [](const char* name, double v) { return MakeNumberParam(name, 1, v); };
        if (c.params == 3) SetRecordParams(records_, 0, {p("a", 1), p("b", 2), p("c", 3)});
        if (c.params == 4)
            SetRecordParams(records_, 0, {p("a", 1), p("b", 2), p("c", 3), p("d", 4)});
        if (c.params == 5) {
            SetRecordParams(records_, 0, {p("a", 1), p("b", 2), p("c", 3), p("d", 4), p("e", 5)});
        }
        ASSERT_NE(GetWindowRecord(records_, 0, 2.0), nullptr);
        const WindowView* view = GetWindowFrameValues(records_, 0, 2.0);
        ASSERT_NE(view, nullptr);
        EXPECT_DOUBLE_EQ(view->frameValues[0], 2 * c.expected[0]);
        EXPECT_DOUBLE_EQ(view->frameValues[1], 2 * c.expected[1]);
        EXPECT_DOUBLE_EQ(view->moreFrameValues[0], 2 * c.expected[2]);
        EXPECT_DOUBLE_EQ(view->moreFrameValues[1], 2 * c.expected[3]);
        FreeParamArrayHandle(&GetRecordPtr(records_, 0)->memo.handles[tectora::kMemoParamsHandle]);
    }

    Element(DoorTypeId());
    Set<double>(88, 0.9);
    Set<double>(216, 2.0);
    ASSERT_NE(GetDoorRecord(records_, 0, 1.0), nullptr);
    const DoorView* door = GetDoorFrameValues(records_, 0, 1.0);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->frameValues[0], 0.05);
    EXPECT_EQ(door->frameValues[1], 0.1);
    EXPECT_DOUBLE_EQ(door->leftEdge, 2.0 - 0.45);
    EXPECT_EQ(door->hingeAtStart, 1);
}

TEST_F(ElementViewsTest, CopiesElementIdTextsOfTypesThatHaveThem) {
    struct Case {
        std::int32_t type;
        std::size_t offset;
        bool has;
    };
    const Case cases[] = {{WallTypeId(), 160, true},  {ColumnTypeId(), 136, true},
                          {SlabTypeId(), 104, true},  {ZoneTypeId(), 72, true},
                          {BeamTypeId(), 168, false}, {LineTypeId(), 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::uint8_t* host = Element(c.type);
        if (c.offset > 0) std::memcpy(host + c.offset, "IdText-0123456789", 16);  // no NUL
        char text[9] = {};
        EXPECT_EQ(GetElementIdText(records_, 0, text, 8), c.has);
        if (c.has) {
            EXPECT_STREQ(text, "IdText-0");
        }
    }
}

TEST_F(ElementViewsTest, TheBeamViewKeepsTheIdTextUpToItsNul) {
    struct Case {
        std::string field;  // the host's 48 bytes from offset 168, as far as given
        std::string info;
    };
    const std::string longId = "Beam-North-Span-A-0123456789-ABCDEFGHIJKLMNOP";  // 45 characters
    const Case cases[] = {
        {longId + std::string(1, '\0') + "X", longId},
        {std::string(48, 'B'), std::string(47, 'B')},  // no NUL: the field's last byte is cut
        {std::string("short") + '\0' + "rest", "short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        std::uint8_t* host = Element(BeamTypeId());
        std::memcpy(host + 168, c.field.data(), c.field.size());
        Set<std::uint32_t>(216, 7);
        const BeamView* view = GetBeamRecord(records_, 0, 2.0);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(std::string(view->info), c.info);
        EXPECT_EQ(view->lastWords[0], 7) << "the fields after the text stay in place";
        EXPECT_EQ(view->unpacked, 1);
    }
}

TEST_F(ElementViewsTest, GathersZoneStampAndRoomValues) {
    AddHostPart(host_.Host().State(), 6, "Zone Stamp With A Rather Long Name");
    Element(ZoneTypeId());
    Set<std::int32_t>(440, 1);
    Set<double>(384, 2.5);
    std::memset(GetRecordPtr(records_, 0)->element + 88, 'R', 40);
    SetRecordParams(records_, 0,
                    {MakeTextParam("ROOM_NAME", "Office"), MakeNumberParam("ROOM_AREA", 2, 12.0),
                     MakeNumberParam("ROOM_PERIM", 2, 14.0)});
    const ZoneView* view = GetZoneRecord(records_, 0, 2.0);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(std::strlen(view->roomName), 31u);
    EXPECT_STREQ(view->stampName, "Zone Stamp With A Rather Long ");
    EXPECT_EQ(view->stampType, 6);
    EXPECT_STREQ(view->room.roomName, "Office");
    EXPECT_EQ(view->room.height, 0.0);  // no parameter: the field stays as it was
    double perimeter = 0, area = 0, volume = 0, height = 0;
    ASSERT_TRUE(GetZoneMeasures(records_, 0, &perimeter, &area, &volume, &height));
    EXPECT_EQ(perimeter, 14.0);
    EXPECT_EQ(volume, 12.0 * 5.0);
    EXPECT_EQ(height, 5.0);
    ASSERT_TRUE(SetZoneMeasures(records_, 0, 30.0, 50.0, 0.0, 6.0, 2.0));
    ASSERT_TRUE(GetZoneMeasures(records_, 0, &perimeter, &area, &volume, &height));
    EXPECT_EQ(perimeter, 15.0);
    EXPECT_EQ(area, 50.0);
    EXPECT_EQ(height, 3.0);

    // The same table builds a zone's parameter list from room values.
    ZoneRoomValues room{};
    std::strcpy(room.roomNumber, "1.01");
    room.height = 2.75;
    ASSERT_TRUE(BuildParamsFromTable(records_, 0, ZoneRoomValueTable(), &room));
    EXPECT_EQ(GetParamCount(records_, 0), 17);
    double value = 0.0;
    ASSERT_TRUE(GetLibPartParamNum(records_, 0, "ROOM_HEIGHT", -1, &value));
    EXPECT_EQ(value, 2.75);
}

}  // namespace element_views_test
