// Tests of the host's storey table: insertion with renumbering, heights and renaming.
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/HostProject.h"

namespace {

struct Row {
    std::int16_t index;
    double level;
};

std::vector<Row> Rows(const HostStoreyTable& table) {
    std::vector<Row> rows;
    for (const HostStorey& storey : table.Storeys()) rows.push_back({storey.index, storey.level});
    return rows;
}

void ExpectRows(const HostStoreyTable& table, const std::vector<Row>& expected) {
    const std::vector<Row> rows = Rows(table);
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k].index, expected[k].index) << k;
        EXPECT_DOUBLE_EQ(rows[k].level, expected[k].level) << k;
    }
}

}  // namespace

TEST(HostStoreyTableTest, InsertsAndAnswersTheGivenStoreysNewIndex) {
    struct Case {
        const char* what;
        bool above;
        std::int16_t given;
        double difference;
        std::int16_t answered;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {"above the top", true, 1, 3.0, 1, {{0, 0.0}, {1, 3.0}, {2, 6.0}}},
        {"above the ground", true, 0, 1.5, 0, {{0, 0.0}, {1, 1.5}, {2, 3.0}}},
        {"below the ground", false, 0, 2.5, 0, {{-1, -2.5}, {0, 0.0}, {1, 3.0}}},
        {"below an upper storey", false, 1, 1.0, 2, {{0, 0.0}, {1, 2.0}, {2, 3.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostStoreyTable table;
        table.Reset(0, {0.0, 3.0});
        std::int16_t index = c.given;
        const std::uint32_t code = c.above ? table.InsertAbove(index, c.difference, "New")
                                           : table.InsertBelow(index, c.difference, "New");
        ASSERT_EQ(code, 0u);
        EXPECT_EQ(index, c.answered);
        ExpectRows(table, c.rows);
    }
}

TEST(HostStoreyTableTest, RenumbersBasementsAndTheElementsOnThem) {
    HostProject project;
    project.storeys.Reset(-1, {-3.0, 0.0, 3.0});
    HostElementBytes wall{};
    WriteRecordField<std::int32_t>(wall, ElementField::kType, HostType::kWall);
    WriteRecordField<std::int16_t>(wall, ElementField::kStorey, -1);
    project.elements.Create(wall, {});
    WriteRecordField<std::int16_t>(wall, ElementField::kStorey, 1);
    project.elements.Create(wall, {});

    std::int16_t index = -1;
    ASSERT_EQ(project.storeys.InsertAbove(index, 1.0, "Mezzanine"), 0u);
    EXPECT_EQ(index, -2);
    ExpectRows(project.storeys, {{-2, -3.0}, {-1, -2.0}, {0, 0.0}, {1, 3.0}});
    auto storeyOf = [&](std::int32_t k) {
        return ReadRecordField<std::int16_t>(project.elements.Find(HostType::kWall, k)->record,
                                             ElementField::kStorey);
    };
    EXPECT_EQ(storeyOf(1), -2);
    EXPECT_EQ(storeyOf(2), 1);

    index = 1;
    ASSERT_EQ(project.storeys.InsertBelow(index, 1.0, "Split"), 0u);
    EXPECT_EQ(storeyOf(2), 2);

    // A storey above every element moves none; the next one below them still does.
    index = 2;
    ASSERT_EQ(project.storeys.InsertAbove(index, 1.0, "Roof"), 0u);
    EXPECT_EQ(storeyOf(1), -2);
    EXPECT_EQ(storeyOf(2), 2);
    index = 2;
    ASSERT_EQ(project.storeys.InsertBelow(index, 1.0, "Gallery"), 0u);
    EXPECT_EQ(storeyOf(1), -2);
    EXPECT_EQ(storeyOf(2), 3);
}

TEST(HostStoreyTableTest, SetsHeightsRenamesAndRefuses) {
    HostStoreyTable table;
    table.Reset(0, {0.0, 3.0, 6.0});
    ASSERT_EQ(table.SetHeight(0, 4.0), 0u);
    ExpectRows(table, {{0, 0.0}, {1, 4.0}, {2, 7.0}});
    EXPECT_EQ(table.SetHeight(5, 1.0), HostError::kBadIndex);

    ASSERT_EQ(table.Rename(1, "Ifc_Storey{#12}"), 0u);
    EXPECT_EQ(table.Find(1)->name, "Ifc_Storey{#12}");
    table.SetRefuseRename(true);
    EXPECT_NE(table.Rename(1, "Other"), 0u);
    EXPECT_EQ(table.Find(1)->name, "Ifc_Storey{#12}");

    EXPECT_EQ(table.MakeCurrent(2), 0u);
    EXPECT_EQ(table.Current(), 2);
    EXPECT_EQ(table.MakeCurrent(9), HostError::kBadIndex);
    EXPECT_EQ(table.Current(), 2);
}

// A basement, the ground storey and two upper storeys: a wall on each, a window in each wall but
// the top one, and a door on storey 1 that sits in the ground storey's wall.
TEST(HostStoreyTableTest, DeletingAStoreyTakesItsElementsAndRenumbersTheRest) {
    struct Case {
        const char* what;
        std::int16_t deleted;
        std::vector<Row> rows;
        std::vector<std::int16_t> wallStoreys;    // of the walls left, in order
        std::vector<std::int16_t> windowStoreys;  // of the windows left, in order
        std::int32_t doors;
        std::int16_t current;
    };
    const Case cases[] = {
        {"an upper storey", 1, {{-1, -3.0}, {0, 0.0}, {1, 6.0}}, {-1, 0, 1}, {-1, 0}, 0, 1},
        {"the ground storey, whose wall holds a door above",
         0,
         {{-1, -3.0}, {0, 3.0}, {1, 6.0}},
         {-1, 0, 1},
         {-1, 0},
         0,
         0},
        {"the basement", -1, {{0, 0.0}, {1, 3.0}, {2, 6.0}}, {0, 1, 2}, {0, 1}, 1, 1},
        {"the top storey", 2, {{-1, -3.0}, {0, 0.0}, {1, 3.0}}, {-1, 0, 1}, {-1, 0, 1}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HostProject project;
        project.storeys.Reset(-1, {-3.0, 0.0, 3.0, 6.0});
        ASSERT_EQ(project.storeys.MakeCurrent(1), 0u);
        for (std::int16_t storey = -1; storey <= 2; ++storey) {
            HostElementBytes wall{};
            WriteRecordField<std::int32_t>(wall, ElementField::kType, HostType::kWall);
            WriteRecordField<std::int16_t>(wall, ElementField::kStorey, storey);
            ASSERT_EQ(project.elements.Create(wall, {}), 0u);
            if (storey == 2) continue;
            HostElementBytes window{};
            WriteRecordField<std::int32_t>(window, ElementField::kType, HostType::kWindow);
            WriteRecordField<std::int16_t>(window, ElementField::kStorey, storey);
            WriteRecordField<std::int32_t>(window, ElementField::kOpeningOwnerWall, storey + 2);
            ASSERT_EQ(project.elements.Create(window, {}), 0u);
        }
        HostElementBytes door{};
        WriteRecordField<std::int32_t>(door, ElementField::kType, HostType::kDoor);
        WriteRecordField<std::int16_t>(door, ElementField::kStorey, 1);
        WriteRecordField<std::int32_t>(door, ElementField::kOpeningOwnerWall, 2);
        ASSERT_EQ(project.elements.Create(door, {}), 0u);

        ASSERT_EQ(project.DeleteStorey(c.deleted), 0u);
        ExpectRows(project.storeys, c.rows);
        const auto storeys = [&](std::int32_t type) {
            std::vector<std::int16_t> found;
            for (std::int32_t k = 1; k <= project.elements.Count(type); ++k) {
                found.push_back(ReadRecordField<std::int16_t>(
                    project.elements.Find(type, k)->record, ElementField::kStorey));
            }
            return found;
        };
        EXPECT_EQ(storeys(HostType::kWall), c.wallStoreys);
        EXPECT_EQ(storeys(HostType::kWindow), c.windowStoreys);
        EXPECT_EQ(project.elements.Count(HostType::kDoor), c.doors);
        EXPECT_EQ(project.storeys.Current(), c.current);
        // Every window still sits in the wall of its own storey.
        for (std::int32_t k = 1; k <= project.elements.Count(HostType::kWindow); ++k) {
            const HostElementBytes& window = project.elements.Find(HostType::kWindow, k)->record;
            const std::int32_t owner =
                ReadRecordField<std::int32_t>(window, ElementField::kOpeningOwnerWall);
            EXPECT_EQ(
                ReadRecordField<std::int16_t>(project.elements.Find(HostType::kWall, owner)->record,
                                              ElementField::kStorey),
                ReadRecordField<std::int16_t>(window, ElementField::kStorey));
        }
    }
}

TEST(HostStoreyTableTest, DeletingAnUnknownOrTheLastStoreyIsRefused) {
    HostProject project;
    HostElementBytes wall{};
    WriteRecordField<std::int32_t>(wall, ElementField::kType, HostType::kWall);
    project.elements.Create(wall, {});
    EXPECT_EQ(project.DeleteStorey(0), HostError::kBadIndex);
    EXPECT_EQ(project.DeleteStorey(4), HostError::kBadIndex);
    EXPECT_EQ(project.storeys.Storeys().size(), 1u);
    EXPECT_EQ(project.elements.Count(HostType::kWall), 1);
}
