// Tests of the wall relations the host works out: outline and connection lists.
#include <gtest/gtest.h>

#include "platform/host/HostWallRelations.h"

namespace {

void AddWall(HostElementStore& store, double x1, double y1, double x2, double y2) {
    HostElementBytes record{};
    WriteRecordField<std::int32_t>(record, ElementField::kType, HostType::kWall);
    WriteRecordField<double>(record, ElementField::kWallBeginX, x1);
    WriteRecordField<double>(record, ElementField::kWallBeginY, y1);
    WriteRecordField<double>(record, ElementField::kWallEndX, x2);
    WriteRecordField<double>(record, ElementField::kWallEndY, y2);
    WriteRecordField<double>(record, ElementField::kWallThickness, 0.2);
    WriteRecordField<std::int32_t>(record, ElementField::kWallReferenceCode, 1);
    store.Create(record, {});
}

}  // namespace

TEST(HostWallRelationsTest, ListsConnectionsWithSignedOtherWallIndexes) {
    HostElementStore store;
    AddWall(store, 0, 0, 5, 0);  // 1
    AddWall(store, 5, 0, 5, 4);  // 2: starts at wall 1's end
    AddWall(store, 0, 4, 0, 0);  // 3: ends at wall 1's start
    AddWall(store, 2, 0, 2, 4);  // 4: starts on wall 1's path
    const auto relations = ComputeWallRelations(store, 1);
    ASSERT_TRUE(relations.has_value());
    EXPECT_EQ(relations->startConnections, (std::vector<std::int32_t>{-3}));
    EXPECT_EQ(relations->endConnections, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(relations->pathConnections, (std::vector<std::int32_t>{4}));
    EXPECT_TRUE(relations->endsOnPath.empty());

    const auto fourth = ComputeWallRelations(store, 4);
    ASSERT_TRUE(fourth.has_value());
    EXPECT_EQ(fourth->endsOnPath, (std::vector<std::int32_t>{1}));
    EXPECT_FALSE(ComputeWallRelations(store, 5).has_value());
}

TEST(HostWallRelationsTest, OutlineIsAClosedRectangleCountedFromOne) {
    HostElementStore store;
    AddWall(store, 0, 0, 4, 0);
    const auto relations = ComputeWallRelations(store, 1);
    ASSERT_TRUE(relations.has_value());
    ASSERT_EQ(relations->outline.size(), 6u);
    EXPECT_EQ(relations->ends, (std::vector<std::int32_t>{0, 5}));
    EXPECT_DOUBLE_EQ(relations->outline[1].y, -0.1);
    EXPECT_DOUBLE_EQ(relations->outline[2].x, 4.0);
    EXPECT_DOUBLE_EQ(relations->outline[3].y, 0.1);
    EXPECT_DOUBLE_EQ(relations->outline[5].x, relations->outline[1].x);
    EXPECT_DOUBLE_EQ(relations->outline[5].y, relations->outline[1].y);
}
