// Tests of moving memo and parameter data between the host's project and memory handles.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/host/HostHandleBlocks.h"
#include "platform/vxroot/bmManager.h"

namespace {

tectora::Handle NewBlock(std::size_t size, std::uint8_t fill) {
    tectora::Handle handle = bmManager::HandleNew(static_cast<std::int64_t>(size), 0, 0);
    std::memset(*handle, fill, size);
    return handle;
}

}  // namespace

TEST(HostHandleBlocksTest, CopiesParameterListsWithTheirArrayValues) {
    const std::int64_t before = bmManager::LiveHandleCount();
    tectora::Handle params = bmManager::HandleNew(2 * sizeof(tectora::LibPartParam), 0, 0);
    auto* records = reinterpret_cast<tectora::LibPartParam*>(*params);
    records[0].value.real = 2.5;
    records[1].arrayKind = tectora::kParamArray;
    records[1].value.array = NewBlock(24, 7);

    HostBlock list;
    std::vector<HostBlock> arrays;
    StoreParameterList(params, list, arrays);
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(arrays.size(), 2u);
    EXPECT_FALSE(arrays[0].has_value());
    ASSERT_TRUE(arrays[1].has_value());
    EXPECT_EQ(arrays[1]->size(), 24u);

    tectora::Handle copy = MakeParameterList(list, arrays);
    ASSERT_NE(copy, nullptr);
    const auto* copied = reinterpret_cast<const tectora::LibPartParam*>(*copy);
    EXPECT_EQ(copied[0].value.real, 2.5);
    ASSERT_NE(copied[1].value.array, nullptr);
    EXPECT_NE(copied[1].value.array, records[1].value.array);
    EXPECT_EQ((*copied[1].value.array)[23], 7);

    for (tectora::Handle owner : {params, copy}) {
        tectora::Handle values = reinterpret_cast<tectora::LibPartParam*>(*owner)[1].value.array;
        bmManager::HandleDispose(&values);
        bmManager::HandleDispose(&owner);
    }
    EXPECT_EQ(bmManager::LiveHandleCount(), before);
}

TEST(HostHandleBlocksTest, HandsOutAMemoOfNewHandles) {
    const std::int64_t before = bmManager::LiveHandleCount();
    tectora::ElementMemo memo{};
    memo.handles[0] = NewBlock(48, 1);
    memo.handles[5] = NewBlock(88, 2);
    const HostMemoData data = MemoFromRecord(&memo);
    EXPECT_FALSE(data.IsEmpty());
    EXPECT_EQ(data.handles[5]->size(), 88u);
    EXPECT_FALSE(data.handles[1].has_value());

    tectora::ElementMemo out{};
    MemoToRecord(data, &out);
    ASSERT_NE(out.handles[5], nullptr);
    EXPECT_NE(out.handles[5], memo.handles[5]);
    EXPECT_EQ(bmManager::HandleSize(out.handles[5]), 88);
    EXPECT_EQ(out.handles[1], nullptr);
    for (tectora::ElementMemo* record : {&memo, &out}) {
        for (tectora::Handle& handle : record->handles) bmManager::HandleDispose(&handle);
    }
    EXPECT_EQ(bmManager::LiveHandleCount(), before);
}
