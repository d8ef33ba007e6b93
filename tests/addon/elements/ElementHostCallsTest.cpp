// Tests of reading, creating, changing and counting host elements through element records.
#include <gtest/gtest.h>

#include <cstring>

#include "ElementsTestHost.h"
#include "TestElements.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementMemo.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/host/HostCalls.h"

TEST(ElementHostCallsTest, CreatesReadsAndCountsElements) {
    ElementsTestHost host;
    ASSERT_EQ(CreateTestWall(0, 0, 5, 0), 1);
    ASSERT_EQ(CreateTestWall(5, 0, 5, 4), 2);
    std::int32_t count = 0;
    ASSERT_TRUE(GetElementCount(WallTypeId(), &count));
    EXPECT_EQ(count, 2);

    double begin[2] = {}, end[2] = {};
    ASSERT_TRUE(GetWallLine(2, begin, end));
    EXPECT_EQ(begin[0], 5.0);
    EXPECT_EQ(end[1], 4.0);
    double base = -1, height = 0;
    ASSERT_TRUE(GetWallHeights(1, &base, &height));
    EXPECT_EQ(base, 0.0);
    EXPECT_EQ(height, 3.0);
    EXPECT_FALSE(GetWallLine(3, begin, end));
    std::uint16_t storey = 99;
    ASSERT_TRUE(GetElementStorey(WallTypeId(), 1, &storey));
    EXPECT_EQ(storey, 0);

    const std::uint32_t id = GetElemIdByIndex(2, WallTypeId());
    EXPECT_NE(id, 0u);
    EXPECT_EQ(GetElemIdByIndex(3, WallTypeId()), 0u);
    EXPECT_TRUE(ElementExists(WallTypeId(), id));
    EXPECT_FALSE(ElementExists(WallTypeId(), id + 100));
    EXPECT_FALSE(ElementExists(StoreyTypeId(), id));

    ElemRecords records = AllocRecords(1);
    SetRecordType(records, 0, 60);
    EXPECT_EQ(CreateRecordElement(records, 0), tectora::APIERR_MISSINGFUNC);
    FreeRecords(&records);
    EXPECT_EQ(host.NewLiveHandles(), 0);
}

TEST(ElementHostCallsTest, CountsAtMostOneUnderAnotherHostKind) {
    ElementsTestHost host(2);
    CreateTestWall(0, 0, 1, 0);
    CreateTestWall(1, 0, 2, 0);
    std::int32_t count = 0;
    ASSERT_TRUE(GetElementCount(WallTypeId(), &count));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(host.Project().elements.Count(WallTypeId()), 2);
}

TEST(ElementHostCallsTest, ChangeAnswersWhatTheHostAnswered) {
    ElementsTestHost host;
    CreateTestWall(0, 0, 5, 0);
    ElemRecords records = AllocRecords(1);
    SetRecordType(records, 0, WallTypeId());
    SetRecordIndex(records, 0, 1);
    ASSERT_TRUE(GetRecordElement(records, 0));
    const double height = 2.25;
    std::memcpy(GetRecordPtr(records, 0)->element + 96, &height, 8);
    EXPECT_TRUE(ChangeRecordElement(records, 0));
    double base = 0, read = 0;
    GetWallHeights(1, &base, &read);
    EXPECT_EQ(read, 2.25);

    host.Host().FailSlot(tectora::kSlotElementChange, 0x81060071);
    EXPECT_FALSE(ChangeRecordElement(records, 0));
    host.Host().HealSlot(tectora::kSlotElementChange);
    SetRecordIndex(records, 0, 7);
    EXPECT_FALSE(ChangeRecordElement(records, 0));
    FreeRecords(&records);
    EXPECT_EQ(host.NewLiveHandles(), 0);
}

TEST(ElementHostCallsTest, MovesOneWallEnd) {
    ElementsTestHost host;
    CreateTestWall(0, 0, 5, 0);
    ElemRecords records = AllocRecords(1);
    SetRecordType(records, 0, WallTypeId());
    SetRecordIndex(records, 0, 1);
    GetRecordElement(records, 0);
    const double begin[2] = {0, 0};
    const double newEnd[2] = {6, 1};
    ASSERT_TRUE(MoveWallEnd(records, 0, begin, newEnd));
    double b[2] = {}, e[2] = {};
    GetWallLine(1, b, e);
    EXPECT_EQ(e[0], 6.0);
    EXPECT_EQ(e[1], 1.0);
    EXPECT_EQ(b[0], 0.0);
    const double newBegin[2] = {-1, 0};
    ASSERT_TRUE(MoveWallEnd(records, 0, newBegin, newEnd));
    GetWallLine(1, b, e);
    EXPECT_EQ(b[0], -1.0);
    SetRecordType(records, 0, ColumnTypeId());
    EXPECT_FALSE(MoveWallEnd(records, 0, begin, newEnd));
    FreeRecords(&records);
}

TEST(ElementHostCallsTest, OpeningsChainToTheNextOpeningOfTheirWall) {
    ElementsTestHost host;
    CreateTestWall(0, 0, 5, 0);
    CreateTestWall(5, 0, 5, 4);
    ASSERT_EQ(CreateTestOpening(WindowTypeId(), 2), 1);
    ASSERT_EQ(CreateTestOpening(WindowTypeId(), 1), 2);
    ASSERT_EQ(CreateTestOpening(WindowTypeId(), 2), 3);
    ASSERT_EQ(CreateTestOpening(DoorTypeId(), 2), 1);

    ElemRecords records = AllocRecords(1);
    SetRecordType(records, 0, WallTypeId());
    SetRecordIndex(records, 0, 2);
    ASSERT_TRUE(GetRecordElement(records, 0));
    std::int32_t firstWindow = 0, firstDoor = 0;
    std::memcpy(&firstWindow, GetRecordPtr(records, 0)->element + 292, 4);
    std::memcpy(&firstDoor, GetRecordPtr(records, 0)->element + 296, 4);
    EXPECT_EQ(firstWindow, 1);
    EXPECT_EQ(firstDoor, 1);

    std::int32_t chain[4] = {};
    int length = 0;
    for (std::int32_t next = firstWindow; next != 0 && length < 4; ++length) {
        chain[length] = next;
        ClearRecord(records, 0);
        SetRecordType(records, 0, WindowTypeId());
        SetRecordIndex(records, 0, next);
        ASSERT_TRUE(GetRecordElement(records, 0));
        next = static_cast<std::int32_t>(GetRecordAuxId(records, 0));
    }
    ASSERT_EQ(length, 2);
    EXPECT_EQ(chain[0], 1);
    EXPECT_EQ(chain[1], 3);
    FreeRecords(&records);
}

TEST(ElementHostCallsTest, MemoTravelsToTheHostAndBackWithoutLeaks) {
    ElementsTestHost host;
    ElemRecords records = AllocRecords(1);
    GetElementDefaults(records, 0, SlabTypeId(), true);
    AllocMemoPolygon(records, 0, 6, 2, 1);
    tectora::Handle coords = *GetMemoCoordsSlot(records, 0);
    const double square[5][2] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 0}};
    for (int k = 0; k < 5; ++k) SetMemoCoord(coords, k + 1, square[k][0], square[k][1]);
    SetMemoPend(records, 0, 1, 5);
    ASSERT_EQ(CreateRecordElement(records, 0), 0);
    FreeRecordMemo(records, 0);
    EXPECT_EQ(host.NewLiveHandles(), 1);  // the record array itself

    ClearRecord(records, 0);
    SetRecordType(records, 0, SlabTypeId());
    SetRecordIndex(records, 0, 1);
    ASSERT_TRUE(GetRecordElement(records, 0));
    EXPECT_TRUE(RecordHasMemo(records, 0));
    ASSERT_TRUE(GetRecordMemo(records, 0));
    double x = 0, y = 0;
    ASSERT_TRUE(GetMemoPoint(records, 0, 2, &x, &y));
    EXPECT_EQ(x, 4.0);
    EXPECT_EQ(y, 3.0);
    EXPECT_FALSE(GetMemoPoint(records, 0, 5, &x, &y));
    FreeRecordMemo(records, 0);
    FreeRecords(&records);
    EXPECT_EQ(host.NewLiveHandles(), 0);
}

TEST(ElementHostCallsTest, FilterLetsThroughOnlyExistingElementsThatPass) {
    ElementsTestHost host;
    CreateTestWall(0, 0, 5, 0);
    CreateTestWall(5, 0, 5, 4);
    host.Project().elements.SetFilter(WallTypeId(), 2, false);
    EXPECT_TRUE(Host_Element_Filter(WallTypeId(), 1, 0));
    EXPECT_FALSE(Host_Element_Filter(WallTypeId(), 2, 0));
    EXPECT_FALSE(Host_Element_Filter(WallTypeId(), 3, 0));
}
