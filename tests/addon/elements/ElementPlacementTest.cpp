// Tests of object placement and element ID texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>

#include "ElementsTestHost.h"
#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementPlacement.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/Storeys.h"

TEST(ElementPlacementTest, MakesElementIdTexts) {
    struct Case {
        const char* given;
        const char* expected;
    };
    const Case cases[] = {
        {"MyWall{#12}", "MyWall"},
        {"ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNO"},
        {"{#3}", ""},
        {"Exactly15Chars!", "Exactly15Chars!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        char text[kElementIdTextSize];
        std::memset(text, 'x', sizeof text);
        MakeElementIdText(text, "Wall", c.given, 0);
        EXPECT_STREQ(text, c.expected);
    }
}

TEST(ElementPlacementTest, NamesElementsWithoutIdByTypeAndRunningNumber) {
    char text[kElementIdTextSize + 4];
    std::memset(text, 'x', sizeof text);
    MakeElementIdText(text, "Wall", nullptr, 0);
    const int first = std::atoi(text + std::strlen("IfcWall-"));
    EXPECT_EQ(std::string(text), "IfcWall-" + std::to_string(first));
    for (int k = 0; k < 3; ++k) MakeElementIdText(text, "Wall", "", 0);
    MakeElementIdText(text, "Wall", nullptr, 0);
    EXPECT_EQ(std::string(text), "IfcWall-" + std::to_string(first + 4));

    // A long word and number are cut to 15 characters and the terminator.
    MakeElementIdText(text, "WindowHole", nullptr, 10);
    EXPECT_STREQ(text, "IfcWindowHole-1");
    EXPECT_EQ(text[16], 'x');
}

TEST(ElementPlacementTest, PlacesObjectsOnTheCurrentStorey) {
    ElementsTestHost host;
    host.Project().storeys.Reset(0, {0.0, 3.0});
    ElemRecords storey = AllocRecords(1);
    SetStoreyRecord(storey, 0, 3.0, 5);
    ASSERT_EQ(FindOrCreateStorey(storey, 0), 0);
    FreeRecords(&storey);

    struct Case {
        double zx, zy, xx, xy;
        double angle;
    };
    const Case cases[] = {
        {0, 0, 0, -1, 1.5 * std::numbers::pi},
        {0, 0, 1, 0, 0.0},
        {0, 0, -1, 0, std::numbers::pi},
        {2e-5, 0, 0, 1, 0.0},
        {0, 0, 5e-6, -5e-6, 0.0},  // an x axis too short to have a direction
        {0, 0, 2e-5, -2e-5, 1.75 * std::numbers::pi},
        {0, 0, 1, -1e-17, 0.0},  // rounding just below the x axis: no whole turn
    };
    ElemRecords records = AllocRecords(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        ClearRecord(records, 0);
        SetRecordType(records, 0, ObjectTypeId());
        std::memset(GetRecordPtr(records, 0)->element + 120, 0xAB, 16);
        ASSERT_TRUE(SetRecordPlacement(records, 0, c.zx, c.zy, c.xx, c.xy, 2.0, 1.0, 4.5));
        const std::uint8_t* element = GetRecordPtr(records, 0)->element;
        EXPECT_NEAR(ReadRecordField<double>(element, 88), c.angle, 1e-12);
        EXPECT_EQ(ReadRecordField<double>(element, 96), 1.5);
        EXPECT_EQ(ReadRecordField<double>(element, 216), 2.0);
        EXPECT_EQ(ReadRecordField<double>(element, 224), 1.0);
        EXPECT_EQ(GetRecordFloor(records, 0), 1);
        EXPECT_EQ(element[120], 0);
        EXPECT_EQ(element[135], 0);
    }
    // A mesh's contour and level were read in the host's frame: the placement leaves them.
    ClearRecord(records, 0);
    SetRecordType(records, 0, MeshTypeId());
    ASSERT_TRUE(SetRecordPlacement(records, 0, 0, 0, 1, 0, 2.0, 1.0, 4.5));
    EXPECT_EQ(ReadRecordField<double>(GetRecordPtr(records, 0)->element, 96), 0.0);
    EXPECT_EQ(ReadRecordField<double>(GetRecordPtr(records, 0)->element, 216), 0.0);
    SetRecordType(records, 0, WallTypeId());
    EXPECT_FALSE(SetRecordPlacement(records, 0, 0, 0, 1, 0, 2.0, 1.0, 4.5));
    FreeRecords(&records);
    ClearStoreyCache();
}
