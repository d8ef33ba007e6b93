// Tests of the slab, column, beam, roof and wall builders and the polygonal wall points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "BuilderTestFixture.h"
#include "addon/elements/ElementBuilders.h"
#include "addon/elements/ElementFields.h"
#include "addon/elements/ElementMemo.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "addon/elements/Storeys.h"
#include "addon/host/HostCalls.h"

TEST_F(ElementBuildersTest, StoresRoofThicknessPerpendicularToTheSlope) {
    struct Case {
        double slopeDegrees;
        double stored;
    };
    const Case cases[] = {{0.0, 0.3}, {60.0, 0.6}, {90.0, 0.3}, {-60.0, 0.6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slopeDegrees);
        const double slope = c.slopeDegrees * std::numbers::pi / 180.0;
        ASSERT_TRUE(
            BuildRoof(records_, 0, "Roof{#7}", 0, 0, 0, 0, 1, kLine, slope, 7.5, 0.3, 4, 1, 0, 0));
        EXPECT_EQ(GetRecordType(records_, 0), RoofTypeId());
        EXPECT_NEAR(Field<double>(104), c.stored, 1e-12);
        EXPECT_EQ(Field<double>(112), slope);
        EXPECT_EQ(Field<double>(96), 7.5 - kStoreyLevel);
        EXPECT_EQ(GetRecordFloor(records_, 0), kStoreyIndex);
        EXPECT_EQ(Text(120), "Roof");
        EXPECT_EQ(Field<std::int32_t>(88), 1);
        EXPECT_EQ(Field<double>(200), 5.0);
        EXPECT_EQ(Host()[216], 1);
    }
}

TEST_F(ElementBuildersTest, BuildsRoofsOfThreePointsOrMoreOnly) {
    SetRecordType(records_, 0, WallTypeId());
    EXPECT_FALSE(BuildRoof(records_, 0, "", 0, 0, 0, 0, 1, kLine, 0.0, 0.0, 0.3, 2, 1, 0, 0));
    EXPECT_EQ(GetRecordType(records_, 0), WallTypeId());

    // Holes make side type 3; a slope flag other than 1 is stored as 0.
    ASSERT_TRUE(BuildRoof(records_, 0, nullptr, 9, 1, 2, 3, 2, kLine, 0.0, 0.0, 0.3, 3, 2, 1, 1));
    EXPECT_EQ(Field<std::int32_t>(88), 3);
    EXPECT_EQ(Host()[216], 0);
    EXPECT_EQ(Field<std::int16_t>(68), 9);
    EXPECT_EQ(Field<std::int16_t>(78), 1);
    EXPECT_EQ(Field<std::int16_t>(82), 3);
    EXPECT_EQ(Field<std::int32_t>(168), 3);
    EXPECT_EQ(Field<std::int32_t>(172), 2);
    EXPECT_EQ(Field<std::int32_t>(176), 1);

    // Each call counts, the one that built nothing included.
    const std::string first = Text(120);
    ASSERT_EQ(first.rfind("IfcRoof-", 0), 0u);
    const int number = std::stoi(first.substr(8));
    EXPECT_FALSE(BuildRoof(records_, 0, "", 0, 0, 0, 0, 1, kLine, 0.0, 0.0, 0.3, 0, 0, 0, 0));
    ASSERT_TRUE(BuildRoof(records_, 0, "", 0, 0, 0, 0, 1, kLine, 0.0, 0.0, 0.3, 3, 1, 0, 0));
    EXPECT_EQ(Text(120), "IfcRoof-" + std::to_string(number + 2));
}

TEST_F(ElementBuildersTest, CarriesKeptRoofViewOverAndHolesStillWin) {
    RoofView& view = KeptView<RoofView>(RoofTypeId());
    view.sideType = 2;
    view.surface.sectionContourPen = 11;
    view.surface.useBackgroundPen = 1;
    view.showBelow = 5;
    ASSERT_TRUE(BuildRoof(records_, 0, "", 0, 0, 0, 0, 1, kLine, 0.0, 0.0, 0.3, 3, 1, 0, 0));
    EXPECT_EQ(Field<std::int32_t>(88), 2);
    EXPECT_EQ(Field<std::int16_t>(74), 11);
    EXPECT_EQ(Host()[77], 1);
    EXPECT_EQ(Host()[86], 1);
    ASSERT_TRUE(BuildRoof(records_, 0, "", 0, 0, 0, 0, 1, kLine, 0.0, 0.0, 0.3, 3, 1, 0, 2));
    EXPECT_EQ(Field<std::int32_t>(88), 3);
}

TEST_F(ElementBuildersTest, BuildsSlabsFromDefaultsAndGivenValues) {
    SetDefault<std::int16_t>(SlabTypeId(), 68, 4);
    SetDefault<std::int16_t>(SlabTypeId(), 80, 6);
    BuildSlab(records_, 0, "Floor{#3}", 0, 1, 0, 2, 2.5, 0.25, 5, 1, 0);
    EXPECT_EQ(GetRecordType(records_, 0), SlabTypeId());
    EXPECT_EQ(Field<std::int16_t>(68), 4) << "fill 0 keeps the default";
    EXPECT_EQ(Field<std::int16_t>(80), 6) << "materials are taken only all three together";
    EXPECT_EQ(Field<double>(88), 0.25);
    EXPECT_EQ(Field<double>(96), 2.5 - kStoreyLevel);
    EXPECT_EQ(Text(104), "Floor");
    EXPECT_EQ(Field<std::int32_t>(152), 5);
    EXPECT_EQ(Field<std::int32_t>(156), 1);
    EXPECT_EQ(GetRecordFloor(records_, 0), kStoreyIndex);

    SlabView& view = KeptView<SlabView>(SlabTypeId());
    view.surface.sectionPen = 3;
    view.showAlways = 7;
    BuildSlab(records_, 0, "", 8, 1, 2, 3, 0.0, 0.2, 4, 1, 0);
    EXPECT_EQ(Field<std::int16_t>(68), 8);
    EXPECT_EQ(Field<std::int16_t>(78), 1);
    EXPECT_EQ(Field<std::int16_t>(80), 2);
    EXPECT_EQ(Field<std::int16_t>(82), 3);
    EXPECT_EQ(Field<std::int16_t>(64), 3);
    EXPECT_EQ(Host()[84], 1);
    EXPECT_EQ(Host()[85], 0);
}

TEST_F(ElementBuildersTest, StoresWallReferenceLineCodes) {
    struct Case {
        std::int32_t referenceCode;
        std::int32_t lineCode;
    };
    const Case cases[] = {{2, 0}, {3, 2}, {1, 1}, {5, 1}, {0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.referenceCode);
        BuildWall(records_, 0, "W", 0, 0, 0, 0, 0, c.referenceCode, 4.0, 2.7, 0.3, 0.1, kLine, 0.0);
        EXPECT_EQ(Field<std::int32_t>(92), c.lineCode);
        EXPECT_EQ(Field<std::int32_t>(88), 0);
    }
}

TEST_F(ElementBuildersTest, BuildsWallsWithFillMaterialsAndMeasures) {
    struct Case {
        std::int16_t defaultFill, fill, expected;
    };
    const Case cases[] = {{-4, 0, 1}, {-4, 6, 6}, {3, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defaultFill);
        SetDefault<std::int16_t>(WallTypeId(), 74, c.defaultFill);
        BuildWall(records_, 0, "", 0, c.fill, 0, 0, 0, 1, 4.0, 2.7, 0.3, 0.1, kLine, 0.0);
        EXPECT_EQ(Field<std::int16_t>(74), c.expected);
    }

    SetDefault<std::int16_t>(WallTypeId(), 30, 2);
    std::int32_t counts[6] = {11, 12, 13, 14, 15, 16};
    BuildWallWithCounts(records_, 0, "Wall-A{x}", 0, 0, 21, 22, 23, 1, 4.0, 2.7, 0.3, 0.1, kLine,
                        0.5, counts);
    EXPECT_EQ(GetRecordLayer(records_, 0), 2);
    EXPECT_EQ(Field<std::int16_t>(76), 21);
    EXPECT_EQ(Field<std::int16_t>(80), 22);
    EXPECT_EQ(Field<std::int16_t>(78), 23);
    EXPECT_EQ(Field<double>(96), 2.7);
    EXPECT_EQ(Field<double>(104), 4.0 - kStoreyLevel);
    EXPECT_EQ(Field<double>(120), 0.3);
    EXPECT_EQ(Field<double>(136), 0.1);
    EXPECT_EQ(Text(160), "Wall-A");
    EXPECT_EQ(Field<double>(208), 1.0);
    EXPECT_EQ(Field<double>(232), 2.0);
    EXPECT_EQ(Field<double>(280), 0.5);
    EXPECT_EQ(Field<std::int32_t>(256), 11);
    EXPECT_EQ(Field<std::int32_t>(276), 16);

    WallView& view = KeptView<WallView>(WallTypeId());
    view.fillBackgroundPen = 9;
    view.useCompositeBackgroundPen = 1;
    BuildWall(records_, 0, "", 7, 0, 21, 0, 23, 1, 4.0, 2.7, 0.3, 0.1, kLine, 0.0);
    EXPECT_EQ(GetRecordLayer(records_, 0), 7);
    EXPECT_EQ(Field<std::int16_t>(80), 0) << "materials are taken only all three together";
    EXPECT_EQ(Field<std::int16_t>(72), 9);
    EXPECT_EQ(Host()[83], 1);
}

TEST_F(ElementBuildersTest, ShapesWallsWithEndThicknesses) {
    BuildWall(records_, 0, "", 0, 0, 0, 0, 0, 1, 4.0, 2.7, 0.3, 0.1, kLine, 0.0);
    ASSERT_TRUE(SetWallGeometry(records_, 0, 3.0, {0.0, 0.0, 4.0, 0.0}, 0.2, 0.4, true));
    EXPECT_EQ(Field<std::int32_t>(88), 1);
    EXPECT_EQ(Field<std::int32_t>(92), 2);
    EXPECT_EQ(Field<double>(112), 0.2);
    EXPECT_EQ(Field<double>(120), 0.4);
    EXPECT_EQ(Field<double>(128), 0.0);
    EXPECT_EQ(Field<double>(224), 4.0);
    ASSERT_TRUE(SetWallGeometry(records_, 0, 3.0, kLine, 0.2, 0.4, false));
    EXPECT_EQ(Field<std::int32_t>(92), 0);
    SetRecordType(records_, 0, SlabTypeId());
    EXPECT_FALSE(SetWallGeometry(records_, 0, 3.0, kLine, 0.2, 0.4, false));
}

TEST_F(ElementBuildersTest, ClosesPolygonalWalls) {
    BuildWall(records_, 0, "", 0, 0, 0, 0, 0, 1, 4.0, 2.7, 0.3, 0.1, kLine, 0.0);
    ASSERT_TRUE(InitPolyWall(records_, 0, 2.5, 4));
    EXPECT_EQ(Field<std::int32_t>(88), 2);
    EXPECT_EQ(Field<std::int32_t>(240), 5);
    EXPECT_EQ(Field<std::int32_t>(244), 1);
    const double points[4][2] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
    EXPECT_FALSE(SetPolyWallPoint(records_, 0, 4, 9.0, 9.0));
    EXPECT_FALSE(SetPolyWallPoint(records_, 0, -1, 9.0, 9.0));
    for (int k = 3; k >= 0; --k) {
        ASSERT_TRUE(SetPolyWallPoint(records_, 0, k, points[k][0] + 1, points[k][1] + 1));
    }
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        double x = 0.0, y = 0.0;
        ASSERT_TRUE(GetMemoPoint(records_, 0, k, &x, &y));
        EXPECT_EQ(x, points[k % 4][0] + 1);
        EXPECT_EQ(y, points[k % 4][1] + 1);
    }
    tectora::Handle pends = GetMemoPends(records_, 0);
    ASSERT_NE(pends, nullptr);
    EXPECT_EQ(ReadRecordField<std::int32_t>(*pends, 0), 0);
    EXPECT_EQ(ReadRecordField<std::int32_t>(*pends, 4), 5);
    EXPECT_EQ(ReadRecordField<double>(**GetMemoCoordsSlot(records_, 0), 0), 0.0);
    EXPECT_EQ(CreateRecordElement(records_, 0), 0);
}

TEST_F(ElementBuildersTest, BuildsColumnsAndCarriesKeptAttributes) {
    SetDefault<std::int32_t>(ColumnTypeId(), 88, 77);
    BuildColumn(records_, 0, "", 1, 0.1, 0.2, 0.4, 0.5, 0.25, 3.0, 8, 9);
    EXPECT_EQ(GetRecordType(records_, 0), ColumnTypeId());
    EXPECT_EQ(Field<double>(96), 0.5);
    EXPECT_EQ(Field<double>(104), 0.4);
    EXPECT_EQ(Field<double>(112), 0.0);
    EXPECT_EQ(Field<double>(120), 3.0);
    EXPECT_EQ(Field<double>(128), 0.25) << "the base offset is relative to the storey already";
    EXPECT_EQ(Field<double>(192), 0.2);
    EXPECT_EQ(Field<std::int32_t>(204), 9);
    EXPECT_EQ(Field<std::int32_t>(88), 0);
    EXPECT_EQ(Host()[85], 1);
    EXPECT_EQ(Text(136).rfind("IfcColumn-", 0), 0u);

    ColumnView& view = KeptView<ColumnView>(ColumnTypeId());
    view.veneerThickness = 0.02;
    view.attributes[0] = 3;   // core type
    view.attributes[11] = 5;  // material
    view.wrapping = 1;
    BuildColumn(records_, 0, "", 0, 0.1, 0.2, 0.4, 0.5, 0.25, 3.0, 8, 9);
    EXPECT_EQ(Field<double>(112), 0.02);
    EXPECT_EQ(Field<std::int16_t>(92), 3);
    EXPECT_EQ(Field<std::int16_t>(82), 5);
    EXPECT_EQ(Host()[84], 1);
}

TEST_F(ElementBuildersTest, WritesTheBeamViewIntoTheHostElement) {
    SetRecordType(records_, 0, BeamTypeId());
    BeamView& view = *reinterpret_cast<BeamView*>(GetRecordPtr(records_, 0)->view);
    std::memset(&view, 0, sizeof view);
    view.attributes[0] = 4;
    view.flags[2] = 1;
    view.words[1] = 6;
    view.measures[0] = 0.3;
    std::strcpy(view.refMatName, "No Such Material");
    const std::int32_t words[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const double measures[4] = {1.5, 2.5, 3.5, 4.5};
    BuildBeam(records_, 0, "Beam{#1}", words, measures);
    EXPECT_EQ(GetRecordType(records_, 0), BeamTypeId());
    EXPECT_EQ(GetRecordFloor(records_, 0), kStoreyIndex);
    EXPECT_EQ(Field<std::int16_t>(64), 4);
    EXPECT_EQ(Host()[94], 1);
    EXPECT_EQ(Field<std::int32_t>(100), 6);
    EXPECT_EQ(Field<double>(112), 0.3);
    EXPECT_EQ(Field<double>(136), 4.5);
    EXPECT_EQ(Field<double>(144), 1.5);
    EXPECT_EQ(Field<double>(160), 3.5);
    EXPECT_EQ(Field<std::int16_t>(82), 0) << "an unknown material name gives index 0";
    EXPECT_EQ(Text(168), "Beam");
    for (int k = 0; k < 8; ++k) EXPECT_EQ(Field<std::int32_t>(216 + 4 * k), k + 1);
}
