// Tests of the zone builder, zone names and numbers, and the letter-case-free comparison.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "BuilderTestFixture.h"
#include "LibPartTestSupport.h"
#include "addon/elements/LibPartParams.h"

namespace {

ZoneView& ClearedZoneView(ElemRecords records) {
    ClearRecord(records, 0);
    SetRecordType(records, 0, ZoneTypeId());
    return *reinterpret_cast<ZoneView*>(GetRecordPtr(records, 0)->view);
}

// The text value of text parameter k of record 0.
bool GetParamByIndexText(ElemRecords records, std::int32_t k, char* text) {
    char name[kParamNameSize];
    std::int32_t kind = 0;
    char value[256];
    if (!GetParamByIndex(records, 0, k, name, &kind, value) || kind != 2) return false;
    std::strcpy(text, value);
    return true;
}

}  // namespace

TEST_F(ElementBuildersTest, BuildsZonesWithStampAndRoomValueParameters) {
    const std::int32_t stamp = AddHostPart(host_.Host().State(), 6, "Stamp A");
    ZoneView& view = ClearedZoneView(records_);
    std::strcpy(view.room.roomName, "Kitchen");
    view.room.area = 12.5;
    const std::string name(300, 'n');
    const std::string number(40, '7');
    const double measures[4] = {1, 2, 3, 4};
    const std::int32_t words[3] = {5, 6, 7};
    const double moreMeasures[4] = {8, 9, 10, 11};
    BuildZone(records_, 0, "Z{#9}", "Stamp A", 6, 3, 1, 0, 1, name.c_str(), number.c_str(),
              measures, words, moreMeasures);
    EXPECT_EQ(GetRecordType(records_, 0), ZoneTypeId());
    EXPECT_EQ(Text(72), "Z");
    EXPECT_EQ(Field<std::int32_t>(440), stamp);
    EXPECT_EQ(Field<std::int16_t>(66), 3);
    EXPECT_EQ(Host()[68], 1);
    EXPECT_EQ(Host()[69], 0);
    EXPECT_EQ(Text(88), name.substr(0, 255));
    EXPECT_EQ(Text(344), number.substr(0, 31));
    EXPECT_EQ(Field<double>(400), 4.0);
    EXPECT_EQ(Field<std::int32_t>(456), 7);
    EXPECT_EQ(Field<double>(464), 8.0);
    EXPECT_EQ(GetParamCount(records_, 0), 17);
    double area = 0.0;
    EXPECT_TRUE(GetLibPartParamNum(records_, 0, "ROOM_AREA", -1, &area));
    EXPECT_EQ(area, 12.5);

    BuildZone(records_, 0, "", "No Stamp", 6, 0, 0, 0, 0, "", "", measures, words, moreMeasures);
    EXPECT_EQ(Field<std::int32_t>(440), 0);
}

TEST_F(ElementBuildersTest, SetsZoneNamesAndNumbersInViewHostAndParameters) {
    ZoneView& view = ClearedZoneView(records_);
    std::strcpy(view.room.roomName, "Hall");
    BuildZone(records_, 0, "", "", 6, 0, 0, 0, 0, "", "", nullptr, nullptr, nullptr);

    const std::string name = "A Very Long Room Name Of Thirty";
    ASSERT_TRUE(SetZoneNameParam(records_, 0, name.c_str()));
    EXPECT_EQ(std::string(GetZoneNameField(records_, 0)), name.substr(0, 24));
    EXPECT_EQ(Text(88), name.substr(0, 24));
    char text[64] = {};
    ASSERT_TRUE(GetLibPartParamText(records_, 0, "ROOM_NAME", -1, text, 32));
    EXPECT_EQ(std::string(text), name.substr(0, 24));

    ASSERT_TRUE(SetZoneNumberParam(records_, 0, "B-12"));
    EXPECT_STREQ(GetZoneNumberField(records_, 0), "B-12");
    EXPECT_EQ(Text(344), "B-12");
    ASSERT_TRUE(GetLibPartParamText(records_, 0, "ROOM_NUMBER", -1, text, 32));
    EXPECT_STREQ(text, "B-12");
}

TEST_F(ElementBuildersTest, PutsRoomNamesIntoTextScalarsOnly) {
    ClearedZoneView(records_);
    // An array of texts named ROOM_NAME comes first; its values stay as they are.
    const char oldNames[] = "Old\0";
    SetRecordParams(records_, 0,
                    {MakeNumberParam("ROOM_NAME", 2, 1.0),
                     MakeArrayParam("ROOM_NAME", 12, 1, oldNames, sizeof oldNames),
                     MakeTextParam("room_name", "x"), MakeTextParam("ROOM_NAME", "y")});
    ASSERT_TRUE(SetZoneNameParam(records_, 0, "Lobby"));
    char text[64] = {};
    ASSERT_TRUE(GetParamByIndexText(records_, 2, text));
    EXPECT_STREQ(text, "Lobby");
    ASSERT_TRUE(GetParamByIndexText(records_, 3, text));
    EXPECT_STREQ(text, "y");
    ASSERT_TRUE(GetLibPartParamText(records_, 0, "ROOM_NAME", 0, text, 32));
    EXPECT_STREQ(text, "Old");
}

TEST_F(ElementBuildersTest, NamesZonesAndFallsBackToTheUndefinedName) {
    struct Case {
        const char* text;
        std::string expected;
    };
    const std::string longName(40, 'x');
    const Case cases[] = {
        {"", "Undefined Space Name"},
        {nullptr, "Undefined Space Name"},
        {"Office", "Office"},
        {longName.c_str(), longName.substr(0, 31)},
    };
    ClearedZoneView(records_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ASSERT_TRUE(SetZoneName(records_, 0, c.text));
        EXPECT_EQ(std::string(GetZoneNameField(records_, 0)), c.expected);
    }
    SetRecordType(records_, 0, WallTypeId());
    EXPECT_FALSE(SetZoneName(records_, 0, "Office"));
    EXPECT_FALSE(SetZoneNameParam(records_, 0, "Office"));
    EXPECT_EQ(GetZoneNameField(records_, 0), nullptr);
    EXPECT_EQ(GetZoneNumberField(records_, 0), nullptr);
}

TEST(StrCmpNoCaseTest, ComparesLettersWithoutCase) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"room_name", "ROOM_NAME", 0},
        {"ROOM", "ROOM_NAME", -1},
        {"ROOM_NAME", "ROOM", 1},
        {"a", "B", -1},
        {nullptr, nullptr, 0},
        {nullptr, "", -1},
        {"", nullptr, 1},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a ? c.a : "(null)") + " / " + (c.b ? c.b : "(null)"));
        const int answer = StrCmpNoCase(c.a, c.b);
        EXPECT_EQ((answer > 0) - (answer < 0), c.sign);
    }
}
