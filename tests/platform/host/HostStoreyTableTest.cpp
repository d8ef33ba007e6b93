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
