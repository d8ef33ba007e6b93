// Tests of the put operations that write object, lamp and mesh views back into host elements.
#include <gtest/gtest.h>

#include <cstring>

#include "BuilderTestFixture.h"

TEST_F(ElementBuildersTest, PutsChangedObjectViewsOnly) {
    SetRecordType(records_, 0, LampTypeId());
    auto& view = *reinterpret_cast<ObjectView*>(GetRecordPtr(records_, 0)->view);
    std::memset(GetRecordPtr(records_, 0)->view, 0, kWorkingViewSize);
    view.pen = 5;
    view.material = 6;
    view.lineType = 7;
    view.sectionContourPen = 8;
    view.useObjectMaterials = 3;
    view.showBelow = 2;
    view.furtherFlag = 1;
    EXPECT_FALSE(PutObjectRecord(records_, 0)) << "the changed flag is not set";
    EXPECT_EQ(Field<std::int16_t>(64), 0);

    std::uint8_t* changed = GetObjectChangedFlags(records_, 0);
    ASSERT_NE(changed, nullptr);
    changed[0] = 1;
    ASSERT_TRUE(PutObjectRecord(records_, 0));
    EXPECT_EQ(Field<std::int16_t>(64), 5);
    EXPECT_EQ(Field<std::int16_t>(68), 6);
    EXPECT_EQ(Field<std::int16_t>(66), 7);
    EXPECT_EQ(Field<std::int16_t>(76), 8);
    EXPECT_EQ(Host()[82], 1);
    EXPECT_EQ(Host()[179], 1);
    EXPECT_EQ(Host()[83], 0) << "the further flag needs the second changed flag";
    changed[1] = 1;
    ASSERT_TRUE(PutObjectRecord(records_, 0));
    EXPECT_EQ(Host()[83], 1);

    SetRecordType(records_, 0, WallTypeId());
    EXPECT_FALSE(PutObjectRecord(records_, 0));
    EXPECT_EQ(GetObjectChangedFlags(records_, 0), nullptr);
}

TEST_F(ElementBuildersTest, PutsMeshViewsWithCountsAndSecondLevel) {
    SetRecordType(records_, 0, MeshTypeId());
    auto& view = *reinterpret_cast<MeshView*>(GetRecordPtr(records_, 0)->view);
    std::memset(GetRecordPtr(records_, 0)->view, 0, kWorkingViewSize);
    view.header.elementIndex = 3;
    view.header.uniqueId = 1234;
    view.header.storey = 2;
    view.header.layer = 5;
    view.attributes[9] = 17;
    view.smoothRidges = 1;
    view.measures[0] = 6.5;
    std::memset(view.info, 'm', sizeof view.info);
    ASSERT_TRUE(PutMeshRecord(records_, 0, 10, 20, 30, 1.25));
    EXPECT_EQ(Field<std::int32_t>(164), 1);
    EXPECT_EQ(GetRecordIndex(records_, 0), 3);
    EXPECT_EQ(GetRecordElemId(records_, 0), 1234u);
    EXPECT_EQ(GetRecordFloor(records_, 0), 2);
    EXPECT_EQ(GetRecordLayer(records_, 0), 5);
    EXPECT_EQ(Field<std::int16_t>(82), 17);
    EXPECT_EQ(Host()[87], 1);
    EXPECT_EQ(Field<double>(96), 6.5);
    EXPECT_EQ(Field<double>(104), 1.25);
    EXPECT_EQ(Text(112), std::string(15, 'm'));
    EXPECT_EQ(Field<std::int32_t>(160), 10);
    EXPECT_EQ(Field<std::int32_t>(176), 20);
    EXPECT_EQ(Field<std::int32_t>(180), 30);

    SetRecordType(records_, 0, ObjectTypeId());
    EXPECT_FALSE(PutMeshRecord(records_, 0, 1, 2, 3, 0.0));
}
