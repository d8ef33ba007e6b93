// Tests of library-part parameters by short name, by name in the element's list, by index, and
// of new lists from definitions and tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ElementsTestHost.h"
#include "LibPartTestSupport.h"
#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/LibPartParams.h"

namespace lib_part_params_test {

namespace {

class LibPartParamsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host_.Started());
        records_ = AllocRecords(1);
        SetRecordType(records_, 0, DoorTypeId());
    }
    void TearDown() override {
        FreeParamArrayHandle(&GetRecordPtr(records_, 0)->memo.handles[tectora::kMemoParamsHandle]);
        FreeRecords(&records_);
        EXPECT_EQ(host_.NewLiveHandles(), 0);
    }
    std::uint8_t* Host() { return GetRecordPtr(records_, 0)->element; }

    ElementsTestHost host_;
    ElemRecords records_ = nullptr;
};

}  // namespace

TEST_F(LibPartParamsTest, ReadsAndWritesShortNamesOfDoorsAndWindows) {
    WriteRecordField<double>(Host(), 88, 0.9);
    WriteRecordField<double>(Host(), 104, 2.1);
    WriteRecordField<std::int16_t>(Host(), 68, -7);
    Host()[244] = 1;  // mirrored
    struct Case {
        const char* name;
        bool known;
        double value;
    };
    const Case cases[] = {{"A", true, 0.9},    {"b", true, 2.1},     {"WBMAT", true, -7.0},
                          {"refl", true, 1.0}, {"OSIDE", true, 0.0}, {"ZZZ", false, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double value = -1.0;
        EXPECT_EQ(GetLibPartParam(records_, 0, c.name, &value), c.known);
        if (c.known) {
            EXPECT_EQ(value, c.value);
        }
    }

    EXPECT_TRUE(SetLibPartParam(records_, 0, "FMAT", -2.9));
    EXPECT_EQ(ReadRecordField<std::int16_t>(Host(), 68), -2);
    EXPECT_TRUE(SetLibPartParam(records_, 0, "FMAT", 1e12));
    EXPECT_TRUE(SetLibPartParam(records_, 0, "OSIDE", 1.0));
    EXPECT_EQ(Host()[245], 0);
    EXPECT_FALSE(SetLibPartParam(records_, 0, "THRH", 1.0));

    SetRecordType(records_, 0, ObjectTypeId());
    double value = 0.0;
    EXPECT_FALSE(GetLibPartParam(records_, 0, "A", &value));
}

TEST_F(LibPartParamsTest, KeepsTheIdTextWithinItsField) {
    EXPECT_TRUE(SetIdParam(records_, 0, "ID", "Door-0123456789ABCDEF"));
    EXPECT_STREQ(reinterpret_cast<char*>(Host() + 160), "Door-0123456789");
    char text[8] = {};
    EXPECT_TRUE(GetIdParam(records_, 0, "id", text, 7));
    EXPECT_STREQ(text, "Door-0");
    EXPECT_FALSE(SetIdParam(records_, 0, "INFO", "x"));
}

TEST_F(LibPartParamsTest, FindsListParametersByNameOrIfcName) {
    SetRecordParams(records_, 0,
                    {MakeNumberParam("IFC_Width", 1, 1.5), MakeTextParam("IFC_Fire_Rating", "F90"),
                     MakeTextParam("Acoustic", "R45")});
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {{"Fire_Rating", "F90"}, {"IFC_FIRE_RATING", "F90"}, {"acoustic", "R45"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char text[64] = {};
        ASSERT_TRUE(GetIfcStrParam(records_, 0, c.name, text, 63));
        EXPECT_STREQ(text, c.text);
    }
    char text[64] = {};
    EXPECT_FALSE(GetIfcStrParam(records_, 0, "Width", text, 63));
    EXPECT_FALSE(GetIfcStrParam(records_, 0, "IFC_", text, 63));
    double width = 0.0;
    ASSERT_TRUE(GetIfcNumParam(records_, 0, "width", &width));
    EXPECT_EQ(width, 1.5);
    EXPECT_TRUE(SetIfcNumParam(records_, 0, "Width", 2.0));
    ASSERT_TRUE(GetIfcNumParam(records_, 0, "IFC_Width", &width));
    EXPECT_EQ(width, 2.0);

    // A text from a file is cut to the 255 characters a parameter value holds; a name of any
    // length is compared without building a longer one.
    const std::string longText(300, 'x');
    ASSERT_TRUE(SetIfcStrParam(records_, 0, "Fire_Rating", longText.c_str()));
    char read[400] = {};
    ASSERT_TRUE(GetIfcStrParam(records_, 0, "Fire_Rating", read, 399));
    EXPECT_EQ(std::string(read), std::string(255, 'x'));
    const std::string longName(200, 'N');
    EXPECT_FALSE(SetIfcStrParam(records_, 0, longName.c_str(), "x"));
}

TEST_F(LibPartParamsTest, MatchesWholeNamesWithLetterCaseIgnored) {
    // A name that fills its whole field has no terminator.
    tectora::LibPartParam full = MakeNumberParam("", 1, 8.0);
    std::memset(full.name, 'W', sizeof full.name);
    SetRecordParams(
        records_, 0,
        {MakeNumberParam("ROOM_HOLES_PRM", 2, 1.0), MakeNumberParam("ROOM_WALLS_PRM", 2, 2.0),
         MakeNumberParam("Room_Area", 2, 3.0), MakeNumberParam("ROOM_AREA", 2, 4.0),
         MakeNumberParam("Key@", 2, 5.0), MakeNumberParam("Key`", 2, 6.0),
         MakeNumberParam("", 2, 7.0), full, MakeNumberParam("IFC_Depth", 2, 9.0)});
    struct Case {
        const char* name;
        bool found;
        double value;
    };
    const std::string fullName(32, 'w');
    const std::string longerName(33, 'W');
    const Case cases[] = {
        {"room_walls_prm", true, 2.0},  // same length and ending as the one before
        {"ROOM_AREA", true, 3.0},       // the first of two that differ only in letter case
        {"Key`", true, 6.0},            // '@' and '`' are not one letter in two cases
        {"KEY@", true, 5.0},           {"", true, 7.0},
        {fullName.c_str(), true, 8.0}, {longerName.c_str(), false, 0.0},
        {"ROOM_ARE", false, 0.0},      {"ROOM_AREAS", false, 0.0},
        {"Depth", false, 0.0},  // the "IFC_" form counts for the IFC look-ups only
        {"ifc_depth", true, 9.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double value = 0.0;
        EXPECT_EQ(GetLibPartParamNum(records_, 0, c.name, 0, &value), c.found);
        EXPECT_EQ(value, c.value);
    }
    double depth = 0.0;
    EXPECT_TRUE(GetIfcNumParam(records_, 0, "DEPTH", &depth));
    EXPECT_EQ(depth, 9.0);
    EXPECT_FALSE(GetIfcNumParam(records_, 0, "EPTH", &depth));
}

TEST_F(LibPartParamsTest, ReadsArrayEntriesWithinTheirHandles) {
    const double numbers[] = {1.0, 2.0, 3.0};
    const char texts[] = "ab\0cdef\0gh";  // the third text lacks its terminator inside the handle
    SetRecordParams(records_, 0,
                    {MakeArrayParam("LENS", 2, 3, numbers, sizeof numbers),
                     MakeArrayParam("NAMES", 12, 3, texts, 10),
                     MakeArrayParam("LONG", 1, 9, numbers, sizeof numbers)});
    double value = 0.0;
    ASSERT_TRUE(GetLibPartParamNum(records_, 0, "lens", 2, &value));
    EXPECT_EQ(value, 3.0);
    EXPECT_FALSE(GetLibPartParamNum(records_, 0, "LENS", 3, &value));
    EXPECT_FALSE(GetLibPartParamNum(records_, 0, "LONG", 5, &value));  // beyond the handle

    struct Case {
        std::int32_t k;
        std::int32_t len;
        bool found;
        const char* text;
    };
    const Case cases[] = {{0, 10, true, "ab"}, {1, 3, true, "cde"}, {2, 10, false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        char text[16] = {};
        EXPECT_EQ(GetLibPartParamText(records_, 0, "NAMES", c.k, text, c.len), c.found);
        if (c.found) {
            EXPECT_STREQ(text, c.text);
        }
    }

    EXPECT_FALSE(SetParamValue(records_, 0, "LENS", 1, &value));
    char name[kParamNameSize] = {};
    std::int32_t kind = -1;
    ASSERT_TRUE(GetParamByIndex(records_, 0, 1, name, &kind, nullptr));
    EXPECT_STREQ(name, "NAMES");
    EXPECT_EQ(kind, 0);
    EXPECT_FALSE(GetParamByIndex(records_, 0, 3, name, &kind, nullptr));
}

TEST_F(LibPartParamsTest, SetsValuesByExactNameAndKind) {
    SetRecordParams(records_, 0, {MakeTextParam("MAT", "old"), MakeNumberParam("MAT", 2, 1.0)});
    const double number = 4.5;
    EXPECT_TRUE(SetParamValue(records_, 0, "mat", 1, &number));
    double value = 0.0;
    ASSERT_TRUE(GetLibPartParamNum(records_, 0, "MAT", -1, &value));
    EXPECT_EQ(value, 4.5);
    EXPECT_TRUE(SetParamValue(records_, 0, "MAT", 2, "new"));
    char text[16] = {};
    ASSERT_TRUE(GetLibPartParamText(records_, 0, "MAT", -1, text, 15));
    EXPECT_STREQ(text, "new");
    EXPECT_FALSE(SetParamValue(records_, 0, "NONE", 1, &number));

    SetRecordType(records_, 0, ObjectTypeId());
    EXPECT_TRUE(SetParamValue(records_, 0, "A", 1, &number));
    EXPECT_EQ(ReadRecordField<double>(Host(), 104), 4.5);
}

TEST_F(LibPartParamsTest, BuildsListsFromDefinitionsAndMovesArrayValues) {
    std::uint8_t definitions[3 * kParamDefinitionSize] = {};
    auto define = [&](int k, std::int32_t kind, const char* name) {
        std::uint8_t* d = definitions + k * kParamDefinitionSize;
        WriteRecordField<std::int32_t>(d, 0, kind);
        std::strcpy(reinterpret_cast<char*>(d + 4), name);
    };
    define(0, 3, "LEN");
    WriteRecordField<double>(definitions, 48, 2.5);
    define(1, 4, "TXT");
    std::strcpy(reinterpret_cast<char*>(definitions + kParamDefinitionSize + 48), "abc");
    define(2, 7, "ARR");
    const double values[] = {1.0, 2.0};
    Handle array = NewHandle(sizeof values);
    std::memcpy(*array, values, sizeof values);
    WriteRecordField<std::int32_t>(definitions + 2 * kParamDefinitionSize, 36, 2);
    WriteRecordField<Handle>(definitions + 2 * kParamDefinitionSize, 48, array);

    std::uint8_t bad[kParamDefinitionSize] = {};
    WriteRecordField<std::int32_t>(bad, 0, 11);
    EXPECT_FALSE(BuildParamsFromDefs(records_, 0, 1, bad));
    EXPECT_FALSE(BuildParamsFromDefs(records_, 0, 65, definitions));
    ASSERT_TRUE(BuildParamsFromDefs(records_, 0, 3, definitions));
    EXPECT_EQ(ReadRecordField<Handle>(definitions + 2 * kParamDefinitionSize, 48), nullptr);
    EXPECT_EQ(GetParamCount(records_, 0), 3);
    double value = 0.0;
    ASSERT_TRUE(GetLibPartParamNum(records_, 0, "LEN", -1, &value));
    EXPECT_EQ(value, 2.5);
    ASSERT_TRUE(GetLibPartParamNum(records_, 0, "ARR", 1, &value));
    EXPECT_EQ(value, 2.0);
    char text[8] = {};
    ASSERT_TRUE(GetLibPartParamText(records_, 0, "TXT", -1, text, 7));
    EXPECT_STREQ(text, "abc");
}

TEST_F(LibPartParamsTest, TextDefinitionsKeepTheirWholeValue) {
    std::uint8_t definition[kParamDefinitionSize] = {};
    WriteRecordField<std::int32_t>(definition, 0, 4);
    std::strcpy(reinterpret_cast<char*>(definition + 4), "LONG");
    const std::string text = "Ground \"main\"\nfloor " + std::string(200, 'x');
    std::memcpy(definition + 48, text.c_str(), text.size() + 1);
    ASSERT_TRUE(BuildParamsFromDefs(records_, 0, 1, definition));
    char read[kParamTextMax + 1] = {};
    ASSERT_TRUE(GetLibPartParamText(records_, 0, "LONG", -1, read, kParamTextMax));
    EXPECT_EQ(std::string(read), text);
}

TEST_F(LibPartParamsTest, BuildsListsFromATableOfFields) {
    struct Source {
        double area;
        char name[32];
    } source{12.5, "Office"};
    const ParamTableRow table[] = {{4, 3, "ROOM_NAME", offsetof(Source, name)},
                                   {3, 0, "ROOM_AREA", offsetof(Source, area)},
                                   {0, 0, nullptr, 0}};
    ASSERT_TRUE(BuildParamsFromTable(records_, 0, table, &source));
    char text[32] = {};
    ASSERT_TRUE(GetLibPartParamText(records_, 0, "ROOM_NAME", -1, text, 31));
    EXPECT_STREQ(text, "Off");
    double area = 0.0;
    ASSERT_TRUE(GetLibPartParamNum(records_, 0, "ROOM_AREA", -1, &area));
    EXPECT_EQ(area, 12.5);
    const ParamTableRow refused[] = {{5, 0, "X", 0}, {0, 0, nullptr, 0}};
    EXPECT_FALSE(BuildParamsFromTable(records_, 0, refused, &source));
    EXPECT_EQ(GetParamCount(records_, 0), 2);
}

}  // namespace lib_part_params_test
