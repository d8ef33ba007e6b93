// Tests of the memo operations: polygons, arcs, gables, edges and mesh data.
#include <gtest/gtest.h>

#include <algorithm>

#include "ElementsTestHost.h"
#include "addon/elements/ElementHostCalls.h"
#include "addon/elements/ElementMemo.h"
#include "addon/elements/ElementTypeIds.h"
#include "addon/elements/ElementViews.h"
#include "addon/host/HostMemory.h"

TEST(ElementMemoTest, WritesAndReadsPolygonPointsAndArcs) {
    ElementsTestHost host;
    ElemRecords records = AllocRecords(1);
    AllocMemoPolygon(records, 0, 4, 2, 2);
    tectora::Handle coords = *GetMemoCoordsSlot(records, 0);
    SetMemoCoord(coords, 1, 1.5, 2.5);
    SetMemoCoord(coords, 3, 7.0, 8.0);
    SetMemoCoord(coords, 4, 9.0, 9.0);  // outside the handle: nothing happens
    tectora::Handle arcs = *GetMemoArcsSlot(records, 0);
    SetMemoArc(arcs, 0, 1, 2, 0.5);
    SetMemoArcEnd(arcs, 1, 3, -0.25);
    SetMemoPend(records, 0, 1, 3);

    double x = 0, y = 0;
    ASSERT_TRUE(GetMemoPoint(records, 0, 0, &x, &y));
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(y, 2.5);
    ASSERT_TRUE(GetMemoPoint(records, 0, 2, &x, &y));
    EXPECT_EQ(x, 7.0);
    EXPECT_FALSE(GetMemoPoint(records, 0, 3, &x, &y));
    EXPECT_FALSE(GetMemoPoint(records, 0, -1, &x, &y));

    std::int32_t first = 0, last = 0;
    double angle = 0;
    ASSERT_TRUE(GetMemoArc(records, 0, 0, &first, &last, &angle));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(angle, 0.5);
    ASSERT_TRUE(GetMemoArc(records, 0, 1, &first, &last, &angle));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 3);
    EXPECT_EQ(angle, -0.25);
    EXPECT_FALSE(GetMemoArc(records, 0, 2, &first, &last, &angle));
    EXPECT_EQ(GetHandleSize(GetMemoPends(records, 0)), 8);

    // No coordinates: nothing is allocated, and a record without arcs reads none.
    ElemRecords empty = AllocRecords(1);
    AllocMemoPolygon(empty, 0, 0, 2, 2);
    EXPECT_EQ(*GetMemoCoordsSlot(empty, 0), nullptr);
    EXPECT_FALSE(GetMemoArc(empty, 0, 0, &first, &last, &angle));

    FreeRecordMemo(records, 0);
    FreeRecords(&records);
    FreeRecords(&empty);
    EXPECT_EQ(host.NewLiveHandles(), 0);
}

TEST(ElementMemoTest, KeepsGablesOfAWall) {
    ElementsTestHost host;
    ElemRecords records = AllocRecords(1);
    EXPECT_EQ(GetGableCount(records, 0), 0);
    GableValues values{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(SetGable(records, 0, 0, values));
    ASSERT_TRUE(AllocGables(records, 0, 2));
    EXPECT_EQ(GetGableCount(records, 0), 2);
    EXPECT_TRUE(SetGable(records, 0, 1, values));
    EXPECT_FALSE(SetGable(records, 0, 2, values));
    GableValues read{};
    ASSERT_TRUE(GetGable(records, 0, 1, &read));
    EXPECT_EQ(read.c, 3.0);
    EXPECT_EQ(read.xe, 8.0);
    ASSERT_TRUE(GetGable(records, 0, 0, &read));
    EXPECT_EQ(read.a, 0.0);
    // A second allocation replaces the first handle.
    ASSERT_TRUE(AllocGables(records, 0, 3));
    EXPECT_EQ(GetGableCount(records, 0), 3);
    FreeRecordMemo(records, 0);
    FreeRecords(&records);
    EXPECT_EQ(host.NewLiveHandles(), 0);
}

TEST(ElementMemoTest, GableCallsKeepTheWallViewsCountCurrent) {
    ElementsTestHost host;
    ElemRecords records = AllocRecords(2);
    SetRecordType(records, 0, WallTypeId());
    auto* view = reinterpret_cast<WallView*>(GetRecordPtr(records, 0)->view);
    const GableValues values{1, 2, 3, 4, 5, 6, 7, 8};
    GableValues read{};

    ASSERT_TRUE(AllocGables(records, 0, 2));
    EXPECT_EQ(view->gableCount, 2);
    view->gableCount = 0;  // a view filled before the gables were known
    EXPECT_TRUE(SetGable(records, 0, 1, values));
    EXPECT_EQ(view->gableCount, 2);
    ASSERT_TRUE(AllocGables(records, 0, 3));
    EXPECT_EQ(view->gableCount, 3);
    view->gableCount = 0;
    EXPECT_TRUE(GetGable(records, 0, 2, &read));
    EXPECT_EQ(view->gableCount, 3);
    view->gableCount = 0;
    EXPECT_FALSE(SetGable(records, 0, 3, values)) << "past the count";
    EXPECT_EQ(view->gableCount, 3);

    // Another type's view area is left alone.
    SetRecordType(records, 1, SlabTypeId());
    ASSERT_TRUE(AllocGables(records, 1, 2));
    const std::uint8_t* other = GetRecordPtr(records, 1)->view;
    EXPECT_TRUE(std::all_of(other, other + kWorkingViewSize, [](std::uint8_t b) { return b == 0; }));
    FreeRecordMemo(records, 0);
    FreeRecordMemo(records, 1);
    FreeRecords(&records);
    EXPECT_EQ(host.NewLiveHandles(), 0);
}

TEST(ElementMemoTest, AllocatesMeshDataAndEdges) {
    ElementsTestHost host;
    ElemRecords records = AllocRecords(1);
    AllocMemoMesh(records, 0, 5, 2, 3, 4);
    EXPECT_EQ(GetHandleSize(*GetMemoCoordsSlot(records, 0)), 5 * 16);
    EXPECT_EQ(GetHandleSize(GetMemoValues(records, 0)), 5 * 8);
    EXPECT_EQ(GetHandleSize(GetMemoPends(records, 0)), 2 * 4);
    EXPECT_EQ(GetHandleSize(GetMemoEntries(records, 0)), 4 * 4);
    EXPECT_NE(GetMemoLine(records, 0, 2), nullptr);
    EXPECT_EQ(GetMemoLine(records, 0, 3), nullptr);
    AllocMemoEdges(records, 0, 3);
    EXPECT_EQ(GetHandleSize(*GetMemoEdgesSlot(records, 0)), 3 * 16);
    FreeRecordMemo(records, 0);
    FreeRecords(&records);
    EXPECT_EQ(host.NewLiveHandles(), 0);
}

TEST(ElementMemoTest, FailedAllocationsLeaveNullHandles) {
    ElementsTestHost host;
    ElemRecords records = AllocRecords(1);
    bmManager::FailAllocationsAfter(0);
    EXPECT_FALSE(AllocGables(records, 0, 2));
    AllocMemoPolygon(records, 0, 4, 2, 1);
    bmManager::FailAllocationsAfter(-1);
    EXPECT_EQ(GetGableCount(records, 0), 0);
    EXPECT_EQ(*GetMemoCoordsSlot(records, 0), nullptr);
    double x = 0, y = 0;
    EXPECT_FALSE(GetMemoPoint(records, 0, 0, &x, &y));
    SetMemoPend(records, 0, 0, 1);
    FreeRecords(&records);
    EXPECT_EQ(host.NewLiveHandles(), 0);
}
