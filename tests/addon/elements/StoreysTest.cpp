// Tests of storey numbers, the storey table and FindOrCreateStorey against the host's storeys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ElementsTestHost.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/Storeys.h"

namespace {

struct Command {
    std::int32_t command;
    std::int16_t index;
    double difference;
};

std::vector<Command> CommandsOf(HostProject& project) {
    std::vector<Command> commands;
    for (const HostStoreyCommandEntry& entry : project.storeys.commandLog) {
        commands.push_back({entry.command, entry.index, entry.difference});
    }
    return commands;
}

// Runs FindOrCreateStorey for a storey record of that level and number.
std::int32_t FindOrCreate(double level, std::int32_t number, std::uint32_t* uniqueId = nullptr) {
    ElemRecords records = AllocRecords(1);
    SetStoreyRecord(records, 0, level, number);
    const std::int32_t code = CreateRecordElement(records, 0);
    if (uniqueId != nullptr) *uniqueId = GetRecordElemId(records, 0);
    FreeRecords(&records);
    return code;
}

}  // namespace

TEST(StoreysTest, NumbersStoreysByNameOrLevel) {
    ElementsTestHost host;
    host.Project().storeys.Reset(0, {3.0, -2.5, 0.004, 1.0},
                                 {"Ifc_Storey{#345}", "", "Storey", "Ifc_Storey{#x}"});
    tectora::Handle entries = nullptr;
    ASSERT_EQ(GetStoreyTable(&entries), 4);
    const std::int32_t expected[] = {345, 9750, 10000, 10100};
    for (std::int32_t k = 0; k < 4; ++k) EXPECT_EQ(GetStoreyNumber(&entries, k), expected[k]) << k;
    EXPECT_EQ(GetStoreyTableIndex(&entries, 1), 1);
    EXPECT_EQ(GetStoreyTableLevel(&entries, 1), -2.5);
    EXPECT_EQ(GetStoreyTableIndex(&entries, 9), 0);
    FreeStoreyTable(&entries);
    EXPECT_EQ(GetStoreyNumberByIndex(0), 345);
    EXPECT_EQ(GetStoreyNumberByIndex(7), 0);
    EXPECT_EQ(GetStoreyLevel(2), 0.004);
    EXPECT_EQ(host.NewLiveHandles(), 0);
}

TEST(StoreysTest, CopiesOrMeasuresStoreyNames) {
    ElementsTestHost host;
    host.Project().storeys.Reset(0, {0.0, 3.0}, {std::string(40, 'n'), "Ground"});
    tectora::Handle entries = nullptr;
    ASSERT_EQ(GetStoreyTable(&entries), 2);
    char text[32] = "garbage";
    EXPECT_EQ(GetStoreyTableName(&entries, 0, text, sizeof text), -40);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(GetStoreyTableName(&entries, 1, text, sizeof text), 6);
    EXPECT_STREQ(text, "Ground");
    EXPECT_EQ(GetStoreyTableName(&entries, 1, text, 6), -6);
    FreeStoreyTable(&entries);
}

TEST(StoreysTest, FindsOrInsertsTheStoreyOfARecord) {
    struct Case {
        const char* what;
        double level;
        std::vector<Command> commands;
        std::int16_t current;
    };
    const Case cases[] = {
        {"found within 1e-12", 3.0 + 5e-13, {{5, 1, 0.0}}, 1},
        {"above the top storey", 6.0, {{2, 1, 3.0}, {4, 1, 3.0}}, 2},
        {"below the ground storey", -2.5, {{3, 0, 2.5}}, -1},
        {"between two storeys", 1.5, {{2, 0, 1.5}, {4, 0, 1.5}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ElementsTestHost host;
        host.Project().storeys.Reset(0, {0.0, 3.0});
        ASSERT_EQ(FindOrCreate(c.level, 12), 0);
        const std::vector<Command> commands = CommandsOf(host.Project());
        ASSERT_EQ(commands.size(), c.commands.size());
        for (std::size_t k = 0; k < commands.size(); ++k) {
            EXPECT_EQ(commands[k].command, c.commands[k].command) << k;
            EXPECT_EQ(commands[k].index, c.commands[k].index) << k;
            EXPECT_DOUBLE_EQ(commands[k].difference, c.commands[k].difference) << k;
        }
        EXPECT_EQ(host.Project().storeys.commandLog.front().name, "Ifc_Storey{#12}");
        std::uint16_t index = 0;
        double level = 0;
        EXPECT_TRUE(GetCurrentStorey(&index, &level));
        EXPECT_EQ(static_cast<std::int16_t>(index), c.current);
        EXPECT_EQ(level, c.level);
        const HostStorey* made = host.Project().storeys.Find(c.current);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->name, "Ifc_Storey{#12}");
        EXPECT_EQ(host.NewLiveHandles(), 0);
        ClearStoreyCache();
    }
}

TEST(StoreysTest, RefusedRequestsLeaveTheStoreysAsTheyWere) {
    ElementsTestHost host;
    host.Project().storeys.Reset(0, {0.0, 3.0});
    host.Project().storeys.SetRefuseInsert(true);
    EXPECT_NE(FindOrCreate(6.0, 12), 0);
    // No height command follows a refused insertion.
    ASSERT_EQ(host.Project().storeys.commandLog.size(), 1u);
    EXPECT_EQ(host.Project().storeys.Storeys().size(), 2u);
    std::uint16_t index = 9;
    GetCurrentStorey(&index, nullptr);
    EXPECT_EQ(index, 0);

    // A refused rename gives the record the number of the storey that was found.
    host.Project().storeys.SetRefuseRename(true);
    std::uint32_t uniqueId = 0;
    EXPECT_EQ(FindOrCreate(3.0, 12, &uniqueId), 0);
    EXPECT_EQ(uniqueId, 10300u);

    host.Host().FailSlot(tectora::kSlotEnvironmentRequest, 0x81060071);
    EXPECT_EQ(FindOrCreate(3.0, 12), static_cast<std::int32_t>(0x81060071));
    std::int16_t current = 0;
    EXPECT_FALSE(GetCurrentStoreyIndex(&current));
    EXPECT_EQ(GetStoreyTable(nullptr), 0);
    ClearStoreyCache();
    EXPECT_FALSE(GetCurrentStorey(nullptr, nullptr));
}

TEST(StoreysTest, KeepsStoreyRecordsAndMakesStoreysCurrent) {
    ElementsTestHost host;
    host.Project().storeys.Reset(-1, {-3.0, 0.0, 3.0});
    ElemRecords records = AllocRecords(1);
    SetStoreyRecord(records, 0, 2.5, 77);
    EXPECT_EQ(GetRecordType(records, 0), StoreyTypeId());
    EXPECT_EQ(GetRecordElemId(records, 0), 77u);
    EXPECT_EQ(GetRecordStoreyLevel(records, 0), 2.5);
    char name[kStoreyNameSize];
    GetRecordStoreyName(records, 0, name);
    EXPECT_STREQ(name, "Ifc_Storey{#77}");
    SetRecordType(records, 0, WallTypeId());
    EXPECT_EQ(GetRecordStoreyLevel(records, 0), 0.0);
    GetRecordStoreyName(records, 0, name);
    EXPECT_STREQ(name, "Internal Error (Story)!");
    EXPECT_EQ(FindOrCreateStorey(records, 0), -1);
    FreeRecords(&records);

    EXPECT_EQ(SetCurrentStorey(-1), 0);
    std::int16_t current = 5;
    ASSERT_TRUE(GetCurrentStoreyIndex(&current));
    EXPECT_EQ(current, -1);
    EXPECT_NE(SetCurrentStorey(4), 0);
}

TEST(StoreysTest, TheFrameBaseRaisesTheCurrentStoreyUntilTheCacheIsCleared) {
    ElementsTestHost host;
    host.Project().storeys.Reset(0, {0.0, 3.0});
    ASSERT_EQ(FindOrCreate(3.0, 12), 0);
    EXPECT_DOUBLE_EQ(CurrentStoreyHeight(), 3.0);
    // A building standing 1 high: the storey at level 3 found in its frame stands 4 high in the
    // file's frame, and its level stays 3.
    SetStoreyFrameBase(1.0);
    EXPECT_DOUBLE_EQ(GetStoreyFrameBase(), 1.0);
    EXPECT_DOUBLE_EQ(CurrentStoreyHeight(), 3.0);  // found before the frame was entered
    ASSERT_EQ(FindOrCreate(3.0, 12), 0);
    EXPECT_DOUBLE_EQ(CurrentStoreyHeight(), 4.0);
    double level = 0.0;
    GetCurrentStorey(nullptr, &level);
    EXPECT_DOUBLE_EQ(level, 3.0);
    // The walk leaves the building's frame: the storey it found keeps its height.
    SetStoreyFrameBase(0.0);
    EXPECT_DOUBLE_EQ(CurrentStoreyHeight(), 4.0);
    ClearStoreyCache();
    EXPECT_DOUBLE_EQ(GetStoreyFrameBase(), 0.0);
    EXPECT_DOUBLE_EQ(CurrentStoreyHeight(), 0.0);
}

TEST(StoreysTest, TheCachedStoreyFollowsTheHostsOrOneOfALevelAndComesBackAfterAScope) {
    ElementsTestHost host;
    host.Project().storeys.Reset(0, {0.0, 3.0, 6.0});
    // An import in the frame of a building standing 2 high reached the top storey last.
    SetStoreyFrameBase(2.0);
    ASSERT_EQ(FindOrCreate(6.0, 12), 0);
    SetStoreyFrameBase(0.0);
    EXPECT_DOUBLE_EQ(CurrentStoreyHeight(), 8.0);
    ASSERT_EQ(SetCurrentStorey(1), 0);
    ASSERT_TRUE(FollowHostCurrentStorey());
    std::uint16_t index = 9;
    double level = -1.0;
    ASSERT_TRUE(GetCurrentStorey(&index, &level));
    EXPECT_EQ(index, 1);
    EXPECT_DOUBLE_EQ(level, 3.0);
    EXPECT_DOUBLE_EQ(CurrentStoreyHeight(), 3.0);
    {
        const CXStoreyCacheScope scope;
        EXPECT_TRUE(MakeStoreyAtLevelCurrent(0.0, 2.0));
        GetCurrentStorey(&index, nullptr);
        EXPECT_EQ(index, 0);
        EXPECT_DOUBLE_EQ(CurrentStoreyHeight(), 2.0);
        EXPECT_FALSE(MakeStoreyAtLevelCurrent(1.5, 0.0)) << "no storey at that level";
        GetCurrentStorey(&index, nullptr);
        EXPECT_EQ(index, 0);
    }
    GetCurrentStorey(&index, nullptr);
    EXPECT_EQ(index, 1);
    EXPECT_DOUBLE_EQ(CurrentStoreyHeight(), 3.0);
    // A host without storeys has no current one to follow.
    host.Project().storeys.Reset(0, {});
    EXPECT_FALSE(FollowHostCurrentStorey());
    EXPECT_FALSE(GetCurrentStorey(nullptr, nullptr));
    ClearStoreyCache();
}
