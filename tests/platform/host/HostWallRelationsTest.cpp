// Tests of the wall relations the host works out: outline and connection lists.
#include <gtest/gtest.h>

#include <limits>

#include "platform/host/HostWallRelations.h"

namespace {

// One storey at level 0 for the tests that stay in plan.
const HostStoreyTable kOneStorey;

void AddWall(HostElementStore& store, double x1, double y1, double x2, double y2,
             std::int16_t storey = 0, double baseOffset = 0.0, double height = 3.0) {
    HostElementBytes record{};
    WriteRecordField<std::int32_t>(record, ElementField::kType, HostType::kWall);
    WriteRecordField<std::int16_t>(record, ElementField::kStorey, storey);
    WriteRecordField<double>(record, ElementField::kWallBaseOffset, baseOffset);
    WriteRecordField<double>(record, ElementField::kWallHeight, height);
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
    const auto relations = ComputeWallRelations(store, kOneStorey, 1);
    ASSERT_TRUE(relations.has_value());
    EXPECT_EQ(relations->startConnections, (std::vector<std::int32_t>{-3}));
    EXPECT_EQ(relations->endConnections, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(relations->pathConnections, (std::vector<std::int32_t>{4}));
    EXPECT_TRUE(relations->endsOnPath.empty());

    const auto fourth = ComputeWallRelations(store, kOneStorey, 4);
    ASSERT_TRUE(fourth.has_value());
    EXPECT_EQ(fourth->endsOnPath, (std::vector<std::int32_t>{1}));
    EXPECT_FALSE(ComputeWallRelations(store, kOneStorey, 5).has_value());
}

TEST(HostWallRelationsTest, OutlineIsAClosedRectangleCountedFromOne) {
    HostElementStore store;
    AddWall(store, 0, 0, 4, 0);
    const auto relations = ComputeWallRelations(store, kOneStorey, 1);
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
    const auto first = ComputeWallRelations(store, kOneStorey, 1);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->pathConnections, standing);
    EXPECT_EQ(first->endConnections, (std::vector<std::int32_t>{43}));
    for (const std::int32_t wall : standing) {
        SCOPED_TRACE(wall);
        const auto relations = ComputeWallRelations(store, kOneStorey, wall);
        ASSERT_TRUE(relations.has_value());
        EXPECT_EQ(relations->endsOnPath, (std::vector<std::int32_t>{1}));
        EXPECT_TRUE(relations->startConnections.empty());
        EXPECT_TRUE(relations->pathConnections.empty());
    }
    for (const std::int32_t wall : {41, 42}) {
        const auto relations = ComputeWallRelations(store, kOneStorey, wall);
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
    EXPECT_EQ(ComputeWallRelations(store, kOneStorey, 1)->pathConnections, standing);
    EXPECT_TRUE(ComputeWallRelations(store, kOneStorey, 2)->endsOnPath.empty());
}

// Walls at the same plan position meet only when their heights share more than a touch: walls
// of storeys one above the other stay apart however many storeys stand on the same plan.
TEST(HostWallRelationsTest, ConnectsOnlyWallsWhoseHeightsOverlap) {
    HostStoreyTable storeys;
    storeys.Reset(0, {0.0, 3.0, 6.0});
    struct Case {
        const char* name;
        std::int16_t storey;
        double baseOffset;
        double height;
        bool connected;
    };
    const Case cases[] = {
        {"same storey", 0, 0.0, 3.0, true},
        {"storey above, touching", 1, 0.0, 3.0, false},
        {"two storeys above", 2, 0.0, 3.0, false},
        {"storey above, reaching down", 1, -1.0, 3.0, true},
        {"same storey, set on top", 0, 3.0, 2.0, false},
        {"same storey, downward height", 0, 2.0, -1.0, true},
        {"no height", 0, 1.0, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostElementStore store;
        AddWall(store, 0, 0, 5, 0);                                   // 1: storey 0, 0..3
        AddWall(store, 5, 0, 5, 4, c.storey, c.baseOffset, c.height);  // 2: at wall 1's end
        AddWall(store, 2, 0, 2, 4, c.storey, c.baseOffset, c.height);  // 3: on wall 1's path
        const auto first = ComputeWallRelations(store, storeys, 1);
        const auto second = ComputeWallRelations(store, storeys, 2);
        ASSERT_TRUE(first.has_value() && second.has_value());
        using Walls = std::vector<std::int32_t>;
        EXPECT_EQ(first->endConnections, c.connected ? Walls{2} : Walls{});
        EXPECT_EQ(first->pathConnections, c.connected ? Walls{3} : Walls{});
        EXPECT_EQ(second->startConnections, c.connected ? Walls{-1} : Walls{});
    }

    // A tower of walls on one plan: each meets only the walls of its own storey.
    HostElementStore tower;
    for (std::int16_t storey = 0; storey < 3; ++storey) {
        AddWall(tower, 0, 0, 5, 0, storey);
        AddWall(tower, 5, 0, 5, 4, storey);
    }
    for (std::int32_t wall = 1; wall <= 6; wall += 2) {
        SCOPED_TRACE(wall);
        EXPECT_EQ(ComputeWallRelations(tower, storeys, wall)->endConnections,
                  (std::vector<std::int32_t>{wall + 1}));
    }

    // Storeys moved together make the walls of one reach into the next: the same walls now meet,
    // however far apart they stood when the host last looked.
    HostStoreyTable moved;
    moved.Reset(0, {0.0, 30.0});
    HostElementStore pair;
    AddWall(pair, 0, 0, 5, 0, 0);
    AddWall(pair, 5, 0, 5, 4, 1);
    EXPECT_TRUE(ComputeWallRelations(pair, moved, 1)->endConnections.empty());
    moved.Reset(0, {0.0, 2.0});
    EXPECT_EQ(ComputeWallRelations(pair, moved, 1)->endConnections,
              (std::vector<std::int32_t>{2}));
}
