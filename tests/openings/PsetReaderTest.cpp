// Tests of the property tree reader: groups, unit conversion, the kinds a row takes, nesting and
// the occurrence set of a type definition.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "entities/IFC151Creators.gen.h"
#include "openings/PsetReader.h"
#include "tests/geometry/GeometryTestSupport.h"

namespace pset_reader_test {

namespace {

constexpr double kMillimetres = 1000.0;
// Values a row's field holds before a read, so that a row left alone shows.
constexpr double kUntouchedReal = -7.0;
constexpr const char* kUntouchedText = "untouched";

// Sets the row's field to its untouched value.
void MarkUntouched(Pset_OpeningCommon& object, const PsetTableRow& row) {
    if (IsPsetRealKind(row.kind)) RealField(object, row) = kUntouchedReal;
    if (row.kind == PsetRowKind::Flag) FlagField(object, row) = 1;
    if (row.kind == PsetRowKind::Text) TextField(object, row) = kUntouchedText;
}

std::vector<std::int32_t> RowsOf(const Pset_OpeningCommon& object) {
    std::vector<std::int32_t> rows;
    for (std::int32_t k = 0; k < object.ReadRows.Count(); ++k) {
        rows.push_back(object.ReadRows.GetAt(k));
    }
    return rows;
}

class PsetReaderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(model_.Started()); }

    FixtureModel model_{"door-psets.ifc", "walls"};
};

}  // namespace

TEST_F(PsetReaderTest, StoresEachValueInTheRowOfItsGroup) {
    struct Case {
        std::uint32_t set;
        const char* what;
        const char* setName;
        std::int32_t row;
        bool recorded;
        double value;  // reals and flags
        const char* text;
    };
    const Case cases[] = {
        {10, "nested NominalWidth in millimetres", "Pset_DoorSglSwing", 2, true, 0.9, nullptr},
        {20, "PanelThickness in DoorPanel", "Pset_DoorSglSwing", 14, true, 0.05, nullptr},
        {30, "PanelThickness in Foo", "Pset_DoorSglSwing", 14, false, 0.0, nullptr},
        {40, "top-level IsSplit of a sliding door", "Pset_DoorSliding", 40, true, 1.0, nullptr},
        {50, "top-level NominalWidth", "Pset_DoorSglSwing", 2, false, 0.0, nullptr},
        {60, "boolean UNKNOWN", "Pset_DoorSglSwing", 28, true, 0.0, nullptr},
        {70, "boolean unset", "Pset_DoorSglSwing", 28, true, 0.0, nullptr},
        {80, "a length for a text row", "Pset_DoorSglSwing", 0, false, 0.0, nullptr},
        {90, "a material row", "Pset_DoorSglSwing", 12, false, 0.0, nullptr},
        {100, "GlazingArea unconverted", "Pset_DoorSglSwing", 20, true, 2.5, nullptr},
        {110, "an angle in units of 2", "Pset_DoorSglSwing", 27, true, 45.0, nullptr},
        {120, "names in other case, a plain string", "Pset_DoorSglSwing", 10, true, 0.0, "Label A"},
        {200, "nine levels down", "Pset_DoorSglSwing", 2, true, 0.9, nullptr},
        {300, "ten levels down", "Pset_DoorSglSwing", 2, false, 0.0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PsetTableRow* table = nullptr;
        std::unique_ptr<Pset_OpeningCommon> object =
            PsetFromName(c.setName, &table, kMillimetres, 2.0, nullptr, nullptr);
        ASSERT_NE(object, nullptr);
        const PsetTableRow& row = table[c.row];
        MarkUntouched(*object, row);

        EXPECT_TRUE(ReadPsetProperties(model_.Get<xP>(c.set), *object, table, kMillimetres, 2.0));

        EXPECT_EQ(RowsOf(*object),
                  c.recorded ? std::vector<std::int32_t>{c.row} : std::vector<std::int32_t>{});
        if (IsPsetRealKind(row.kind)) {
            EXPECT_DOUBLE_EQ(RealField(*object, row), c.recorded ? c.value : kUntouchedReal);
        } else if (row.kind == PsetRowKind::Flag) {
            EXPECT_EQ(FlagField(*object, row), c.recorded ? c.value : 1.0);
        } else if (row.kind == PsetRowKind::Text) {
            EXPECT_STREQ(TextField(*object, row).CStr(), c.recorded ? c.text : kUntouchedText);
        }
    }
}

TEST_F(PsetReaderTest, PropertyOutsideTheTableOrWithoutValueAnswersFalse) {
    Pset_DoorSglSwing door(2, kMillimetres, 1.0);
    const PsetTableRow* table = Pset_DoorSglSwing::Table();
    // The material row matches and stores nothing; a top-level name of a nested row does not.
    EXPECT_TRUE(ReadPsetProperty(model_.Get<IFC_SimpleProperty_Hnd>(92), door, table,
                                 "CommonDoorProperties", kMillimetres, 1.0));
    EXPECT_FALSE(ReadPsetProperty(model_.Get<IFC_SimpleProperty_Hnd>(12), door, table, nullptr,
                                  kMillimetres, 1.0));
    EXPECT_FALSE(
        ReadPsetProperty(IFC_SimpleProperty_Hnd(), door, table, nullptr, kMillimetres, 1.0));
    EXPECT_EQ(door.ReadRows.Count(), 0);
}

TEST_F(PsetReaderTest, OccurrenceSetOfTheTypeDefinitionOverridesTheSharedValues) {
    Pset_DoorSglSwing door(2, kMillimetres, 1.0);
    const PsetTableRow* table = Pset_DoorSglSwing::Table();
    const xPT typeDefinition = model_.Get<xPT>(400);
    const xOP otherTypes = model_.Get<xOP>(420);
    const xOP ownType = model_.Get<xOP>(430);

    ReadPsetProperties(model_.Get<xP>(401), door, table, kMillimetres, 1.0);
    EXPECT_FALSE(ReadOccurrencePset({otherTypes}, typeDefinition, door, table, kMillimetres, 1.0));
    EXPECT_DOUBLE_EQ(door.NominalWidth, 0.9);

    EXPECT_TRUE(
        ReadOccurrencePset({otherTypes, ownType}, typeDefinition, door, table, kMillimetres, 1.0));
    EXPECT_DOUBLE_EQ(door.NominalWidth, 1.0);
    EXPECT_EQ(door.LeftNotRightSwing, 1);
    EXPECT_EQ(door.IncludedSwingAngle, 0.0);
    // A row read twice is listed twice.
    EXPECT_EQ(RowsOf(door), (std::vector<std::int32_t>{2, 28, 2}));
}

TEST(PsetReaderLoopTest, SetThatHoldsItselfIsReadOnce) {
    IFC_InstallIfc151Exchange();
    IFC_File file;
    const IFC_SimpleProperty_Hnd width =
        NewSimpleProperty(file, IFC_String(std::string_view("NominalWidth")), [] {
            IFC_MeasureValue value;
            value.InitPositiveLengthMeasureCell(900.0);
            return value;
        }());
    const xP common = NewPropertySet(file, IFC_String(std::string_view("0xDoorPsetsLoop00001")),
                                     IFC_String(std::string_view("CommonDoorProperties")), {width});
    const xP top = NewPropertySet(file, IFC_String(std::string_view("0xDoorPsetsLoop00002")),
                                  IFC_String(std::string_view("Pset_DoorSglSwing")), {common});
    // The nested set holds itself and the top-level set: a malformed loop.
    common.SetHasProperties({width, common, top, common});

    Pset_DoorSglSwing door(2, kMillimetres, 1.0);
    EXPECT_TRUE(ReadPsetProperties(top, door, Pset_DoorSglSwing::Table(), kMillimetres, 1.0));
    EXPECT_DOUBLE_EQ(door.NominalWidth, 0.9);
    EXPECT_EQ(RowsOf(door), std::vector<std::int32_t>{2});
    // A later walk reads the same sets again.
    EXPECT_TRUE(ReadPsetProperties(top, door, Pset_DoorSglSwing::Table(), kMillimetres, 1.0));
    EXPECT_EQ(RowsOf(door), (std::vector<std::int32_t>{2, 2}));
}

}  // namespace pset_reader_test
