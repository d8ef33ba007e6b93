// Tests of the release of records that the host fills with memory handles.
#include <gtest/gtest.h>

#include <cstring>

#include "addon/host/HostCalls.h"
#include "platform/vxroot/bmManager.h"

using namespace tectora;

namespace {

Handle ParamList(std::initializer_list<std::int16_t> arrayKinds) {
    Handle list = bmManager::HandleNew(
        static_cast<std::int64_t>(arrayKinds.size() * sizeof(LibPartParam)), 0, 0);
    auto* records = reinterpret_cast<LibPartParam*>(*list);
    std::size_t i = 0;
    for (std::int16_t kind : arrayKinds) {
        records[i].arrayKind = kind;
        if (kind == kParamArray) records[i].value.array = bmManager::HandleNew(16, 0, 0);
        ++i;
    }
    return list;
}

}  // namespace

TEST(HostRecordReleaseTest, ParamArrayDisposesArrayValuesAndTheList) {
    const std::int64_t before = bmManager::LiveHandleCount();
    Handle list = ParamList({0, kParamArray});
    ASSERT_EQ(bmManager::LiveHandleCount(), before + 2);
    FreeParamArrayHandle(&list);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(bmManager::LiveHandleCount(), before);
    FreeParamArrayHandle(&list);
    FreeParamArrayHandle(nullptr);
    EXPECT_EQ(bmManager::LiveHandleCount(), before);
}

TEST(HostRecordReleaseTest, MemoDefsAndRelationsLeaveNoHandleAndAClearedRecord) {
    const std::int64_t before = bmManager::LiveHandleCount();
    const std::int64_t badBefore = bmManager::BadHandleCount();
    ElementMemo memo{};
    for (Handle& handle : memo.handles) handle = bmManager::HandleNew(8, 0, 0);
    bmManager::HandleDispose(&memo.handles[kMemoParamsHandle]);
    memo.handles[kMemoParamsHandle] = ParamList({kParamArray});
    std::memset(memo.rest, 0x33, sizeof memo.rest);
    AttributeDefs defs{};
    for (Handle& handle : defs.handles) handle = bmManager::HandleNew(8, 0, 0);
    defs.params = ParamList({kParamArray, 0});
    WallRelationRecord relations{};
    relations.list1 = bmManager::HandleNew(8, 0, 0);
    relations.list7 = bmManager::HandleNew(8, 0, 0);
    relations.handle44 = bmManager::HandleNew(8, 0, 0);
    relations.count4 = 9;

    FreeElementMemo(&memo);
    FreeAttributeDefs(&defs);
    FreeWallRelationRecord(&relations);

    EXPECT_EQ(bmManager::LiveHandleCount(), before);
    EXPECT_EQ(bmManager::BadHandleCount(), badBefore);
    const auto isZero = [](const void* record, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(record);
        for (std::size_t i = 0; i < size; ++i) {
            if (bytes[i] != 0) return false;
        }
        return true;
    };
    EXPECT_TRUE(isZero(&memo, sizeof memo));
    EXPECT_TRUE(isZero(&defs, sizeof defs));
    EXPECT_TRUE(isZero(&relations, sizeof relations));
}
