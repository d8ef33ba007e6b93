// Tests of the wall relations the host works out: outline and connection lists.
#include <gtest/gtest.h>

#include <limits>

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

// A long wall with a row of walls standing on its path, among walls far away or without a number
// for a coordinate: every meeting is found, and moving a wall changes the answers at once.
TEST(HostWallRelationsTest, FindsEveryMeetingAmongManyWallsAndFollowsAMove) {
    HostElementStore store;
    AddWall(store, 0, 0, 100, 0);  // 1
    std::vector<std::int32_t> standing;
    for (std::int32_t k = 1; k <= 39; ++k) {
        AddWall(store, 2.5 * k, 0, 2.5 * k, 1);  // 2..40
        standing.push_back(k + 1);
    }
    AddWall(store, 1e300, 0, 1e300, 1);  // 41
    AddWall(store, std::numeric_limits<double>::quiet_NaN(), 0, 50, 7);  // 42
    AddWall(store, 100, 0, 100, 3);  // 43: starts at wall 1's end
    const auto first = ComputeWallRelations(store, 1);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->pathConnections, standing);
    EXPECT_EQ(first->endConnections, (std::vector<std::int32_t>{43}));
    for (const std::int32_t wall : standing) {
        SCOPED_TRACE(wall);
        const auto relations = ComputeWallRelations(store, wall);
        ASSERT_TRUE(relations.has_value());
        EXPECT_EQ(relations->endsOnPath, (std::vector<std::int32_t>{1}));
        EXPECT_TRUE(relations->startConnections.empty());
        EXPECT_TRUE(relations->pathConnections.empty());
    }
    for (const std::int32_t wall : {41, 42}) {
        const auto relations = ComputeWallRelations(store, wall);
        ASSERT_TRUE(relations.has_value());
        EXPECT_TRUE(relations->endsOnPath.empty() && relations->pathConnections.empty() &&
                    relations->startConnections.empty() && relations->endConnections.empty())
            << wall;
    }

    HostElementBytes moved = store.Find(HostType::kWall, 2)->record;
    WriteRecordField<double>(moved, ElementField::kWallBeginY, 0.5);
    HostElementBytes mask;
    mask.fill(0xFF);
    ASSERT_EQ(store.Change(HostType::kWall, 2, moved, mask.data(), nullptr), 0u);
    standing.erase(standing.begin());
    EXPECT_EQ(ComputeWallRelations(store, 1)->pathConnections, standing);
    EXPECT_TRUE(ComputeWallRelations(store, 2)->endsOnPath.empty());
}
