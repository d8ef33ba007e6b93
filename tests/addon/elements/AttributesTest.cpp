// Tests of attribute lookups, fallback names and creation against the host's tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ElementsTestHost.h"
#include "addon/elements/Attributes.h"

TEST(AttributesTest, NamesMissingAttributesWithFallbacks) {
    ElementsTestHost host;
    struct Case {
        bool (*reader)(std::int16_t, char*);
        std::int16_t index;
        bool found;
        const char* name;
    };
    const Case cases[] = {
        {&GetPenName, 1, true, "Pen 1"},
        {&GetPenName, 30, false, "Missing Pen (30)"},
        {&GetLineTypeName, 4, false, "Missing Line (4)"},
        {&GetFillName, 1, true, "Solid Fill"},
        {&GetFillName, 7, false, "Missing Fill (7)"},
        {&GetFillName, static_cast<std::int16_t>(40000), false, "Missing Fill (-25536)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char text[kAttributeNameSize];
        EXPECT_EQ(c.reader(c.index, text), c.found);
        EXPECT_STREQ(text, c.name);
    }
    char text[kAttributeNameSize];
    GetMaterialName(9, text);
    EXPECT_STREQ(text, "");
}

TEST(AttributesTest, FindsByNameIgnoringCaseAndPrefersComposites) {
    ElementsTestHost host;
    HostAttributeTables& tables = host.Project().attributes;
    const std::int32_t fill = tables.Add(kAttrFill, "Concrete");
    const std::int32_t composite = tables.Add(kAttrComposite, "Concrete");
    const std::int32_t brick = tables.Add(kAttrFill, "Brick");
    EXPECT_EQ(FindFill("concrete"), fill);
    EXPECT_EQ(FindCompositeOrFill("CONCRETE"), -composite);
    EXPECT_EQ(FindCompositeOrFill("brick"), brick);
    EXPECT_EQ(FindCompositeOrFill("Glass"), 0);
    EXPECT_EQ(FindPen("Pen 3"), 3);
    EXPECT_EQ(FindLineType("solid line"), 1);

    char name[kAttributeNameSize];
    GetCompositeOrFillName(static_cast<std::int16_t>(-composite), name);
    EXPECT_STREQ(name, "Concrete");
    GetCompositeOrFillName(static_cast<std::int16_t>(brick), name);
    EXPECT_STREQ(name, "Brick");
    EXPECT_EQ(GetFillCount(), 3);
    EXPECT_EQ(host.NewLiveHandles(), 0);
}

TEST(AttributesTest, FindLayerMakesAHiddenLockedLayerVisibleAndUnlocked) {
    ElementsTestHost host;
    HostAttributeTables& tables = host.Project().attributes;
    const std::int32_t layer = tables.Add(kAttrLayer, "Walls");
    WriteRecordField<std::uint16_t>(tables.Edit(kAttrLayer, layer)->record.data(),
                                    tectora::AttributeField::kFlags, 3);
    EXPECT_FALSE(IsLayerVisible(static_cast<std::int16_t>(layer)));
    std::int16_t index = 0;
    ASSERT_TRUE(FindLayer("WALLS", &index));
    EXPECT_EQ(index, layer);
    EXPECT_EQ(ReadRecordField<std::uint16_t>(tables.Find(kAttrLayer, layer)->record.data(),
                                             tectora::AttributeField::kFlags),
              0);
    EXPECT_TRUE(IsLayerVisible(index));
    EXPECT_FALSE(FindLayer("Roofs", &index));
    EXPECT_EQ(index, 0);
    ASSERT_TRUE(CreateLayer("Roofs", &index));
    EXPECT_EQ(index, GetLayerCount());
    EXPECT_FALSE(CreateLayer("roofs", &index));
    EXPECT_EQ(index, 0);
}

TEST(AttributesTest, CreatesCompositesOfTwoOrMoreSkins) {
    ElementsTestHost host;
    const std::int16_t fills[2] = {1, 1};
    const double thicknesses[2] = {0.1, 0.25};
    EXPECT_FALSE(CreateComposite("Single", 1, fills, thicknesses));
    EXPECT_FALSE(CreateComposite("", 2, fills, thicknesses));
    EXPECT_FALSE(CreateComposite("Solid Fill", 2, fills, thicknesses));
    ASSERT_TRUE(CreateComposite("Cavity", 2, fills, thicknesses));

    std::int16_t skins = 0;
    double total = 0;
    char name[kAttributeNameSize] = "";
    ASSERT_TRUE(GetCompositeInfo(1, name, &skins, &total));
    EXPECT_STREQ(name, "Cavity");
    EXPECT_EQ(skins, 2);
    EXPECT_DOUBLE_EQ(total, 0.35);

    std::int16_t fill = 0;
    char fillName[kAttributeNameSize];
    double thickness = 0;
    char byName[kAttributeNameSize] = "cavity";
    ASSERT_TRUE(GetCompositeSkin(0, byName, 1, &fill, fillName, &thickness));
    EXPECT_EQ(fill, 1);
    EXPECT_STREQ(fillName, "Solid Fill");
    EXPECT_EQ(thickness, 0.25);
    EXPECT_FALSE(GetCompositeSkin(1, nullptr, 2, &fill, fillName, &thickness));
    EXPECT_FALSE(GetCompositeInfo(5, nullptr, &skins, &total));
    EXPECT_EQ(host.NewLiveHandles(), 0);
}

TEST(AttributesTest, NewFillsGetThePatternAndFlagsAndAreMadeOnce) {
    ElementsTestHost host;
    const std::int16_t index = FindOrCreateFill("Hatch");
    ASSERT_GT(index, 1);
    const HostAttribute* fill = host.Project().attributes.Find(kAttrFill, index);
    const std::uint8_t pattern[8] = {134, 128, 188, 160, 182, 40, 40, 8};
    EXPECT_EQ(std::memcmp(fill->record.data() + 56, pattern, 8), 0);
    EXPECT_EQ(ReadRecordField<std::uint16_t>(fill->record.data(), 6), 15);
    EXPECT_EQ(ReadRecordField<std::int32_t>(fill->record.data(), 48), 0);
    EXPECT_EQ(FindOrCreateFill("HATCH"), index);
    EXPECT_EQ(GetFillCount(), 2);

    const double value = 0.75;
    const std::int16_t valued = CreateFillWithValue("Valued", 3, &value);
    ASSERT_GT(valued, index);
    std::int32_t kind = 0;
    double read = 0;
    ASSERT_TRUE(GetFillInfo(valued, &kind, &read));
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(read, 0.75);
    EXPECT_FALSE(GetFillInfo(99, &kind, &read));
    EXPECT_EQ(host.NewLiveHandles(), 0);
}

TEST(AttributesTest, FindOrCreateFillAnswersTheFillBesideACompositeOfTheSameName) {
    ElementsTestHost host;
    HostAttributeTables& tables = host.Project().attributes;
    const std::int32_t composite = tables.Add(kAttrComposite, "Brick");
    const std::int16_t created = FindOrCreateFill("Brick");
    ASSERT_GT(created, 0) << "not the composite's index " << -composite;
    EXPECT_EQ(FindFill("Brick"), created);
    EXPECT_EQ(FindOrCreateFill("BRICK"), created) << "found, not made again";
    EXPECT_EQ(GetFillCount(), 2);

    tables.Add(kAttrComposite, "Mortar");
    const double value = 0.5;
    const std::int16_t valued = CreateFillWithValue("Mortar", 2, &value);
    ASSERT_GT(valued, created);
    EXPECT_EQ(FindOrCreateFill("Mortar"), valued);
    EXPECT_EQ(FindCompositeOrFill("Brick"), -composite) << "lookups of either still prefer it";
    EXPECT_EQ(host.NewLiveHandles(), 0);
}

TEST(AttributesTest, CreatesMaterialsUnderThirtyOneCharactersAndChangesTheirColour) {
    ElementsTestHost host;
    const std::string longName(40, 'q');
    MaterialInfo data{};
    data.words[0] = 3;
    data.values[0] = 0.1;
    data.values[1] = 0.2;
    data.values[2] = 0.3;
    data.values[5] = 0.9;
    const std::int16_t index = CreateMaterial(longName.c_str(), &data);
    ASSERT_GT(index, 0);
    EXPECT_EQ(FindMaterial(longName.c_str()), index);
    MaterialInfo read{};
    ASSERT_TRUE(GetMaterialInfo(index, &read));
    EXPECT_EQ(std::string(read.name), std::string(31, 'q'));
    EXPECT_EQ(read.words[0], 3);
    EXPECT_EQ(read.values[5], 0.9);

    MaterialInfo colour{};
    colour.values[0] = 1.0;
    colour.values[1] = 0.5;
    colour.values[2] = 0.0;
    SetMaterialColour(index, &colour);
    ASSERT_TRUE(GetMaterialInfo(index, &read));
    EXPECT_EQ(read.values[0], 1.0);
    EXPECT_EQ(read.values[2], 0.0);
    EXPECT_EQ(read.values[5], 0.9);

    EXPECT_FALSE(GetMaterialInfo(42, &read));
    EXPECT_STREQ(read.name, "");
    EXPECT_EQ(read.values[0], 0.5);
    EXPECT_EQ(read.values[3], 0.0);
    EXPECT_EQ(GetMaterialCount(), 2);
}
